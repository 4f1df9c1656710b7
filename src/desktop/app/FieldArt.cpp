#include "FieldArt.h"

#include "desktop/dialogs/Pictures.h"

#include <system_error>

namespace parzella {

namespace {

QImage loadSheet(const QString& path, int w, int h) {
    QImage img = readPicture(path);
    if (img.isNull() || img.width() < w || img.height() < h) {
        // Without its art the field still works: plain grey squares.
        img = QImage(w, h, QImage::Format_RGB32);
        img.fill(QColor(96, 96, 96));
    }
    return img;
}

} // namespace

std::future<FieldPainter::Art> startPreparingFieldArt() {
    const auto prepare = [] {
        return FieldPainter::prepareArt(loadSheet(QStringLiteral(":/art/backgrounds.png"), 720, 60),
                                        loadSheet(QStringLiteral(":/art/cells.png"), 320, 20));
    };
    try {
        return std::async(std::launch::async, prepare);
    } catch (const std::system_error&) {
        // No thread to be had: the art is made when it is needed, on this one.
        return std::async(std::launch::deferred, prepare);
    }
}

} // namespace parzella
