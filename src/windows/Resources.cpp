#include "windows/Resources.h"
#include "windows/PngReader.h"

#include <algorithm>
#include <windows.h>

namespace parzella::win {

namespace {

struct ResourceEntry {
    std::string_view path;
    int id;
};

// Written at build time from resources/, sorted by path; the .rc gives each file its number.
constexpr ResourceEntry kResources[] = {
#include "ResourceTable.inc"
};

} // namespace

std::span<const std::uint8_t> resourceFile(std::string_view path) {
    const auto* end = std::end(kResources);
    const auto* it = std::lower_bound(std::begin(kResources), end, path,
                                      [](const ResourceEntry& e, std::string_view p) { return e.path < p; });
    if (it == end || it->path != path) return {};
    const HMODULE exe = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(it->id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    // A loaded resource is part of the mapped exe: no need to free it, and it never moves.
    HGLOBAL loaded = LoadResource(exe, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(exe, found)};
}

draw::Image decodePicture(std::span<const std::uint8_t> png, draw::PixelOrder order) {
    // Our own reader rather than WIC: exact by construction, and it spares the start the loading of
    // COM and the codecs (about 27 ms under Wine before the first picture).
    return readPng(png, order);
}

draw::Image loadPicture(std::string_view path, draw::PixelOrder order) {
    return decodePicture(resourceFile(path), order);
}

} // namespace parzella::win
