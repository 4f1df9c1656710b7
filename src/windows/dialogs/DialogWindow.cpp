#include "DialogWindow.h"

#include "Libraries.h"
#include "OpenAddress.h"

#include "core/control/Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "core/records/HighscoreList.h"
#include "windows/Paint.h"
#include "windows/Resources.h"
#include "windows/WideText.h"

#include <commctrl.h>
#include <oleacc.h>
#include <shellapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace parzella::win {

namespace {

constexpr wchar_t DialogClass[] = L"ParzellaDialog";
constexpr wchar_t LinkClass[] = L"ParzellaLink";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
// The rules' lavender, and the name box's silver.
constexpr std::uint32_t Tint = 0xCECEE8;
constexpr std::uint32_t Silver = 0xC0C0C0;

COLORREF ref(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}
std::uint32_t rgbOf(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
std::uint32_t face() {
    return rgbOf(GetSysColor(COLOR_BTNFACE));
}

RECT toRect(const draw::Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// An edit control shows a line break only as CR LF.
std::wstring withCrLf(const std::string& utf8) {
    const std::wstring in = widen(utf8);
    std::wstring out;
    out.reserve(in.size() + in.size() / 16);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == L'\n' && (i == 0 || in[i - 1] != L'\r')) out += L'\r';
        out += in[i];
    }
    return out;
}

std::wstring windowText(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(got, 0)));
    return s;
}

// The face the game's layouts were drawn with. Where "MS Sans Serif" is only the old bitmap font
// (Windows' own), it has no sizes between its steps, so above 96 DPI the outline font drawn after it
// stands in; where it is an outline font itself it serves at every size.
bool msSansSerifScales() {
    static const bool scales = [] {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpyW(lf.lfFaceName, L"MS Sans Serif");
        int kind = 0; // 0 missing, 1 bitmap, 2 outline
        HDC dc = GetDC(nullptr);
        EnumFontFamiliesExW(
            dc, &lf,
            [](const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) -> int {
                *reinterpret_cast<int*>(found) = (type & RASTER_FONTTYPE) ? 1 : 2;
                return 0;
            },
            reinterpret_cast<LPARAM>(&kind), 0);
        ReleaseDC(nullptr, dc);
        return kind != 1;
    }();
    return scales;
}

const wchar_t* faceFor(unsigned dpi) {
    return dpi == 96 || msSansSerifScales() ? L"MS Sans Serif" : L"Microsoft Sans Serif";
}

HFONT makeFont(int pixels, bool bold, bool underline, const wchar_t* face) {
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       face);
}

HFONT makeFont(int pixels, bool bold, bool underline, unsigned dpi) {
    return makeFont(pixels, bold, underline, faceFor(dpi));
}

// A picture as a premultiplied 32-bit bitmap, for GdiAlphaBlend.
HBITMAP toBitmap(const draw::Image& image) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = image.width();
    bi.bmiHeader.biHeight = -image.height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const draw::Rgb c = image.pixel(x, y);
            const std::uint32_t a = c >> 24;
            const auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            *out++ = (a << 24) | (pre((c >> 16) & 0xff) << 16) | (pre((c >> 8) & 0xff) << 8) | pre(c & 0xff);
        }
    return bitmap;
}

void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int w, int h) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, w, h, mem, 0, 0, w, h, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
}

SIZE textSize(HWND hwnd, HFONT font, const std::wstring& text) {
    SIZE s{0, 0};
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return s;
}

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// The outer size for a client size, with the frame of the DPI where Windows knows it (10 and later).
SIZE outerSize(int clientW, int clientH, unsigned dpi) {
    RECT r{0, 0, clientW, clientH};
    static const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjust)
        adjust(&r, DialogStyle, FALSE, DialogExStyle, dpi);
    else
        AdjustWindowRectEx(&r, DialogStyle, FALSE, DialogExStyle);
    return {r.right - r.left, r.bottom - r.top};
}

using DpiOfWindow = UINT(WINAPI*)(HWND);

unsigned dpiOf(HWND hwnd) {
    static const auto get = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const unsigned dpi = get && hwnd ? get(hwnd) : 96;
    return dpi ? dpi : 96;
}

