#pragma once
#include "core/draw/Raster.h"

#include <QImage>

namespace parzella {

// The pixels of a 32-bit QImage as a raster, without a copy. Format_RGB32 and Format_ARGB32 hold
// 0xAARRGGBB in a word, which is the drawing's PixelOrder::Word.
inline draw::Raster rasterOf(QImage& img) {
    Q_ASSERT(img.depth() == 32);
    return {img.bits(), img.width(), img.height(), img.bytesPerLine(), draw::PixelOrder::Word};
}

// For sheets that are only read: no detach of a shared image.
inline draw::Raster rasterOf(const QImage& img) {
    Q_ASSERT(img.depth() == 32);
    return {const_cast<uchar*>(img.constBits()), img.width(), img.height(), img.bytesPerLine(),
            draw::PixelOrder::Word};
}

// A copy of any QImage's colours as a raster of its own in the given order.
inline draw::Image imageOf(const QImage& img, draw::PixelOrder order) {
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    draw::Image out(rgb.width(), rgb.height(), order);
    const draw::Raster r = out.raster();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            r.setPixel(x, y, line[x]);
    }
    return out;
}

inline QRect toQRect(const draw::Rect& r) { return {r.x, r.y, r.w, r.h}; }
inline draw::Rect toRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QPoint toQPoint(draw::Point p) { return {p.x, p.y}; }

} // namespace parzella
