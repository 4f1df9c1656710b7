#pragma once
#include "core/draw/Raster.h"

#include <windows.h>

namespace parzella::win {

// The field's surface: a 32-bit top-down DIB section that the shared drawing paints into (0xAARRGGBB
// words, the desktop's pixel order), selected into a memory DC of its own, from which changed
// rectangles go to the screen.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return bits_ != nullptr; }
    draw::Raster raster() const;
    HDC dc() const { return dc_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Copies rectangle r of the canvas to (r.x, r.y) of dst, each pixel a square of `scale` device
    // pixels, repeated, never blended. Nothing outside the canvas is copied.
    void present(HDC dst, const draw::Rect& r, int scale) const;
    // Copies rectangle r of the canvas to device point (dx, dy) of dst, scaled so.
    void presentAt(HDC dst, int dx, int dy, const draw::Rect& r, int scale) const;

private:
    int w_, h_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// A 32-bit top-down DIB section with its own memory DC, for pictures with alpha: the bytes are made
// premultiplied, as GdiAlphaBlend wants them.
class Picture {
public:
    Picture() = default;
    explicit Picture(const draw::Image& image);
    ~Picture();
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool isNull() const { return dc_ == nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Draws the part (sx, sy, sw, sh) over dst at (x, y), each pixel a square of `factor` device
    // pixels, blended by its alpha.
    void draw(HDC dst, int x, int y, int sx, int sy, int sw, int sh, int factor) const;

private:
    void release();
    int w_ = 0, h_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Sends what was drawn on windows so far to the screen now, handling no message. GDI batches its
// calls (GdiFlush ends the batch); Wine moreover keeps a window's drawing in memory until its thread
// waits as for messages, and a wait of no time on nothing is such a wait that dispatches nothing.
void sendDrawingToScreen();

} // namespace parzella::win
