// Measures the pace of the game's clock from the screen: it watches the time bar of the main window
// and notes the moment each change of the bar's length or colour appears. The game draws the bar
// from the ticks left (right end 480 * left / total + 20, colour from 255 * left / total), so each
// change marks the exact tick at which the new state begins; ticks over seconds between the first
// and the last change seen is the clock's pace.
//
//   clockpace WINDOW_ID SECONDS [TOTAL_TICKS]
//
// Prints "ticks=N seconds=S pace=P changes=C" (P in ticks per second). Exit 1 when the bar did not
// move or the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct BarState {
    int right = 0;
    std::uint32_t colour = 0;
    bool operator==(const BarState&) const = default;
};

BarState expected(std::int64_t left, std::int64_t total) {
    const int right = static_cast<int>(480 * left / total + 20);
    const std::int64_t f = left * 255 / total;
    const std::uint32_t colour = f >= 128 ? ((static_cast<std::uint32_t>(511 - 2 * f) << 16) | (255u << 8))
                                          : ((255u << 16) | (static_cast<std::uint32_t>(2 * f) << 8));
    return {right, colour};
}

bool readBar(Display* dpy, Window win, BarState& out) {
    // The bar lies on the paint box (31 pixels below the client's top) from x 20 to 500, y 10 to 20.
    XImage* img = XGetImage(dpy, win, 20, 31 + 15, 480, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    auto rgb = [&](int x) {
        const unsigned long p = XGetPixel(img, x, 0);
        const auto r = static_cast<std::uint32_t>((p & img->red_mask) >> 16) & 0xff;
        const auto g = static_cast<std::uint32_t>((p & img->green_mask) >> 8) & 0xff;
        const auto b = static_cast<std::uint32_t>(p & img->blue_mask) & 0xff;
        return (r << 16) | (g << 8) | b;
    };
    int right = 500;
    for (int x = 0; x < 480; ++x) {
        if (rgb(x) == 0) {
            right = 20 + x;
            break;
        }
    }
    out = {right, right > 20 ? rgb(0) : 0u};
    XDestroyImage(img);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: clockpace WINDOW_ID SECONDS [TOTAL_TICKS]\n");
        return 2;
    }
    const Window win = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    const std::int64_t total = argc > 3 ? std::atoll(argv[3]) : 1850;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "clockpace: no display\n");
        return 1;
    }
    // The bar's state after each elapsed tick. Length and colour only ever shrink, so scanning on
    // from the last state seen finds the tick at which a new state begins.
    std::vector<BarState> byTick;
    for (std::int64_t t = 0; t <= total; ++t)
        byTick.push_back(expected(total - t, total));
    auto firstTickOf = [&](const BarState& s, std::int64_t from) -> std::int64_t {
        for (std::int64_t t = from; t <= total; ++t)
            if (byTick[static_cast<std::size_t>(t)] == s) return t;
        return -1;
    };

    using Clock = std::chrono::steady_clock;
    BarState last{};
    if (!readBar(dpy, win, last)) {
        std::fprintf(stderr, "clockpace: cannot read the window\n");
        return 1;
    }
    std::int64_t firstTick = -1, lastTick = -1, searchFrom = 0;
    Clock::time_point firstAt, lastAt;
    int changes = 0;
    const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds + 30);
    while (Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        BarState now;
        if (!readBar(dpy, win, now)) break;
        if (now == last) continue;
        const auto at = Clock::now();
        last = now;
        const std::int64_t tick = firstTickOf(now, searchFrom);
        if (tick < 0) continue; // a state the clock does not draw (a paint in progress, a dialog)
        searchFrom = tick;
        ++changes;
        if (firstTick < 0) {
            firstTick = tick;
            firstAt = at;
            continue;
        }
        lastTick = tick;
        lastAt = at;
        if (std::chrono::duration<double>(at - firstAt).count() >= seconds) break;
    }
    XCloseDisplay(dpy);
    if (firstTick < 0 || lastTick <= firstTick) {
        std::fprintf(stderr, "clockpace: the time bar did not move\n");
        return 1;
    }
    const double s = std::chrono::duration<double>(lastAt - firstAt).count();
    std::printf("ticks=%lld seconds=%.4f pace=%.5f changes=%d\n",
                static_cast<long long>(lastTick - firstTick), s,
                static_cast<double>(lastTick - firstTick) / s, changes);
    return 0;
}
