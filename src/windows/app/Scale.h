#pragma once
#include "core/control/Outline.h"
#include "core/draw/Raster.h"

namespace parzella::win {

// The window on a dense screen: every pixel of its layout, the field's art included, becomes a square
// of `scale` device pixels, a whole number, so the art stays sharp. The screen's DPI is taken to the
// nearest whole multiple of 96, halves upwards (144 DPI gives 2), and never below 1.
int layoutScale(unsigned dpi);

// The largest scale up to `wanted` at which the window, its client area of width x height layout
// pixels and its frame of frameWidth x frameHeight device pixels, fits a screen's work area; 1 when
// even that does not fit (a small screen set to a large text size still gets the whole game).
int fittingScale(int wanted, int width, int height, int frameWidth, int frameHeight, int workWidth,
                 int workHeight);

// A length or rectangle of the layout in device pixels.
constexpr int scaled(int v, int scale) {
    return v * scale;
}
constexpr draw::Rect scaled(const draw::Rect& r, int scale) {
    return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

// The layout pixel a device pixel lies in, floored also left of and above the origin.
int layoutPixel(int device, int scale);
// The device rectangle (in a control's own pixels) brought back to the layout pixels it touches.
draw::Rect layoutRect(const draw::Rect& device, int scale);

// The board cell under a press at device pixel (x, y) of the field: the cell the press lies in, up
// to the cell's last device pixel.
control::Cell pressCell(int x, int y, int scale);

} // namespace parzella::win
