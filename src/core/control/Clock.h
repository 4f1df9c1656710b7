#pragma once
#include <cstdint>

namespace parzella::control {

// The reckoning of the game's clock, a tick every 100 ms. Times are milliseconds on the front end's
// monotonic clock; the front end runs a one-shot or repeating timer and asks here how long to set it.
//
// The tick switches the timer off and on around its work. The next tick is then due 100 ms after this
// one was, so the work and a busy machine's lateness do not slow the clock; a late tick is caught up
// by shortening the following waits, never below 50 ms. After a second or more (a level end with its
// sweep and message) the clock starts afresh and nothing is made up. Every other start is a fresh
// interval.
class TickClock {
public:
    static constexpr std::int64_t Step = 100;

    // The timer fired: this tick is the one that was due. A firing a second or more late, or early
    // (a timer left running at its last interval), starts a new reckoning.
    void fired(std::int64_t now);

    // The timer fired in a hidden browser tab, where timers fire about once a second or more seldom.
    // There every tick that fell due since the one this firing stands for is run at once, so the level
    // clock keeps real time as it does for a minimised desktop window, however long the gap; returns
    // how many ticks to run, at least one. The waits set while they run go down to nothing. A firing
    // less than a step late is an ordinary one.
    int firedHidden(std::int64_t now);

    // The timer is switched on; the wait to set it to. `inTick` is true while the tick's own work runs.
    int start(std::int64_t now, bool inTick);

    std::int64_t due() const { return due_; }

private:
    std::int64_t due_ = 0;
    bool catchingUp_ = false;
};

} // namespace parzella::control
