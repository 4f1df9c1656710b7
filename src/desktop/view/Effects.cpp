#include "Effects.h"

#include <chrono>
#include <thread>

namespace parzella {

void Delay(int ms) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const auto span = std::chrono::milliseconds(ms);
    if (ms > 1)
        std::this_thread::sleep_for(span - std::chrono::microseconds(500));
    while (clock::now() - t0 <= span) {
    }
}

} // namespace parzella
