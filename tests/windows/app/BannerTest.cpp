// The banner's pass: where its line stands at each step.
#include "windows/app/ScrollText.h"

#include <gtest/gtest.h>

namespace parzella::win {
namespace {

TEST(Banner, APassRunsFromJustBeyondTheRightEdgeToJustBeyondTheLeft) {
    const int text = 700, inner = 520;
    EXPECT_EQ(ScrollText::textLeft(0, text, inner), inner);
    EXPECT_EQ(ScrollText::textLeft(ScrollText::Steps, text, inner), -text);
    // Halfway: (700 + 520) x 0.5 - 700.
    EXPECT_EQ(ScrollText::textLeft(750, text, inner), -90);
}

TEST(Banner, EachStepIsTakenToTheNearestPixel) {
    // (7 + 13) x (1 - 1/1500) = 19.987 -> 20; step 37 gives 19.507 -> 20, step 38 19.493 -> 19.
    EXPECT_EQ(ScrollText::textLeft(1, 7, 13), 20 - 7);
    EXPECT_EQ(ScrollText::textLeft(37, 7, 13), 20 - 7);
    EXPECT_EQ(ScrollText::textLeft(38, 7, 13), 19 - 7);
    EXPECT_EQ(ScrollText::textLeft(1499, 7, 13), 0 - 7);
}

} // namespace
} // namespace parzella::win
