// The background pattern: a stored number brought into the twelve patterns, and the next in turn.
#include "GameFixture.h"

#include <climits>

namespace parzella::test {
namespace {

class Background : public GameFixture {};

TEST_F(Background, AStoredNumberIsBroughtIntoTheTwelvePatterns) {
    struct Case {
        std::int32_t stored;
        std::int32_t index;
    };
    const Case cases[] = {{0, 0}, {7, 7}, {11, 11}, {12, 0}, {25, 1}, {-1, 11}, {-12, 0}, {-13, 11},
                          {INT32_MAX, 7}, {INT32_MIN, 4}};
    for (const Case& c : cases) {
        game.setBackground(c.stored);
        EXPECT_EQ(game.m.FBackIndex, c.index) << c.stored;
        EXPECT_EQ(game.m.FBackOffset, 60 * c.index) << c.stored;
    }
}

TEST_F(Background, TheNextPatternFollowsAndTheLastWrapsToTheFirst) {
    game.setBackground(10);
    game.nextBackground();
    EXPECT_EQ(game.m.FBackIndex, 11);
    EXPECT_EQ(game.m.FBackOffset, 660);
    game.nextBackground();
    EXPECT_EQ(game.m.FBackIndex, 0);
    EXPECT_EQ(game.m.FBackOffset, 0);
    // Only the model changes: the window draws the new pattern itself.
    EXPECT_TRUE(ui.log.empty());
}

} // namespace
} // namespace parzella::test
