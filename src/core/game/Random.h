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

// A uniform draw below n from 32-bit words of any source, without bias: the word times n is a
// 64-bit number whose high half is the draw; words whose low half falls in the short first stretch
// are thrown away and the next word is taken. The standard library's distributions are not used
// because libstdc++ and libc++ turn the same words into different numbers, and a seed must deal
// the same pieces on every build.
template <class NextWord> std::uint32_t drawBelow(std::uint32_t n, NextWord&& nextWord) {
    std::uint64_t product = std::uint64_t{nextWord()} * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n; // 2^32 mod n
        while (low < threshold) {
            product = std::uint64_t{nextWord()} * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// Where a seeded generator stands: the seed its words come from and how many it has given. That is
// all a kept game needs to deal on as it would have, and it reads the same on every standard library
// (the engines' own stream forms do not).
struct RandomState {
    std::uint32_t seed = 0;
    std::uint64_t drawn = 0;
    bool operator==(const RandomState&) const = default;
};

class SeededRandom : public RandomSource {
public:
    // The generator's words are fixed by the language for a given seed; only the draw on top of
    // them is the game's own, so the sequence is the same with every standard library.
    explicit SeededRandom(std::uint64_t seed)
        : SeededRandom(RandomState{static_cast<std::uint32_t>(seed ^ (seed >> 32)), 0}) {}
    // Seeded, then moved on past the words already drawn: it gives what the generator it was taken
    // from would have given next.
    explicit SeededRandom(RandomState at);
    // A seed that differs from one program start to the next.
    static std::uint64_t clockSeed();
    int below(int n) override;
    RandomState state() const { return {seed_, drawn_}; }

private:
    std::uint32_t seed_;
    std::uint64_t drawn_;
    std::mt19937 engine_;
};

} // namespace parzella
