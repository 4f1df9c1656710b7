/*
 * Draws uniform integers from a seeded generator and derives a seed from two clocks.
 */
#include "Random.h"

#include <chrono>

namespace parzella {

std::uint64_t SeededRandom::clockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(wall) << 17);
}

int SeededRandom::below(int n) {
    // Both bounds are inclusive, hence n - 1; n = 1 always gives 0.
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(engine_);
}

} // namespace parzella
