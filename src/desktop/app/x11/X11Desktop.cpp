// The desktop on an X11 display, through Xlib on Qt's own connection: the opening effect's outlines
// drawn onto the root window, and the window manager's frame asked for before the first map.
#include "desktop/app/Desktop.h"
#include "desktop/app/ScreenOutlines.h"

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace parzella::desktop {

namespace {

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

class X11ScreenOutlines : public ScreenOutlines {
public:
    X11ScreenOutlines(Display* dpy, Window root, Pixmap stipple, GC gc)
        : dpy_(dpy), root_(root), stipple_(stipple), gc_(gc) {}
    ~X11ScreenOutlines() override {
        XFreeGC(dpy_, gc_);
        XFreePixmap(dpy_, stipple_);
        XFlush(dpy_);
    }
    X11ScreenOutlines(const X11ScreenOutlines&) = delete;
    X11ScreenOutlines& operator=(const X11ScreenOutlines&) = delete;

    void invert(const QRect& r) override {
        std::vector<XRectangle> rects;
        for (const QRect& s : strips(r))
            rects.push_back({static_cast<short>(s.x()), static_cast<short>(s.y()),
                             static_cast<unsigned short>(s.width()),
                             static_cast<unsigned short>(s.height())});
        XFillRectangles(dpy_, root_, gc_, rects.data(), static_cast<int>(rects.size()));
    }

    void flush() override { XFlush(dpy_); }
    void sync() override { XSync(dpy_, False); }

private:
    Display* dpy_;
    Window root_;
    Pixmap stipple_;
    GC gc_;
};

// The four numbers of _NET_FRAME_EXTENTS (left, right, top, bottom), once the window manager has set them.
std::optional<QMargins> readExtents(Display* dpy, Window win, Atom extents) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<QMargins> out;
    if (XGetWindowProperty(dpy, win, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        out = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                       static_cast<int>(v[3]));
    }
    if (data) XFree(data);
    return out;
}

bool supported(Display* dpy, Window root, Atom what) {
    const Atom supportedAtom = XInternAtom(dpy, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, root, supportedAtom, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == what;
    }
    if (data) XFree(data);
    return found;
}

} // namespace

std::unique_ptr<ScreenOutlines> openScreenOutlines() {
    Display* dpy = x11Display();
    if (!dpy) return nullptr;
    const Window root = DefaultRootWindow(dpy);
    // Every other pixel, as a checkerboard: bit 0 of the first row, bit 1 of the second.
    static const char checker[] = {0x01, 0x02};
    const Pixmap stipple = XCreateBitmapFromData(dpy, root, checker, 2, 2);
    if (stipple == None) return nullptr;
    XGCValues v{};
    v.function = GXinvert;
    v.plane_mask = AllPlanes;
    v.fill_style = FillStippled;
    v.stipple = stipple;
    v.ts_x_origin = 0;
    v.ts_y_origin = 0;
    v.subwindow_mode = IncludeInferiors; // over the windows on the screen, not under them
    v.graphics_exposures = False;
    GC gc = XCreateGC(dpy, root,
                      GCFunction | GCPlaneMask | GCFillStyle | GCStipple | GCTileStipXOrigin |
                          GCTileStipYOrigin | GCSubwindowMode | GCGraphicsExposures,
                      &v);
    if (!gc) {
        XFreePixmap(dpy, stipple);
        return nullptr;
    }
    return std::make_unique<X11ScreenOutlines>(dpy, root, stipple, gc);
}

namespace {

// The server window that was asked about: the window manager's answer stays on it (a window that
// is made anew on the server must be asked again).
const char* const FrameAsked = "parzellaFrameAsked";

// Sends the request for the window's frame; false when no window manager answers such requests.
bool askFrame(Display* dpy, QWidget* window) {
    // The window exists on the server from here on, with the decorations its flags ask for.
    const Window win = static_cast<Window>(window->winId());
    if (window->property(FrameAsked).toULongLong() == win) return true;
    const Window root = DefaultRootWindow(dpy);
    const Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!supported(dpy, root, request)) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = dpy;
    e.xclient.window = win;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(dpy, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(dpy);
    window->setProperty(FrameAsked, QVariant::fromValue<qulonglong>(win));
    return true;
}

} // namespace

void askFrameMarginsEarly(QWidget* window) {
    if (Display* dpy = x11Display(); dpy && window) askFrame(dpy, window);
}

std::optional<QMargins> frameMarginsBeforeShow(QWidget* window, int waitMs) {
    Display* dpy = x11Display();
    if (!dpy || !window || waitMs <= 0) return std::nullopt;
    // Without a window manager that answers, there is no frame to wait for.
    if (!askFrame(dpy, window)) return std::nullopt;
    const Window win = static_cast<Window>(window->winId());
    const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        if (auto m = readExtents(dpy, win, extents)) {
            // The window manager counts device pixels.
            const qreal dpr = window->devicePixelRatioF();
            const auto logical = [dpr](int v) { return static_cast<int>(std::lround(v / dpr)); };
            return QMargins(logical(m->left()), logical(m->top()), logical(m->right()), logical(m->bottom()));
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool placesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace parzella::desktop
