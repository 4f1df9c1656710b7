#pragma once
#include <windows.h>

namespace parzella::win {

// The answer to WM_PAINT: paint(dc) on the window's device context between BeginPaint and EndPaint.
template <class Paint> LRESULT paintWindow(HWND hwnd, Paint&& paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

// A w by h picture drawn off the screen into dc() and copied to (0, 0) of the target at once, when it
// goes: no flicker between the layers drawn into it.
class OffscreenDc {
public:
    OffscreenDc(HDC target, int w, int h)
        : target_(target), w_(w), h_(h), dc_(CreateCompatibleDC(target)),
          bitmap_(CreateCompatibleBitmap(target, w, h)), old_(SelectObject(dc_, bitmap_)) {}
    ~OffscreenDc() {
        BitBlt(target_, 0, 0, w_, h_, dc_, 0, 0, SRCCOPY);
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    OffscreenDc(const OffscreenDc&) = delete;
    OffscreenDc& operator=(const OffscreenDc&) = delete;

    HDC dc() const { return dc_; }

private:
    HDC target_;
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

} // namespace parzella::win
