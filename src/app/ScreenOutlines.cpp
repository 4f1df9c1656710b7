/*
 * Borrows Qt's X11 connection and paints on the root window with one graphics context prepared in
 * the constructor. That context carries the whole drawing mode, so invert only has to cut a
 * rectangle into strips and send them. A null gc_ marks a failed setup, and invert and sync then
 * do nothing.
 */
#include "ScreenOutlines.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace parzella {

std::vector<QRect> ScreenOutlines::strips(const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0) return {};
    std::vector<QRect> out{QRect(r.x(), r.y(), r.width(), 1)};
    if (r.height() > 1) out.emplace_back(r.x(), r.bottom(), r.width(), 1);
    // The columns leave out the first and last rows, since a pixel inverted twice within one
    // outline would vanish from it. A 5 by 4 rectangle at (10, 20) gives rows at y 20 and 23, and
    // columns at x 10 and 14 that start at y 21 and are 2 high.
    if (r.height() > 2) {
        out.emplace_back(r.x(), r.y() + 1, 1, r.height() - 2);
        if (r.width() > 1) out.emplace_back(r.right(), r.y() + 1, 1, r.height() - 2);
    }
    return out;
}

ScreenOutlines::ScreenOutlines() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* dpy = x11 ? x11->display() : nullptr;
    if (!dpy) return;
    const Window root = DefaultRootWindow(dpy);
    // Every other pixel, as a checkerboard: bit 0 of the first row, bit 1 of the second.
    static const char checker[] = {0x01, 0x02};
    const Pixmap stipple = XCreateBitmapFromData(dpy, root, checker, 2, 2);
    if (stipple == None) return;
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
        return;
    }
    // Stored only once both resources exist, so a non-null gc_ also vouches for the other three
    // members.
    display_ = dpy;
    root_ = root;
    stipple_ = stipple;
    gc_ = gc;
}

ScreenOutlines::~ScreenOutlines() {
    if (!gc_) return;
    // The connection is Qt's and is not closed here, but it must still be open at this point.
    auto* dpy = static_cast<Display*>(display_);
    XFreeGC(dpy, static_cast<GC>(gc_));
    XFreePixmap(dpy, stipple_);
    XFlush(dpy);
}

void ScreenOutlines::invert(const QRect& r) {
    if (!gc_) return;
    std::vector<XRectangle> rects;
    for (const QRect& s : strips(r))
        rects.push_back({static_cast<short>(s.x()), static_cast<short>(s.y()),
                         static_cast<unsigned short>(s.width()), static_cast<unsigned short>(s.height())});
    auto* dpy = static_cast<Display*>(display_);
    XFillRectangles(dpy, root_, static_cast<GC>(gc_), rects.data(), static_cast<int>(rects.size()));
    XFlush(dpy);
}

void ScreenOutlines::sync() {
    // False keeps the events waiting in the queue, which Qt still has to handle.
    if (gc_) XSync(static_cast<Display*>(display_), False);
}

} // namespace parzella