DialogWindow* owning(HWND dialog) {
    return reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

void registerClasses(HINSTANCE instance) {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = DialogClass;
    wc.lpfnWndProc = &DialogWindow::windowProc;
    RegisterClassExW(&wc);
    wc.hbrBackground = nullptr;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)); // IDC_HAND
    wc.lpszClassName = LinkClass;
    wc.lpfnWndProc = &DialogWindow::linkProc;
    RegisterClassExW(&wc);
}

// The system's annotations of a control for assistive technology (MSAA, which UI Automation reads
// too): a name where the window text is none (a memo's text is its content), a role where the class
// tells none (the link labels).
IAccPropServices* accessibility() {
    // Spelled out here, so that no import library has to carry them.
    static const GUID ClsidAccPropServices = {
        0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    static const GUID IidAccPropServices = {
        0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    static IAccPropServices* services = [] {
        // Kept for the thread's life, as the annotations are.
        lib::coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        void* made = nullptr;
        if (FAILED(lib::coCreateInstance(ClsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                         IidAccPropServices, &made)))
            return static_cast<IAccPropServices*>(nullptr);
        return static_cast<IAccPropServices*>(made);
    }();
    return services;
}

void annotateName(HWND control, const std::wstring& name) {
    static const GUID PropIdAccName = {
        0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
    if (IAccPropServices* services = accessibility(); services && control)
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PropIdAccName,
                                 name.c_str());
}

void annotateLinkRole(HWND control) {
    static const GUID PropIdAccRole = {
        0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};
    VARIANT role{}; // empty, as VariantInit leaves it (which would load a library for this alone)
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_LINK;
    if (IAccPropServices* services = accessibility(); services && control)
        services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PropIdAccRole, role);
}

bool isLanguageText(const Piece& p) {
    // The rows and the name box show the list, the memos keep what a player typed into them.
    if (p.part == Part::NameBox || p.part == Part::Memo) return false;
    if (p.id >= ids::Name0 && p.id < ids::Score0 + 10) return false;
    return p.id != ids::Static;
}

} // namespace

DialogWindow::DialogWindow(HINSTANCE instance, HWND owner, DialogKind kind)
    : instance_(instance), owner_(owner), kind_(kind), layout_(dialogLayout(kind, germanTongue())) {
    firstFocus_ = layout_.firstFocus;
    for (const Piece& p : layout_.pieces)
        controls_.push_back({p, nullptr, nullptr, 0, 0});
    if (owner_) dpi_ = dpiOf(owner_);
}

DialogWindow::~DialogWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    freePictures();
    freeFonts();
    if (tint_) DeleteObject(tint_);
    if (silver_) DeleteObject(silver_);
}

DialogWindow::Control* DialogWindow::find(int id) {
    if (id == ids::Static) return nullptr;
    for (Control& c : controls_)
        if (c.piece.id == id) return &c;
    return nullptr;
}
const DialogWindow::Control* DialogWindow::find(int id) const {
    return const_cast<DialogWindow*>(this)->find(id);
}

HWND DialogWindow::control(int id) const {
    const Control* c = find(id);
    return c ? c->hwnd : nullptr;
}

