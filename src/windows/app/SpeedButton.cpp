#include "SpeedButton.h"

#include "windows/Paint.h"
#include "windows/Resources.h"

#include <windowsx.h>

#include <string>

namespace parzella::win {

namespace {

// The left half of an image.
draw::Image leftHalfOf(const draw::Image& image) {
    if (image.width() < 2) return image;
    const int w = image.width() / 2;
    draw::Image half(w, image.height(), draw::PixelOrder::Word, 0);
    const draw::Raster r = half.raster();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y, image.pixel(x, y));
    return half;
}

} // namespace

draw::Image ButtonPicture::read(const std::string& path, bool leftHalf) {
    draw::Image image = loadPicture(path);
    return leftHalf ? leftHalfOf(image) : image;
}

draw::Image ButtonPicture::readOne(std::string_view name, bool leftHalf) {
    return read("buttons/" + std::string(name) + ".png", leftHalf);
}

ButtonPicture::ButtonPicture(std::string_view name, bool leftHalf)
    : ButtonPicture(name, leftHalf, readOne(name, leftHalf)) {}

ButtonPicture::ButtonPicture(std::string_view name, bool leftHalf, const draw::Image& one)
    : name_("buttons/" + std::string(name)), leftHalf_(leftHalf), one_(one) {
    if (!one_.isNull()) {
        w_ = one_.width();
        h_ = one_.height();
    } else if (!large().isNull()) {
        w_ = two_.width() / 2;
        h_ = two_.height() / 2;
    }
}

const Picture& ButtonPicture::large() const {
    if (!twoRead_) {
        twoRead_ = true;
        two_ = Picture(read(name_ + "@2x.png", leftHalf_));
    }
    return two_;
}

void ButtonPicture::draw(HDC dc, int x, int y, int scale) const {
    const bool even = scale % 2 == 0;
    if ((even || one_.isNull()) && !large().isNull())
        two_.draw(dc, x, y, 0, 0, two_.width(), two_.height(), even ? scale / 2 : 1);
    else
        one_.draw(dc, x, y, 0, 0, one_.width(), one_.height(), scale);
}

void SpeedButton::create(HINSTANCE instance, HWND parent, Kind kind, const draw::Rect& bounds, int scale,
                         std::function<void()> onClick) {
    registerClass(instance, ClassName);
    kind_ = kind;
    bounds_ = bounds;
    scale_ = scale;
    onClick_ = std::move(onClick);
    createWindow(instance, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, bounds.x * scale,
                 bounds.y * scale, bounds.w * scale, bounds.h * scale, parent);
}

void SpeedButton::setFace(std::wstring face, HFONT font) {
    face_ = std::move(face);
    font_ = font;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void SpeedButton::setName(const std::wstring& name) {
    if (hwnd_) SetWindowTextW(hwnd_, name.c_str());
}

void SpeedButton::setScale(int scale) {
    scale_ = scale;
    if (hwnd_)
        MoveWindow(hwnd_, bounds_.x * scale, bounds_.y * scale, bounds_.w * scale, bounds_.h * scale, TRUE);
}

void SpeedButton::setDown(bool down) {
    down_ = down;
    repaint();
}

void SpeedButton::setCovered(bool covered) {
    covered_ = covered;
    if (covered) {
        hot_ = false;
        if (pressed_ && GetCapture() == hwnd_) ReleaseCapture();
        pressed_ = false;
    }
}

void SpeedButton::repaint() {
    if (hwnd_ && IsWindowVisible(hwnd_))
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void SpeedButton::click() {
    if (kind_ == Kind::Toggle) down_ = !down_;
    // Drawn in its new state at the next paint: what the command draws reaches the screen first,
    // and a dialog the command opens paints it while it waits.
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
    if (onClick_) onClick_();
}

bool SpeedButton::sunken() const {
    return (pressed_ && inside_) || down_;
}

void SpeedButton::paint(HDC dc) {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int w = rc.right, h = rc.bottom;
    if (covered_) {
        if (coverPainter_) coverPainter_(dc);
        return;
    }
    // Drawn off the screen and copied at once: no flicker between the face and the picture.
    OffscreenDc offscreen(dc, w, h);
    HDC mem = offscreen.dc();
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool in = sunken();
    if (kind_ == Kind::Raised) {
        DrawFrameControl(mem, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (in ? DFCS_PUSHED : 0));
    } else {
        if (down_ && !pressed_) {
            // A switch that is on shows a shaded face, as a key held down.
            const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
            HBRUSH shaded = CreateSolidBrush(RGB((3 * GetRValue(face) + GetRValue(shadow)) / 4,
                                                 (3 * GetGValue(face) + GetGValue(shadow)) / 4,
                                                 (3 * GetBValue(face) + GetBValue(shadow)) / 4));
            RECT inner{1, 1, w - 1, h - 1};
            FillRect(mem, &inner, shaded);
            DeleteObject(shaded);
        }
        if (in)
            DrawEdge(mem, &rc, BDR_SUNKENOUTER, BF_RECT);
        else if (hot_)
            DrawEdge(mem, &rc, BDR_RAISEDINNER, BF_RECT);
    }
    const int shift = in ? scale_ : 0; // the picture moves with the press, as a key's label does
    if (!picture_.isNull()) {
        const int pw = picture_.width() * scale_, ph = picture_.height() * scale_;
        const int x = pictureRight_ ? w - 3 * scale_ - pw : (w - pw) / 2;
        picture_.draw(mem, x + shift, (h - ph) / 2 + shift, scale_);
    } else if (!face_.empty()) {
        HGDIOBJ oldFont =
            SelectObject(mem, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, GetSysColor(COLOR_BTNTEXT));
        RECT text{shift, shift, w + shift, h + shift};
        DrawTextW(mem, face_.c_str(), static_cast<int>(face_.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(mem, oldFont);
    }
}

LRESULT SpeedButton::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) { paint(dc); });
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE: {
        if (covered_) return 0;
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&track);
            repaint();
        }
        if (pressed_) {
            RECT rc;
            GetClientRect(hwnd_, &rc);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool in = PtInRect(&rc, p) != FALSE;
            if (in != inside_) {
                inside_ = in;
                repaint();
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        hot_ = false;
        repaint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (covered_) return 0;
        pressed_ = true;
        inside_ = true;
        SetCapture(hwnd_);
        repaint();
        return 0;
    case WM_LBUTTONUP: {
        if (!pressed_) return 0;
        const bool clicked = inside_;
        pressed_ = false;
        // Released before the click runs: its command may open a dialog.
        if (GetCapture() == hwnd_) ReleaseCapture();
        if (clicked)
            click();
        else
            repaint();
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (pressed_) {
            pressed_ = false;
            repaint();
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return 0;
    default:
        return Window::handle(msg, wParam, lParam);
    }
}

} // namespace parzella::win
