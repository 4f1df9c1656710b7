// Starts a program and reports how long it takes until its window, found by title, is mapped and
// viewable on the X display, and until the program has drawn the whole window once (its first frame);
// optionally waits a while longer and reports the process's memory.
//
//   mapwatch [--title T] [--timeout S] [--hold S] -- PROGRAM [ARGS...]
//
// Prints one line: map_ms=<ms from just before exec to viewable> frame_ms=<ms until every pixel of the
// window has been drawn since it was created> pid=<pid> [hwm_kb=<VmHWM> rss_kb=<VmRSS>]
// With --hold the program is killed (SIGKILL) after the memory is read.
// The window is watched through X events (CreateNotify on the root, then MapNotify and property changes
// on each new top-level, XDamage for what the program draws into it), not by polling, so the figures
// are accurate to the event delivery time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
} // windows may vanish while we look at them

std::string windowTitle(Display* dpy, Window w) {
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool viewable(Display* dpy, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

// Which pixels of a window have been drawn since it was created, from its damage reports.
class Coverage {
public:
    void resize(int w, int h) {
        w_ = w;
        h_ = h;
        drawn_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
        count_ = 0;
    }
    void add(int x, int y, int w, int h) {
        for (int r = std::max(y, 0); r < std::min(y + h, h_); ++r)
            for (int c = std::max(x, 0); c < std::min(x + w, w_); ++c) {
                auto&& px = drawn_[static_cast<std::size_t>(r) * static_cast<std::size_t>(w_) +
                                   static_cast<std::size_t>(c)];
                if (!px) {
                    px = true;
                    ++count_;
                }
            }
    }
    bool full() const { return w_ > 0 && count_ == static_cast<long>(w_) * h_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<bool> drawn_;
    long count_ = 0;
};

long statusKb(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t len = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, len, key) == 0 && line.size() > len && line[len] == ':')
            return std::strtol(line.c_str() + len + 1, nullptr, 10);
    return -1;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: mapwatch [--title T] [--timeout S] [--hold S] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::string title;
    double timeoutS = 30, holdS = -1;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") break;
        if (i + 1 >= argc) usage();
        if (a == "--title")
            title = argv[++i];
        else if (a == "--timeout")
            timeoutS = std::atof(argv[++i]);
        else if (a == "--hold")
            holdS = std::atof(argv[++i]);
        else
            usage();
    }
    if (i + 1 >= argc) usage();
    char** cmd = argv + i + 1;

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "mapwatch: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "mapwatch: the display has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("mapwatch: fork");
        return 2;
    }
    if (pid == 0) {
        execvp(cmd[0], cmd);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    // Each new top-level is watched for its damage from the start: the first frame may come before
    // the map is seen here.
    struct Tracked {
        Window w;
        Damage damage;
        Coverage drawn;
    };
    std::vector<Tracked> tracked;
    const auto deadline =
        t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
    const auto msSince = [t0] {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    double mapMs = -1, frameMs = -1;
    Window mapped = None;
    while (mapMs < 0 || frameMs < 0) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                const Window w = ev.xcreatewindow.window;
                XSelectInput(dpy, w, StructureNotifyMask | PropertyChangeMask);
                Tracked t{w, XDamageCreate(dpy, w, XDamageReportRawRectangles), {}};
                t.drawn.resize(ev.xcreatewindow.width, ev.xcreatewindow.height);
                tracked.push_back(std::move(t));
            } else if (ev.type == DestroyNotify) {
                tracked.erase(
                    std::remove_if(tracked.begin(), tracked.end(),
                                   [&](const Tracked& t) { return t.w == ev.xdestroywindow.window; }),
                    tracked.end());
            } else if (ev.type == ConfigureNotify) {
                for (Tracked& t : tracked)
                    if (t.w == ev.xconfigure.window && mapped != t.w)
                        t.drawn.resize(ev.xconfigure.width, ev.xconfigure.height);
            } else if (ev.type == damageEvent + XDamageNotify) {
                const auto& dn = reinterpret_cast<const XDamageNotifyEvent&>(ev);
                for (Tracked& t : tracked)
                    if (t.w == dn.drawable) {
                        t.drawn.add(dn.area.x, dn.area.y, dn.area.width, dn.area.height);
                        if (t.w == mapped && frameMs < 0 && t.drawn.full()) frameMs = msSince();
                    }
            }
        }
        if (mapMs < 0)
            for (Tracked& t : tracked)
                if ((title.empty() || windowTitle(dpy, t.w) == title) && viewable(dpy, t.w)) {
                    mapMs = msSince();
                    mapped = t.w;
                    if (t.drawn.full()) frameMs = mapMs;
                    break;
                }
        if (mapMs >= 0 && frameMs >= 0) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "mapwatch: %s ended before its window was mapped\n", cmd[0]);
            return 1;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            std::fprintf(stderr, "mapwatch: no window '%s' within %.0f s\n", title.c_str(), timeoutS);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, 50); // wakes at once on an event; the timeout only notices a dead child
    }

    std::printf("map_ms=%.2f frame_ms=%.2f pid=%d", mapMs, frameMs, static_cast<int>(pid));
    // The start on the monotonic clock, which the marks of bench/startup/steps.py are read against.
    std::printf(" t0=%.3f", std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count());
    if (holdS >= 0) {
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::duration<double>(holdS));
        std::printf(" hwm_kb=%ld rss_kb=%ld", statusKb(pid, "VmHWM"), statusKb(pid, "VmRSS"));
        // SIGKILL: the measurement is taken, and a program whose audio library catches SIGTERM would
        // otherwise keep running.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::printf("\n");
    XCloseDisplay(dpy);
    return 0;
}