void DialogWindow::create() {
    registerClasses(instance_);
    tint_ = CreateSolidBrush(ref(Tint));
    silver_ = CreateSolidBrush(ref(Silver));
    hwnd_ = CreateWindowExW(DialogExStyle, DialogClass, widen(layout_.title).c_str(), DialogStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner_, nullptr, instance_, this);
    if (!hwnd_) return;
    // The game's icon in the title bar, where a window manager shows one.
    if (owner_) {
        auto icon = SendMessageW(owner_, WM_GETICON, ICON_SMALL, 0);
        if (!icon) icon = static_cast<LRESULT>(GetClassLongPtrW(owner_, GCLP_HICONSM));
        if (icon) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, icon);
    }
    for (Control& c : controls_) {
        const Piece& p = c.piece;
        const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.id == ids::Static ? 0xffff : p.id));
        const DWORD visible = (p.looks & look::Hidden) ? 0 : WS_VISIBLE;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS | visible;
        DWORD ex = 0;
        const wchar_t* cls = nullptr;
        std::wstring text = widen(p.text);
        switch (p.part) {
        case Part::Label:
            cls = L"STATIC";
            style |= SS_NOPREFIX;
            if (p.looks & look::Centre)
                style |= SS_CENTER;
            else if (p.looks & look::Right)
                style |= SS_RIGHT;
            else if (p.looks & look::WordWrap)
                style |= SS_LEFT;
            else
                style |= SS_LEFTNOWORDWRAP;
            break;
        case Part::Link:
            cls = LinkClass;
            style |= WS_TABSTOP;
            break;
        case Part::Button:
            cls = L"BUTTON";
            style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case Part::CheckBox:
            cls = L"BUTTON";
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            break;
        case Part::Memo:
            cls = L"EDIT";
            style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
            if (p.looks & look::ReadOnly) style |= ES_READONLY;
            ex = WS_EX_CLIENTEDGE;
            text = withCrLf(p.text);
            break;
        case Part::NameBox:
            cls = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            break;
        default:
            continue; // drawn by the dialog itself
        }
        c.hwnd = CreateWindowExW(ex, cls, text.c_str(), style, 0, 0, 10, 10, hwnd_, id, instance_, nullptr);
        if (p.part == Part::Memo || p.part == Part::NameBox)
            lib::setWindowSubclass(c.hwnd, &DialogWindow::keysProc, 1, 0);
        if (p.part == Part::Link) annotateLinkRole(c.hwnd);
        if (p.part == Part::NameBox)
            SendMessageW(c.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(HighscoreList::MaxNameLength), 0);
    }
}

void DialogWindow::makeFonts() {
    freeFonts();
    const int px = fontPixels(false, dpi_);
    regular_ = makeFont(px, false, false, dpi_);
    bold_ = makeFont(px, true, false, dpi_);
    // The titles' size is none of the bitmap font's steps, which has no bold there either and no
    // dash: the outline face at every DPI.
    bigBold_ = makeFont(fontPixels(true, dpi_), true, false, L"Microsoft Sans Serif");
    link_ = makeFont(px, false, true, dpi_);
}

void DialogWindow::freeFonts() {
    for (HFONT* f : {&regular_, &bold_, &bigBold_, &link_})
        if (*f) {
            DeleteObject(*f);
            *f = nullptr;
        }
}

HFONT DialogWindow::fontFor(const Piece& p) const {
    switch (p.part) {
    case Part::Label:
        if (p.looks & look::Big) return bigBold_;
        return (p.looks & look::Bold) ? bold_ : regular_;
    case Part::Button:
        return layout_.boldFont ? bold_ : regular_;
    case Part::Link:
        return link_;
    default:
        return regular_;
    }
}

void DialogWindow::loadPictures() {
    freePictures();
    for (Control& c : controls_) {
        const Piece& p = c.piece;
        draw::Image image;
        if (p.part == Part::Icon) {
            image =
                loadPicture("icons/parzella-" + std::to_string(iconSize(scaled(p.bounds, dpi_))) + ".png");
        } else if ((p.part == Part::Picture || p.part == Part::Button) && !p.picture.empty()) {
            image = loadPicture(p.picture);
            if (image.width() == 0) continue; // a missing picture leaves its place empty
            draw::Rect room = scaled(p.bounds, dpi_);
            if (p.part == Part::Button) {
                // Inside the button's frame.
                room.w -= 4;
                room.h -= 4;
            }
            const std::string chosen = picturePath(p.picture, image.width(), image.height(), room);
            if (chosen != p.picture) {
                draw::Image twin = loadPicture(chosen);
                if (twin.width() != 0) image = std::move(twin);
            }
        }
        if (image.width() == 0) continue;
        c.bitmap = toBitmap(image);
        c.bitmapW = image.width();
        c.bitmapH = image.height();
    }
}

void DialogWindow::freePictures() {
    for (Control& c : controls_)
        if (c.bitmap) {
            DeleteObject(c.bitmap);
            c.bitmap = nullptr;
        }
}

