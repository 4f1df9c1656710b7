#include "Scale.h"

#include <algorithm>

namespace parzella::win {

int layoutScale(unsigned dpi) {
    return std::max(1, static_cast<int>((dpi + 48) / 96));
}

int fittingScale(int wanted, int width, int height, int frameWidth, int frameHeight, int workWidth,
                 int workHeight) {
    int k = std::max(1, wanted);
    while (k > 1 && (width * k + frameWidth > workWidth || height * k + frameHeight > workHeight))
        --k;
    return k;
}

int layoutPixel(int device, int scale) {
    // Integer division rounds towards zero; a pixel left of the origin belongs to the pixel before.
    const int q = device / scale;
    return (device % scale != 0 && device < 0) ? q - 1 : q;
}

draw::Rect layoutRect(const draw::Rect& device, int scale) {
    const int x0 = layoutPixel(device.x, scale);
    const int y0 = layoutPixel(device.y, scale);
    const int x1 = layoutPixel(device.x + device.w - 1, scale) + 1;
    const int y1 = layoutPixel(device.y + device.h - 1, scale) + 1;
    if (device.w <= 0 || device.h <= 0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

control::Cell pressCell(int x, int y, int scale) {
    return control::pointerCell(layoutPixel(x, scale), layoutPixel(y, scale));
}

} // namespace parzella::win
