// Input to screen, as a player feels it: presses a window through XTest and times until the X server
// reports damage (XDamage) in the region the press must change.
//
//   inputlag [--gaps REGION SECONDS] WINDOW INPUT REGION WAIT...
//
//   WINDOW   the X window id (decimal or 0x...)
//   INPUT    button:X,Y   press and release the left button at X,Y of the window at once
//            button:X,Y,MS  press it, hold it MS milliseconds as a player's click does, release it,
//                         and time from the release (a tool button acts on the release)
//            key:NAME     press and release the key of that keysym name (the window must have the focus);
//                         key:A/B/... takes the keys in turn, one per input (e.g. Right/Left for a
//                         target that must move back and forth to change the same region every time)
//   REGION   X,Y,W,H of the window: damage that meets it ends a measurement
//   WAIT     seconds to wait before each input; one input per WAIT
//
// Prints one line per input: the milliseconds from the input to the first damage in REGION, or
// "timeout" after two seconds. With --gaps it then watches REGION (another one, e.g. a banner that
// steps on its own) for SECONDS after the last input and prints "gap MS": the longest time between
// two damage reports there, and when it ended (seconds after the last input's answer): "gap MS at S".
//
// Exit status: 0 when every input was answered, 1 on a timeout, 2 on bad arguments or no X server.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool meets(const XRectangle& r) const {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

std::optional<Rect> parseRect(const char* s) {
    Rect r;
    if (std::sscanf(s, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4 || r.w <= 0 || r.h <= 0)
        return std::nullopt;
    return r;
}

struct Input {
    bool key = false;
    int x = 0, y = 0;
    int holdMs = 0;
    std::vector<std::string> keyNames;
};

std::optional<Input> parseInput(const char* s) {
    Input in;
    if (std::strncmp(s, "button:", 7) == 0) {
        const int n = std::sscanf(s + 7, "%d,%d,%d", &in.x, &in.y, &in.holdMs);
        if (n == 2 || (n == 3 && in.holdMs > 0)) return in;
        return std::nullopt;
    }
    if (std::strncmp(s, "key:", 4) == 0 && s[4] != '\0') {
        in.key = true;
        std::string names = s + 4;
        for (std::size_t from = 0;;) {
            const std::size_t slash = names.find('/', from);
            in.keyNames.push_back(names.substr(from, slash - from));
            if (in.keyNames.back().empty()) return std::nullopt;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return in;
    }
    return std::nullopt;
}

class Watcher {
public:
    Watcher(Display* d, Window w, int damageEvent) : d_(d), w_(w), damageEvent_(damageEvent) {
        damage_ = XDamageCreate(d_, w_, XDamageReportRawRectangles);
        XSync(d_, False);
    }
    ~Watcher() { XDamageDestroy(d_, damage_); }

    // Reads every event that has arrived, without waiting.
    void drain() {
        XSync(d_, False);
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
        }
    }

    // Waits until the deadline for damage in the region; returns when it came, or nothing.
    std::optional<Clock::time_point> next(const Rect& region, Clock::time_point deadline) {
        for (;;) {
            while (XPending(d_) > 0) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == damageEvent_ + XDamageNotify) {
                    const auto& dn = reinterpret_cast<const XDamageNotifyEvent&>(e);
                    if (region.meets(dn.area)) return Clock::now();
                }
            }
            const auto now = Clock::now();
            if (now >= deadline) return std::nullopt;
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            poll(&p, 1, static_cast<int>(std::max<long long>(1, left)));
        }
    }

private:
    Display* d_;
    Window w_;
    int damageEvent_;
    Damage damage_;
};

} // namespace

int main(int argc, char** argv) {
    int at = 1;
    std::optional<Rect> gapRegion;
    double gapSeconds = 0;
    if (argc > 3 && std::strcmp(argv[1], "--gaps") == 0) {
        gapRegion = parseRect(argv[2]);
        gapSeconds = std::atof(argv[3]);
        at = 4;
    }
    if (argc - at < 4 || (at == 4 && (!gapRegion || gapSeconds <= 0))) {
        std::fprintf(stderr, "usage: inputlag [--gaps REGION SECONDS] WINDOW INPUT REGION WAIT...\n");
        return 2;
    }
    const Window window = std::strtoul(argv[at], nullptr, 0);
    const auto input = parseInput(argv[at + 1]);
    const auto region = parseRect(argv[at + 2]);
    if (window == 0 || !input || !region) {
        std::fprintf(stderr, "inputlag: bad window, input or region\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "inputlag: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError) ||
        !XTestQueryExtension(d, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "inputlag: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    std::vector<KeyCode> keycodes;
    for (const std::string& name : input->keyNames) {
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode keycode = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (keycode == 0) {
            std::fprintf(stderr, "inputlag: no key %s\n", name.c_str());
            return 2;
        }
        keycodes.push_back(keycode);
    }
    int status = 0;
    {
        Watcher watcher(d, window, damageEvent);
        for (int i = at + 3; i < argc; ++i) {
            std::this_thread::sleep_for(std::chrono::duration<double>(std::atof(argv[i])));
            if (!input->key) {
                // The pointer goes there first; a button's hover look must not count as the answer.
                int rx = 0, ry = 0;
                Window child = 0;
                XTranslateCoordinates(d, window, DefaultRootWindow(d), input->x, input->y, &rx, &ry, &child);
                XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
                XSync(d, False);
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
            if (!input->key && input->holdMs > 0) {
                // What the press itself shows (the button going down) is not the answer.
                XTestFakeButtonEvent(d, 1, True, CurrentTime);
                XFlush(d);
                std::this_thread::sleep_for(std::chrono::milliseconds(input->holdMs));
            }
            watcher.drain();
            const auto start = Clock::now();
            if (input->key) {
                const KeyCode keycode = keycodes[static_cast<std::size_t>(i - at - 3) % keycodes.size()];
                XTestFakeKeyEvent(d, keycode, True, CurrentTime);
                XTestFakeKeyEvent(d, keycode, False, CurrentTime);
            } else {
                if (input->holdMs == 0) XTestFakeButtonEvent(d, 1, True, CurrentTime);
                XTestFakeButtonEvent(d, 1, False, CurrentTime);
            }
            XFlush(d);
            const auto seen = watcher.next(*region, start + std::chrono::seconds(2));
            if (seen) {
                std::printf("%.3f\n", std::chrono::duration<double, std::milli>(*seen - start).count());
            } else {
                std::printf("timeout\n");
                status = 1;
            }
            std::fflush(stdout);
        }
        if (gapRegion) {
            const auto from = Clock::now();
            const auto end =
                from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gapSeconds));
            std::optional<Clock::time_point> last;
            double longest = 0;
            double at = 0;
            auto note = [&](Clock::time_point seen) {
                const double gap =
                    std::chrono::duration<double, std::milli>(seen - (last ? *last : from)).count();
                if (gap > longest) {
                    longest = gap;
                    at = std::chrono::duration<double>(seen - from).count();
                }
            };
            while (const auto seen = watcher.next(*gapRegion, end)) {
                note(*seen);
                last = seen;
            }
            note(end);
            std::printf("gap %.3f at %.2f\n", longest, at);
        }
    } // the damage object goes before the connection
    XCloseDisplay(d);
    return status;
}
