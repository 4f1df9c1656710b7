#pragma once
#include <cstdint>

namespace parzella::win {

// Milliseconds and microseconds on the performance counter, a monotonic clock finer than the
// system's tick (which steps by 15.6 ms).
std::int64_t nowMs();
std::int64_t nowUs();

// Waits until more than ms milliseconds have passed, handling no message: no key, click, tick or
// paint slips in between two frames of an effect. Most of the wait sleeps on a high-resolution
// waitable timer where Windows has one (10 1803 on), else on a plain one under the 1 ms timer
// period the game sets while it runs; the last fraction of a millisecond is spun.
void Delay(int ms);

// The system's timer period set to 1 ms for the life of the object: Sleep, the waitable timers and
// SetTimer then keep their nominal lengths instead of stepping by 15.6 ms.
class FineTimerPeriod {
public:
    FineTimerPeriod();
    ~FineTimerPeriod();
    FineTimerPeriod(const FineTimerPeriod&) = delete;
    FineTimerPeriod& operator=(const FineTimerPeriod&) = delete;

private:
    bool set_ = false;
};

} // namespace parzella::win
