// The game's own uniform draw: unbiased, and the same numbers for a seed with every standard library.
// This suite also runs in the libc++ build of the core tests (tests/libcxx).
#include "core/game/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace parzella::test {
namespace {

struct ScriptedDraw {
    std::uint32_t n;
    std::vector<std::uint32_t> words;
    std::uint32_t expected;
    std::size_t wordsTaken;
    const char* why;
};

void PrintTo(const ScriptedDraw& c, std::ostream* os) {
    *os << c.why;
}

class DrawBelow : public ::testing::TestWithParam<ScriptedDraw> {};

TEST_P(DrawBelow, TakesTheHighHalfAndThrowsAwayTheShortStretch) {
    const ScriptedDraw& c = GetParam();
    std::size_t taken = 0;
    const std::uint32_t r = drawBelow(c.n, [&] {
        if (taken >= c.words.size()) ADD_FAILURE() << "asked for more words than scripted";
        return taken < c.words.size() ? c.words[taken++] : 0u;
    });
    EXPECT_EQ(r, c.expected) << c.why;
    EXPECT_EQ(taken, c.wordsTaken) << c.why;
}

// For n = 35 the first 2^32 mod 35 = 11 low halves are thrown away: then every result stands for
// exactly floor(2^32 / 35) words.
INSTANTIATE_TEST_SUITE_P(
    Words, DrawBelow,
    ::testing::Values(
        ScriptedDraw{35, {0x80000000u}, 17, 1, "half way up the words is half way up the range"},
        ScriptedDraw{35, {0xFFFFFFFFu}, 34, 1, "the highest word gives the highest number"},
        ScriptedDraw{35, {0u, 0xFFFFFFFFu}, 34, 2, "word 0 falls in the short stretch and is redrawn"},
        ScriptedDraw{35, {0x6DB6DB6Eu, 0x80000000u}, 17, 2, "low half 10, the stretch's last, is redrawn"},
        ScriptedDraw{35, {0xF8AF8AF9u}, 34, 1, "low half 11, just past the stretch, is kept"},
        ScriptedDraw{35, {5u}, 0, 1, "low half 175 is below n but past the stretch: kept"},
        ScriptedDraw{1, {0u}, 0, 1, "a range of one has no stretch to throw away"},
        ScriptedDraw{0x7FFFFFFFu, {0u, 0xFFFFFFFFu}, 0x7FFFFFFEu, 2,
                     "the widest range an int allows: word 0 is redrawn there too"}));

// A seed deals the same numbers on every build; these were drawn on libstdc++ and on libc++.
TEST(SeededRandom, ASeedGivesTheSameNumbersWithEveryStandardLibrary) {
    struct Case {
        int n;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {35, {32, 31, 11, 4, 6, 1, 7, 28}},
        {30, {27, 26, 9, 3, 5, 1, 6, 24}},
        {9, {8, 8, 2, 1, 1, 0, 1, 7}},
    };
    for (const Case& c : cases) {
        SeededRandom random(12345);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(random.below(c.n));
        EXPECT_EQ(drawn, c.expected) << "seed 12345, below(" << c.n << ")";
    }
}

} // namespace
} // namespace parzella::test
