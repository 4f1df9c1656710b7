#include "Canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace parzella::win {

namespace {

HBITMAP topDownSection(int w, int h, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top-down: row 0 first, as the drawing's rasters are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = topDownSection(w_, h_, &bits_);
    if (!dc_ || !bitmap_) {
        bits_ = nullptr;
        return;
    }
    old_ = SelectObject(dc_, bitmap_);
    std::memset(bits_, 0, static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4);
}

Canvas::~Canvas() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

draw::Raster Canvas::raster() const {
    // A 32-bit DIB's rows are whole words: the stride is the width in bytes.
    return {static_cast<std::uint8_t*>(bits_), w_, h_, std::ptrdiff_t{4} * w_, draw::PixelOrder::Word};
}

void Canvas::present(HDC dst, const draw::Rect& r, int scale) const {
    presentAt(dst, r.x * scale, r.y * scale, r, scale);
}

void Canvas::presentAt(HDC dst, int dx, int dy, const draw::Rect& r, int scale) const {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, w_), y1 = std::min(r.y + r.h, h_);
    if (!ok() || x1 <= x0 || y1 <= y0) return;
    dx += (x0 - r.x) * scale;
    dy += (y0 - r.y) * scale;
    GdiFlush(); // the drawing wrote the section's bits directly
    if (scale == 1) {
        BitBlt(dst, dx, dy, x1 - x0, y1 - y0, dc_, x0, y0, SRCCOPY);
    } else {
        // Each source pixel repeated: no halftoning, no blending.
        const int old = SetStretchBltMode(dst, COLORONCOLOR);
        StretchBlt(dst, dx, dy, (x1 - x0) * scale, (y1 - y0) * scale, dc_, x0, y0, x1 - x0, y1 - y0, SRCCOPY);
        SetStretchBltMode(dst, old);
    }
}

void sendDrawingToScreen() {
    GdiFlush();
    // A wait for nothing that wakes on no message and returns at once: Wine puts the windows'
    // drawing on the screen before any such wait, whatever input is waiting; on Windows it only
    // returns.
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, 0, 0);
}

Picture::Picture(const draw::Image& image) {
    if (image.width() <= 0 || image.height() <= 0) return;
    void* bits = nullptr;
    bitmap_ = topDownSection(image.width(), image.height(), &bits);
    if (!bitmap_) return;
    w_ = image.width();
    h_ = image.height();
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const draw::Rgb c = image.pixel(x, y);
            const std::uint32_t a = c >> 24;
            const auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] =
                (a << 24) | (pre((c >> 16) & 0xff) << 16) | (pre((c >> 8) & 0xff) << 8) | pre(c & 0xff);
        }
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
}

Picture::~Picture() {
    release();
}

void Picture::release() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
}

Picture::Picture(Picture&& o) noexcept
    : w_(o.w_), h_(o.h_), dc_(std::exchange(o.dc_, nullptr)), bitmap_(std::exchange(o.bitmap_, nullptr)),
      old_(std::exchange(o.old_, nullptr)) {}

Picture& Picture::operator=(Picture&& o) noexcept {
    if (this != &o) {
        release();
        w_ = o.w_;
        h_ = o.h_;
        dc_ = std::exchange(o.dc_, nullptr);
        bitmap_ = std::exchange(o.bitmap_, nullptr);
        old_ = std::exchange(o.old_, nullptr);
    }
    return *this;
}

void Picture::draw(HDC dst, int x, int y, int sx, int sy, int sw, int sh, int factor) const {
    if (isNull()) return;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dst, x, y, sw * factor, sh * factor, dc_, sx, sy, sw, sh, blend);
}

} // namespace parzella::win
