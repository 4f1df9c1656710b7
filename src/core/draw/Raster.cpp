#include "Raster.h"

#include <algorithm>

namespace parzella::draw {

Rect Rect::united(const Rect& o) const {
    if (w <= 0 || h <= 0)
        return o;
    if (o.w <= 0 || o.h <= 0)
        return *this;
    const int x0 = std::min(x, o.x);
    const int y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w);
    const int y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Raster::fill(int x0, int y0, int x1, int y1, Rgb c) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x0 >= x1)
        return;
    const std::uint32_t p = toPixel(c, order);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* line = row(y);
        std::fill(line + x0, line + x1, p);
    }
}

Image::Image(int width, int height, PixelOrder order, Rgb fill)
    : data_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)),
            toPixel(fill, order)),
      w_(std::max(width, 0)), h_(std::max(height, 0)), order_(order) {}

} // namespace parzella::draw
