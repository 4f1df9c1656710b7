// Sees an effect from outside: sends one input to a window through XTest, as a player's input goes,
// and then writes down every damage report (XDamage) the X server makes for the window for a while,
// each with its time after the input and its rectangle. Which reports belong to which frame is for
// the caller to tell (bench/windows/run.sh groups them by region and by the time between them).
//
//   framewatch WINDOW INPUT SECONDS
//
//   WINDOW   the X window id (decimal or 0x...)
//   INPUT    button:X,Y   press and release the left button at X,Y of the window, timed from the press
//            key:NAME     press and release that key (the window must have the focus)
//            none         no input: only watch (e.g. for an effect the game's clock starts)
//   SECONDS  how long to watch after the input
//
// Prints one line per damage report: "MS X Y W H" (milliseconds after the input; the rectangle in
// the window's pixels). Exit status 2 on bad arguments or an X server without DAMAGE or XTEST.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: framewatch WINDOW INPUT SECONDS\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const std::string input = argv[2];
    const double seconds = std::atof(argv[3]);
    int bx = 0, by = 0;
    const bool button = input.rfind("button:", 0) == 0;
    const bool key = input.rfind("key:", 0) == 0;
    if (window == 0 || seconds <= 0 || (button && std::sscanf(input.c_str() + 7, "%d,%d", &bx, &by) != 2) ||
        (!button && !key && input != "none")) {
        std::fprintf(stderr, "framewatch: bad window, input or seconds\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "framewatch: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0, xe = 0, xerr = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError) ||
        !XTestQueryExtension(d, &xe, &xerr, &major, &minor)) {
        std::fprintf(stderr, "framewatch: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    KeyCode keycode = 0;
    if (key) {
        const KeySym sym = XStringToKeysym(input.c_str() + 4);
        keycode = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (keycode == 0) {
            std::fprintf(stderr, "framewatch: no key %s\n", input.c_str() + 4);
            return 2;
        }
    }
    const Damage damage = XDamageCreate(d, window, XDamageReportRawRectangles);
    if (button) {
        // The pointer goes there first, and what its arrival draws is not part of the answer.
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), bx, by, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
    }
    const auto start = Clock::now();
    if (button) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    } else if (key) {
        XTestFakeKeyEvent(d, keycode, True, CurrentTime);
        XTestFakeKeyEvent(d, keycode, False, CurrentTime);
    }
    XFlush(d);
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damageEvent + XDamageNotify) {
                const auto& dn = reinterpret_cast<const XDamageNotifyEvent&>(e);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                std::printf("%.3f %d %d %d %d\n", ms, dn.area.x, dn.area.y, dn.area.width, dn.area.height);
            }
        }
        const auto now = Clock::now();
        if (now >= end) break;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        poll(&p, 1, static_cast<int>(left < 1 ? 1 : left));
    }
    XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return 0;
}
