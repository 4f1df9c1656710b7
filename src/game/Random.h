#pragma once
#include <cstdint>
#include <random>

namespace parzella {

// Uniform draws for dealing pieces; a dependency so tests can seed it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer r with 0 <= r < n; n >= 1.
    virtual int below(int n) = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // A seed that differs from one program start to the next.
    static std::uint64_t clockSeed();
    int below(int n) override;

private:
    std::mt19937_64 engine_;
};

} // namespace parzella
