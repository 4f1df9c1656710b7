// The opening effect's 40 outlines, from the pointer to the window.
#include "windows/app/Explode.h"

#include <gtest/gtest.h>

namespace parzella::win {
namespace {

TEST(Explode, OutlinesGrowFromThePointerToTheWindowInFortySteps) {
    const draw::Rect window{252, 161, 526, 435};
    const auto outlines = explodeOutlines({1000, 700}, window);
    ASSERT_EQ(outlines.size(), 40u);
    EXPECT_EQ(outlines.back(), window);
    // Step 1: 1000 + (252 - 1000) / 40 = 981.3 -> 981; 700 + (161 - 700) / 40 = 686.525 -> 687;
    // 526 / 40 = 13.15 -> 13; 435 / 40 = 10.875 -> 11.
    EXPECT_EQ(outlines.front(), (draw::Rect{981, 687, 13, 11}));
    // Step 20, halfway: the way down is -269.5, rounded away from zero to -270; the height 217.5
    // to 218.
    EXPECT_EQ(outlines[19], (draw::Rect{626, 430, 263, 218}));
    for (std::size_t k = 1; k < outlines.size(); ++k) {
        EXPECT_GE(outlines[k].w, outlines[k - 1].w);
        EXPECT_GE(outlines[k].h, outlines[k - 1].h);
    }
}

TEST(Explode, APointerInsideTheWindowOrLeftOfItRoundsTheSameWay) {
    // Negative differences: -3 x 20 / 40 = -1.5 -> -2, away from zero as 1.5 goes to 2.
    const auto outlines = explodeOutlines({103, 103}, {100, 100, 6, 6});
    EXPECT_EQ(outlines[19], (draw::Rect{101, 101, 3, 3}));
    EXPECT_EQ(outlines.back(), (draw::Rect{100, 100, 6, 6}));
}

} // namespace
} // namespace parzella::win
