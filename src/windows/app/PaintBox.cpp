#include "PaintBox.h"

#include "Scale.h"

#include <windowsx.h>

namespace parzella::win {

void PaintBox::create(HINSTANCE instance, HWND parent, const Canvas& canvas, Handlers handlers) {
    registerClass(instance, ClassName);
    canvas_ = &canvas;
    handlers_ = std::move(handlers);
    createWindow(instance, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 1, 1, parent);
}

void PaintBox::show(const draw::Rect& r) {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    // Straight to the screen: the frame is there before the wait that follows it.
    HDC dc = GetDC(hwnd_);
    canvas_->present(dc, r, scale_);
    ReleaseDC(hwnd_, dc);
    sendDrawingToScreen();
}

void PaintBox::press(MouseButton button, WPARAM wParam, LPARAM lParam) {
    if (!handlers_.pressed) return;
    const KeyModifiers mods{(wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, GetKeyState(VK_MENU) < 0};
    handlers_.pressed(button, mods, layoutPixel(GET_X_LPARAM(lParam), scale_),
                      layoutPixel(GET_Y_LPARAM(lParam), scale_));
}

LRESULT PaintBox::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        const draw::Rect device{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                                ps.rcPaint.bottom - ps.rcPaint.top};
        canvas_->present(dc, layoutRect(device, scale_), scale_);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        press(MouseButton::Left, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
        press(MouseButton::Middle, wParam, lParam);
        return 0;
    case WM_XBUTTONDOWN:
        press(MouseButton::Left, wParam, lParam);
        return TRUE;
    case WM_RBUTTONDOWN:
        press(MouseButton::Right, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (handlers_.leftReleased) handlers_.leftReleased();
        return 0;
    case WM_MOUSEMOVE:
        if (!tracking_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
        if (handlers_.pointer)
            handlers_.pointer(true, layoutPixel(GET_X_LPARAM(lParam), scale_),
                              layoutPixel(GET_Y_LPARAM(lParam), scale_));
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        if (handlers_.pointer) handlers_.pointer(false, 0, 0);
        return 0;
    case WM_CONTEXTMENU:
        return 0; // the right button is the game's
    default:
        return Window::handle(msg, wParam, lParam);
    }
}

} // namespace parzella::win
