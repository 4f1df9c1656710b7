// Starts a program and reports how long it takes until its window, found by title, is mapped and
// viewable on the X display; optionally waits a while longer and reports the process's memory.
//
//   mapwatch [--title T] [--timeout S] [--hold S] -- PROGRAM [ARGS...]
//
// Prints one line: map_ms=<ms from just before exec to viewable> pid=<pid> [hwm_kb=<VmHWM> rss_kb=<VmRSS>]
// With --hold the program is killed (SIGKILL) after the memory is read.
// The window is watched through X events (CreateNotify on the root, then MapNotify and property changes
// on each new top-level), not by polling, so the figure is accurate to the event delivery time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

    std::vector<Window> tracked;
    const auto deadline =
        t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
    double mapMs = -1;
    while (mapMs < 0) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                const Window w = ev.xcreatewindow.window;
                XSelectInput(dpy, w, StructureNotifyMask | PropertyChangeMask);
                tracked.push_back(w);
            } else if (ev.type == DestroyNotify) {
                tracked.erase(std::remove(tracked.begin(), tracked.end(), ev.xdestroywindow.window),
                              tracked.end());
            }
        }
        for (Window w : tracked)
            if ((title.empty() || windowTitle(dpy, w) == title) && viewable(dpy, w)) {
                mapMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                break;
            }
        if (mapMs >= 0) break;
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

    std::printf("map_ms=%.2f pid=%d", mapMs, static_cast<int>(pid));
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
