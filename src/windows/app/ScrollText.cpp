#include "ScrollText.h"

#include "windows/Paint.h"

#include <windowsx.h>

#include <cmath>

namespace parzella::win {

namespace {
constexpr UINT_PTR StepTimer = 1;
constexpr COLORREF TextColour = RGB(255, 255, 128);
} // namespace

int ScrollText::textLeft(int step, int textWidth, int innerWidth) {
    const double x = (textWidth + innerWidth) * (1.0 - static_cast<double>(step) / Steps);
    return static_cast<int>(std::lround(x)) - textWidth;
}

void ScrollText::create(HINSTANCE instance, HWND parent, int x, int y, int w, int h,
                        std::function<void()> onClick) {
    registerClass(instance, ClassName, LoadCursorW(nullptr, IDC_HAND));
    onClick_ = std::move(onClick);
    createWindow(instance, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, x, y, w, h, parent);
}

void ScrollText::measure() {
    textWidth_ = 0;
    textHeight_ = 0;
    if (!hwnd_) return;
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text_.c_str(), static_cast<int>(text_.size()), &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    textWidth_ = size.cx;
    textHeight_ = tm.tmHeight;
}

void ScrollText::setLine(const std::wstring& text) {
    text_ = text;
    measure();
    if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ScrollText::setFont(HFONT font) {
    font_ = font;
    setLine(text_);
}

void ScrollText::setScroll(bool on) {
    step_ = 0;
    scrolling_ = on;
    if (!hwnd_) return;
    if (on) {
        ShowWindow(hwnd_, SW_SHOWNA);
        SetTimer(hwnd_, StepTimer, StepMs, nullptr);
    } else {
        KillTimer(hwnd_, StepTimer);
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ScrollText::paint(HDC dc) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int w = rc.right, h = rc.bottom;
    // Each step is drawn off the screen on the black ground and then copied.
    OffscreenDc offscreen(dc, w, h);
    HDC mem = offscreen.dc();
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ oldFont =
        SelectObject(mem, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, TextColour);
    // Centred down the banner, or at its top when the line is higher.
    const int top = textHeight_ > h ? 0 : (h - textHeight_) / 2;
    TextOutW(mem, textLeft(step_, textWidth_, w), top, text_.c_str(), static_cast<int>(text_.size()));
    SelectObject(mem, oldFont);
}

LRESULT ScrollText::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) { paint(dc); });
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        if (wParam == StepTimer) {
            if (++step_ > Steps) step_ = 0;
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (PtInRect(&rc, p) && onClick_) onClick_();
        return 0;
    }
    default:
        break;
    }
    return Window::handle(msg, wParam, lParam);
}

} // namespace parzella::win
