/*
 * One due time carries the beat: a firing checks it, a start moves it on and returns the wait. The
 * timer must report its firing before the tick's work calls start.
 */
#include "Clock.h"

#include <algorithm>

namespace parzella::control {

void TickClock::fired(std::int64_t now) {
    catchingUp_ = false;
    if (now - due_ >= 1000 || due_ - now >= Step) due_ = now;
}

int TickClock::firedHidden(std::int64_t now) {
    if (now - due_ < Step) {
        fired(now);
        return 1;
    }
    catchingUp_ = true;
    // Due at 1000 and fired at 1350: 350 / 100 + 1 = 4 ticks.
    return static_cast<int>((now - due_) / Step + 1);
}

int TickClock::start(std::int64_t now, bool inTick) {
    if (inTick && (catchingUp_ || due_ + Step - now > -1000)) {
        due_ += Step;
        // Due at 1000 and restarted at 1080, the next tick is due at 1100, but the wait is raised
        // from 20 to 50.
        return static_cast<int>(std::clamp<std::int64_t>(due_ - now, catchingUp_ ? 0 : 50, Step));
    }
    catchingUp_ = false;
    due_ = now + Step;
    return static_cast<int>(Step);
}

} // namespace parzella::control
