#pragma once
#include <QImage>
#include <QString>

#include <cstdint>
#include <span>

namespace parzella {

namespace built {

// One of the game's pictures, decoded while the game was built (tools/pictures/PixelTable.cpp): its
// resource path, size, whether it has an alpha channel (the PNG reader's ARGB32, else RGB32) and its
// pixels, row by row.
struct Picture {
    const char* path;
    int width;
    int height;
    bool alpha;
    const std::uint32_t* pixels;
};

// The pictures the start and the greeting show.
extern const std::span<const Picture> all;

} // namespace built

// The picture at a resource path as it was decoded while the game was built, without a copy; a null
// image when it is not among them.
QImage builtPicture(const QString& path);

} // namespace parzella
