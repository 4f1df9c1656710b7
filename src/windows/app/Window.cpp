#include "Window.h"

namespace parzella::win {

std::function<void(std::exception_ptr)> Window::errorSink;

Window::~Window() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::registerClass(HINSTANCE instance, const wchar_t* name, HCURSOR cursor, HBRUSH background,
                           HICON icon, HICON smallIcon) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, name, &wc)) return;
    wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    RegisterClassExW(&wc);
}

void Window::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        if (errorSink) errorSink(std::current_exception());
    }
}

HWND Window::createWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* text, DWORD style,
                          DWORD exStyle, int x, int y, int w, int h, HWND parent, HMENU id) {
    return CreateWindowExW(exStyle, className, text, style, x, y, w, h, parent, id, instance, this);
}

LRESULT Window::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK Window::proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    try {
        return self->handle(msg, wParam, lParam);
    } catch (...) {
        // The message counts as handled: Windows' own handling of it (a close, say) must not run
        // after a command that failed half way.
        if (errorSink) errorSink(std::current_exception());
        return 0;
    }
}

} // namespace parzella::win
