#include "PauseText.h"

#include "windows/Paint.h"

#include <windowsx.h>

namespace parzella::win {

void PauseText::create(HINSTANCE instance, HWND parent, std::function<void(HDC)> behind,
                       std::function<void()> onClick) {
    registerClass(instance, ClassName);
    behind_ = std::move(behind);
    onClick_ = std::move(onClick);
    createWindow(instance, ClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 1, 1, parent);
}

void PauseText::setText(const std::wstring& text) {
    text_ = text;
    if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
    repaint();
}

void PauseText::setFont(HFONT font, int scale) {
    font_ = font;
    scale_ = scale;
    repaint();
}

void PauseText::repaint() {
    if (hwnd_ && IsWindowVisible(hwnd_))
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void PauseText::paint(HDC dc) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int w = rc.right, h = rc.bottom;
    OffscreenDc offscreen(dc, w, h);
    HDC mem = offscreen.dc();
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (behind_) behind_(mem);
    HGDIOBJ oldFont =
        SelectObject(mem, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(mem, TRANSPARENT);
    const UINT flags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    // Centred down the label too: measure the wrapped lines first.
    RECT measured{0, 0, w, h};
    DrawTextW(mem, text_.c_str(), static_cast<int>(text_.size()), &measured, flags | DT_CALCRECT);
    const int top = (h - (measured.bottom - measured.top)) / 2;
    const int r = HaloRadius * scale_;
    // The rim: the text shifted by up to the radius in every direction, under every pixel of it.
    SetTextColor(mem, RGB(0, 0, 0));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r + scale_ * scale_) {
                RECT box{dx, top + dy, w + dx, h + dy};
                DrawTextW(mem, text_.c_str(), static_cast<int>(text_.size()), &box, flags);
            }
    SetTextColor(mem, RGB(255, 255, 255));
    RECT box{0, top, w, h};
    DrawTextW(mem, text_.c_str(), static_cast<int>(text_.size()), &box, flags);
    SelectObject(mem, oldFont);
}

LRESULT PauseText::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) { paint(dc); });
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONUP:
        if (onClick_) onClick_();
        return 0;
    default:
        return Window::handle(msg, wParam, lParam);
    }
}

} // namespace parzella::win
