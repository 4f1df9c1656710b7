#include "Delay.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace parzella::win {

namespace {

std::int64_t counterFrequency() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
}

std::int64_t counter() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}

// One timer for all waits, made at the first; the game waits on one thread only.
HANDLE waitTimer() {
    static const HANDLE timer = [] {
        HANDLE t =
            CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!t) t = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        return t;
    }();
    return timer;
}

} // namespace

std::int64_t nowUs() {
    static const std::int64_t frequency = counterFrequency();
    const std::int64_t c = counter();
    return c / frequency * 1000000 + c % frequency * 1000000 / frequency;
}

std::int64_t nowMs() {
    return nowUs() / 1000;
}

void Delay(int ms) {
    const std::int64_t t0 = nowUs();
    const std::int64_t span = std::int64_t{ms} * 1000;
    // Sleep to a millisecond before the end, then spin: a timer may wake late, never early enough
    // to matter, and the spin makes the end exact.
    if (ms > 1) {
        if (HANDLE timer = waitTimer()) {
            LARGE_INTEGER due;
            due.QuadPart = -(span - 1000) * 10; // relative, in 100 ns
            // Waited for as a message wait that wakes on no message and so handles none: Wine puts
            // the window's drawing on the screen only before such a wait, and on Windows it is the
            // same wait on the timer.
            if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE))
                MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, 0, 0);
        } else {
            Sleep(static_cast<DWORD>(ms - 1));
        }
    }
    while (nowUs() - t0 <= span)
        YieldProcessor();
}

FineTimerPeriod::FineTimerPeriod() : set_(timeBeginPeriod(1) == TIMERR_NOERROR) {}

FineTimerPeriod::~FineTimerPeriod() {
    if (set_) timeEndPeriod(1);
}

} // namespace parzella::win
