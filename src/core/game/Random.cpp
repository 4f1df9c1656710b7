#include "Random.h"

#include <chrono>

namespace parzella {

std::uint64_t SeededRandom::clockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(wall) << 17);
}

SeededRandom::SeededRandom(RandomState at) : seed_(at.seed), drawn_(at.drawn), engine_(at.seed) {
    engine_.discard(at.drawn);
}

int SeededRandom::below(int n) {
    return static_cast<int>(drawBelow(static_cast<std::uint32_t>(n), [this] {
        ++drawn_;
        return static_cast<std::uint32_t>(engine_());
    }));
}

} // namespace parzella