void DialogWindow::layOut() {
    if (!hwnd_) return;
    makeFonts();
    loadPictures();
    for (Control& c : controls_) {
        if (!c.hwnd) continue;
        const Piece& p = c.piece;
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(p)), FALSE);
        draw::Rect r = scaled(p.bounds, dpi_);
        if (p.looks & (look::SizedToText | look::WidthToText)) {
            const SIZE s = textSize(c.hwnd, fontFor(p), windowText(c.hwnd));
            r.w = s.cx;
            if (p.looks & look::SizedToText) r.h = s.cy;
        }
        // A label over a line along its bottom ends above the line, which it would paint over.
        if (p.part == Part::Label)
            for (const Control& line : controls_)
                if (line.piece.part == Part::BottomLine) {
                    const draw::Rect l = scaled(line.piece.bounds, dpi_);
                    const int lineTop = l.y + l.h - 2;
                    if (l.x < r.x + r.w && r.x < l.x + l.w && r.y < lineTop && lineTop < r.y + r.h)
                        r.h = lineTop - r.y;
                }
        MoveWindow(c.hwnd, r.x, r.y, r.w, r.h, TRUE);
        // The memo's scroll bar is worked out for the size it has when its text is set: set again
        // at its real size, so the thumb shows before the first scroll.
        if (p.part == Part::Memo) SetWindowTextW(c.hwnd, windowText(c.hwnd).c_str());
    }
    const int clientW = scaled(layout_.clientWidth, dpi_);
    const int clientH = scaled(layout_.clientHeight, dpi_);
    const SIZE outer = outerSize(clientW, clientH, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system really drew may differ from the one asked about (a system that draws every
    // frame at its own DPI): the client area is measured and the frame grown or shrunk to fit it.
    RECT window;
    RECT client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    if (client.right != clientW || client.bottom != clientH)
        SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + clientW - client.right,
                     window.bottom - window.top + clientH - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
    laidOutDpi_ = dpi_;
}

void DialogWindow::applyLanguage() {
    const bool german = germanTongue();
    if (appliedGerman_ == static_cast<int>(german)) return;
    appliedGerman_ = german;
    const DialogLayout now = dialogLayout(kind_, german);
    SetWindowTextW(hwnd_, widen(now.title).c_str());
    for (const Piece& p : now.pieces) {
        Control* c = find(p.id);
        if (!c || !c->hwnd) continue;
        if (p.part == Part::Memo) {
            ShowWindow(c->hwnd, (p.looks & look::Hidden) ? SW_HIDE : SW_SHOWNA);
            c->piece.looks = p.looks;
        } else if (isLanguageText(p)) {
            SetWindowTextW(c->hwnd, widen(p.text).c_str());
            c->piece.text = p.text;
        }
        if (!p.accessibleName.empty()) annotateName(c->hwnd, widen(p.accessibleName));
        c->piece.accessibleName = p.accessibleName;
    }
    laidOutDpi_ = 0; // a label sized to its text has a new size
}

void DialogWindow::prepare() {
    if (!hwnd_) create();
    if (!hwnd_) return;
    applyLanguage();
    if (laidOutDpi_ != dpi_) layOut();
}

void DialogWindow::place() {
    RECT d;
    GetWindowRect(hwnd_, &d);
    const int w = d.right - d.left;
    const int h = d.bottom - d.top;
    int x = d.left;
    int y = d.top;
    if (layout_.placedOverMain && owner_) {
        RECT m;
        RECT mc;
        GetWindowRect(owner_, &m);
        GetClientRect(owner_, &mc);
        control::ScreenPoint at =
            control::placementOver(m.left, m.top, m.right - m.left, m.bottom - m.top, mc.bottom, w, h);
        // Kept on the work area (without the taskbar) of the monitor nearest the main window.
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        if (GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &mi)) {
            const RECT& work = mi.rcWork;
            at = control::keptOnWorkArea(at, w, h,
                                         {static_cast<int>(work.left), static_cast<int>(work.top),
                                          static_cast<int>(work.right - work.left),
                                          static_cast<int>(work.bottom - work.top)});
        }
        x = at.x;
        y = at.y;
    } else if (!shownBefore_) {
        // Centred on the screen the first time; afterwards where it was left.
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        GetMonitorInfoW(MonitorFromWindow(owner_ ? owner_ : hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
        x = mi.rcMonitor.left + (mi.rcMonitor.right - mi.rcMonitor.left - w) / 2;
        y = mi.rcMonitor.top + (mi.rcMonitor.bottom - mi.rcMonitor.top - h) / 2;
    } else {
        return;
    }
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int DialogWindow::run() {
    prepare();
    if (!hwnd_) return mrCancel;
    place();
    shownBefore_ = true;
    result_ = mrCancel;
    running_ = true;
    lastFocus_ = control(firstFocus_);
    if (owner_) EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    if (HWND first = control(firstFocus_)) SetFocus(first);
    MSG msg;
    while (running_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the outer loop sees the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            result_ = mrCancel;
            break;
        }
        if (!IsDialogMessageW(hwnd_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    running_ = false;
    // The owner first, so that Windows gives it the activation back as the dialog goes.
    if (owner_) EnableWindow(owner_, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
    if (owner_) SetActiveWindow(owner_);
    return result_;
}

void DialogWindow::end(int result) {
    result_ = result;
    running_ = false;
    PostMessageW(hwnd_, WM_NULL, 0, 0);
}

void DialogWindow::setDpi(unsigned dpi) {
    if (dpi < 48) dpi = 96;
    if (dpi == dpi_) return;
    dpi_ = dpi;
    if (hwnd_ && IsWindowVisible(hwnd_)) {
        layOut();
        place();
    }
}

void DialogWindow::activate() {
    // Each activation sets the place and the texts anew, as when it is shown.
    if (layout_.placedOverMain) place();
    applyLanguage();
    if (laidOutDpi_ != dpi_) layOut();
    HWND focus = lastFocus_ && IsWindowVisible(lastFocus_) ? lastFocus_ : control(firstFocus_);
    if (focus) SetFocus(focus);
}

void DialogWindow::setText(int id, const std::string& utf8) {
    Control* c = find(id);
    if (!c) return;
    c->piece.text = utf8;
    if (c->hwnd) SetWindowTextW(c->hwnd, widen(utf8).c_str());
}

std::string DialogWindow::text(int id) const {
    const Control* c = find(id);
    if (!c) return {};
    return c->hwnd ? narrow(windowText(c->hwnd)) : c->piece.text;
}

void DialogWindow::setVisible(int id, bool visible) {
    Control* c = find(id);
    if (!c) return;
    if (visible)
        c->piece.looks &= ~look::Hidden;
    else
        c->piece.looks |= look::Hidden;
    if (c->hwnd) ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void DialogWindow::setBounds(int id, const draw::Rect& at96) {
    Control* c = find(id);
    if (!c) return;
    c->piece.bounds = at96;
    if (!c->hwnd) return;
    const draw::Rect r = scaled(at96, dpi_);
    MoveWindow(c->hwnd, r.x, r.y, r.w, r.h, TRUE);
    // The name box lies over a row's label, so it stays in front of it.
    SetWindowPos(c->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool DialogWindow::checked(int id) const {
    HWND h = control(id);
    return h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogWindow::setChecked(int id, bool on) {
    if (HWND h = control(id)) SendMessageW(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

int DialogWindow::defaultButton() const {
    // Enter presses the button that has the focus, or else the default one.
    const HWND focus = GetFocus();
    for (const Control& c : controls_)
        if (c.piece.part == Part::Button && c.hwnd && c.hwnd == focus) return c.piece.id;
    for (const Control& c : controls_)
        if (c.piece.part == Part::Button && (c.piece.looks & look::Default) && c.hwnd &&
            IsWindowVisible(c.hwnd))
            return c.piece.id;
    return 0;
}

void DialogWindow::paint(HDC dc) {
    for (const Control& c : controls_) {
        const Piece& p = c.piece;
        const draw::Rect r = scaled(p.bounds, dpi_);
        RECT rc = toRect(r);
        switch (p.part) {
        case Part::Bevel:
            DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
            break;
        case Part::BottomLine: {
            RECT line{rc.left, rc.bottom - 2, rc.right, rc.bottom};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            break;
        }
        case Part::Icon:
        case Part::Picture:
            if (c.bitmap) {
                int x = r.x;
                int y = r.y;
                // A picture that could not grow with the DPI sits in the middle of its grown place.
                if (p.part == Part::Picture && dpi_ > 96 &&
                    c.bitmapW < r.w * 96 / static_cast<int>(dpi_) + 2) {
                    x += std::max(0, (r.w - c.bitmapW) / 2);
                    y += std::max(0, (r.h - c.bitmapH) / 2);
                }
                drawBitmap(dc, c.bitmap, x, y, c.bitmapW, c.bitmapH);
            }
            break;
        default:
            break;
        }
    }
}

void DialogWindow::drawButton(const DRAWITEMSTRUCT& item) {
    const Control* c = find(static_cast<int>(item.CtlID));
    if (!c) return;
    HDC dc = item.hDC;
    RECT rc = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool isDefault = defaultButton() == c->piece.id;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    // The face of the system's own push buttons, themed where visual styles are on, so the glyph
    // buttons look like the check box beside them.
    if (HTHEME theme = OpenThemeData(item.hwndItem, L"BUTTON")) {
        const int state = pushed ? PBS_PRESSED : isDefault ? PBS_DEFAULTED : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rc, nullptr);
        CloseThemeData(theme);
    } else {
        if (isDefault) {
            // The default button's dark ring, as Windows' classic buttons draw it.
            FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&rc, -1, -1);
        }
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED | DFCS_FLAT : 0));
        if (pushed) FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
    }

    const std::wstring caption = windowText(item.hwndItem);
    HGDIOBJ oldFont = SelectObject(dc, fontFor(c->piece));
    SIZE ts{0, 0};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ts);
    const int w = item.rcItem.right - item.rcItem.left;
    const int h = item.rcItem.bottom - item.rcItem.top;
    const int gw = c->bitmap ? c->bitmapW : 0;
    const int gh = c->bitmap ? c->bitmapH : 0;
    const int spacing = gw ? scaled(4, dpi_) : 0;
    int gx;
    int tx;
    if (c->piece.glyphMargin >= 0) {
        // The glyph at its margin, the caption centred in the room beside it.
        gx = scaled(c->piece.glyphMargin, dpi_);
        const int left = gx + gw + spacing;
        tx = left + (w - left - ts.cx) / 2;
    } else {
        gx = (w - (gw + spacing + ts.cx)) / 2;
        tx = gx + gw + spacing;
    }
    const int shift = pushed ? 1 : 0;
    if (c->bitmap) drawBitmap(dc, c->bitmap, gx + shift, (h - gh) / 2 + shift, gw, gh);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutW(dc, tx + shift, (h - ts.cy) / 2 + shift, caption.c_str(), static_cast<int>(caption.size()));
    SelectObject(dc, oldFont);
    if (focused) {
        RECT f = item.rcItem;
        InflateRect(&f, -scaled(4, dpi_), -scaled(4, dpi_));
        DrawFocusRect(dc, &f);
    }
}

LRESULT CALLBACK DialogWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<DialogWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->hwnd_ = hwnd;
    }
    DialogWindow* self = owning(hwnd);
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handle(msg, wp, lp);
}

LRESULT DialogWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(hwnd_, [this](HDC dc) { paint(dc); });
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
        } else if (running_) {
            activate();
            return 0;
        }
        break;
    case DM_GETDEFID: {
        const int id = defaultButton();
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        const int code = HIWORD(wp);
        if (id == ids::NameBox && code == EN_SETFOCUS) {
            // Typing replaces the offered name.
            SendMessageW(reinterpret_cast<HWND>(lp), EM_SETSEL, 0, -1);
            return 0;
        }
        if (code == BN_CLICKED) {
            const Control* c = find(id);
            // Escape reaches the dialog as IDCANCEL: only a dialog with a cancel button answers it.
            if (c && c->piece.part == Part::Button && c->piece.result != 0 && running_) {
                if (onButton) onButton(id);
                end(c->piece.result);
            }
            return 0;
        }
        break;
    }
    case WM_DRAWITEM:
        drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        if (reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->itemAction == ODA_FOCUS)
            // The default ring follows the focus from button to button.
            for (const Control& c : controls_)
                if (c.piece.part == Part::Button && c.hwnd &&
                    c.hwnd != reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->hwndItem)
                    InvalidateRect(c.hwnd, nullptr, FALSE);
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wp);
        const Control* c = find(GetDlgCtrlID(reinterpret_cast<HWND>(lp)));
        if (c && c->piece.part == Part::Memo) {
            if (c->piece.looks & look::Tinted) {
                SetBkColor(dc, ref(Tint));
                SetTextColor(dc, RGB(0, 0, 0));
                return reinterpret_cast<LRESULT>(tint_);
            }
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        if (c && c->piece.part == Part::NameBox) {
            SetBkColor(dc, ref(Silver));
            SetTextColor(dc, ref(readableOn(0xFF0000, Silver)));
            return reinterpret_cast<LRESULT>(silver_);
        }
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, (c && (c->piece.looks & look::Red)) ? ref(readableOn(0xFF0000, face()))
                                                             : GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
        // Moved onto a screen of another density.
        dpi_ = LOWORD(wp);
        layOut();
        const RECT* to = reinterpret_cast<const RECT*>(lp);
        SetWindowPos(hwnd_, nullptr, to->left, to->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_NCDESTROY:
        // Windows destroys owned windows with their owner: this one may go before its object does.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        for (Control& c : controls_)
            c.hwnd = nullptr;
        running_ = false;
        hwnd_ = nullptr;
        return 0;
    case WM_CLOSE:
        // The close box gives mrCancel.
        if (running_) end(mrCancel);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK DialogWindow::keysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    if (msg == WM_GETDLGCODE) {
        LRESULT code = lib::defSubclassProc(hwnd, msg, wp, lp);
        // A text reached by Tab keeps its caret instead of being selected whole, so typing adds to it
        // as it would anywhere else (the name box selects its offered name itself).
        code &= ~DLGC_HASSETSEL;
        const MSG* m = reinterpret_cast<const MSG*>(lp);
        // Enter presses the default button, Tab goes on and Escape cancels even from inside a text.
        if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) &&
            (m->wParam == VK_RETURN || m->wParam == VK_TAB || m->wParam == VK_ESCAPE))
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
        return code;
    }
    return lib::defSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK DialogWindow::linkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DialogWindow* self = owning(GetParent(hwnd));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handleLink(hwnd, msg, wp, lp);
}

void DialogWindow::openLink(HWND link) {
    if (!IsWindowEnabled(link)) return;
    const Control* c = find(GetDlgCtrlID(link));
    if (!c) return;
    // Only a web or mail address goes to the shell; anything else leaves the label off.
    if (!openableAddress(c->piece.target)) {
        EnableWindow(link, FALSE);
        return;
    }
    // A handler the shell hands the address to may need COM on this thread.
    lib::coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // The shell's open action on the address itself: no command line is ever put together.
    // Where the system cannot open it, the label stays off for the rest of the run.
    if (!openAddress(hwnd_, widen(c->piece.target))) EnableWindow(link, FALSE);
}

LRESULT DialogWindow::handleLink(HWND link, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        return paintWindow(link, [&](HDC dc) {
            RECT rc;
            GetClientRect(link, &rc);
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE)); // opaque
            HGDIOBJ old = SelectObject(dc, link_);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, IsWindowEnabled(link) ? ref(readableOn(0x0000FF, face()))
                                                   : GetSysColor(COLOR_GRAYTEXT));
            const std::wstring t = windowText(link);
            DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &rc,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            if (GetFocus() == link) DrawFocusRect(dc, &rc);
        });
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcW(link, msg, wp, lp);
        InvalidateRect(link, nullptr, TRUE);
        return r;
    }
    case WM_LBUTTONDOWN:
        SetFocus(link);
        SetCapture(link);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == link) {
            ReleaseCapture();
            RECT rc;
            GetClientRect(link, &rc);
            const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (PtInRect(&rc, at)) openLink(link);
        }
        return 0;
    case WM_GETDLGCODE: {
        // Enter opens the focused link instead of pressing the default button.
        const MSG* m = reinterpret_cast<const MSG*>(lp);
        if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_RETURN || wp == VK_SPACE) {
            openLink(link);
            return 0;
        }
        break;
    case WM_SETFONT:
        return 0; // drawn in the link font always
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(link_);
    default:
        break;
    }
    return DefWindowProcW(link, msg, wp, lp);
}

} // namespace parzella::win
