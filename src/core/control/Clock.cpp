#include "Clock.h"

#include <algorithm>

namespace parzella::control {

void TickClock::fired(std::int64_t now) {
    if (now - due_ >= 1000 || due_ - now >= Step) due_ = now;
}

int TickClock::start(std::int64_t now, bool inTick) {
    if (inTick && due_ + Step - now > -1000) {
        due_ += Step;
        return static_cast<int>(std::clamp<std::int64_t>(due_ - now, 50, Step));
    }
    due_ = now + Step;
    return static_cast<int>(Step);
}

} // namespace parzella::control
