#include "Panel.h"

#include "windows/Paint.h"

namespace parzella::win {

void Panel::create(HINSTANCE instance, HWND parent, int x, int y, int w, int h) {
    registerClass(instance, ClassName, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    createWindow(instance, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, x, y,
                 w, h, parent);
}

LRESULT Panel::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) {
            RECT rc;
            GetClientRect(hwnd_, &rc);
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, &rc, BDR_RAISEDOUTER, BF_RECT);
        });
    case WM_ERASEBKGND:
        return 1;
    case WM_CTLCOLORSTATIC: {
        // The score line on the toolbar's face.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
        return Window::handle(msg, wParam, lParam);
    }
}

void Label::create(HINSTANCE instance, HWND parent) {
    registerClass(instance, ClassName);
    createWindow(instance, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 1, 1, parent);
}

void Label::setFont(HFONT font) {
    font_ = font;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Label::setText(const std::wstring& text) {
    if (!hwnd_) return;
    SetWindowTextW(hwnd_, text.c_str());
    if (IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT Label::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) {
            RECT rc;
            GetClientRect(hwnd_, &rc);
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            wchar_t text[256] = {};
            const int n = GetWindowTextW(hwnd_, text, 256);
            HGDIOBJ old =
                SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            DrawTextW(dc, text, n, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
        });
    case WM_ERASEBKGND:
        return 1;
    default:
        return Window::handle(msg, wParam, lParam);
    }
}

} // namespace parzella::win
