#include "BuiltPictures.h"

namespace parzella {

QImage builtPicture(const QString& path) {
    for (const built::Picture& p : built::all)
        if (path == QLatin1String(p.path))
            // The pixels stay where they are: the image is read-only, and any change makes a copy.
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4,
                          p.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return {};
}

} // namespace parzella
