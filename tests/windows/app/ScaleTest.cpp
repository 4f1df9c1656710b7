// The window on dense screens: its whole-number scale, and a press on the field mapped back to the
// cell under it, up to the cell's last device pixel.
#include "windows/app/Scale.h"

#include <gtest/gtest.h>

namespace parzella::win {
namespace {

TEST(Scale, ScreensTakeTheNearestWholeScaleNeverBelowOne) {
    const struct {
        unsigned dpi;
        int scale;
    } cases[] = {{0, 1},   {72, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2},
                 {168, 2}, {192, 2}, {239, 2}, {240, 3}, {288, 3}, {384, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(layoutScale(c.dpi), c.scale) << c.dpi << " DPI";
}

TEST(Scale, TheWindowShrinksToAScaleThatFitsTheScreen) {
    // The window: 520 x 406 layout pixels in a frame of 6 x 29 device pixels.
    const struct {
        int wanted, workWidth, workHeight, scale;
    } cases[] = {
        {2, 1920, 1032, 2},                   // 150 % on a full HD screen: 1046 x 841 fits
        {2, 1046, 841, 2},                    // exactly
        {2, 1045, 841, 1},                    // a pixel too narrow
        {2, 1046, 840, 1},                    // a pixel too low
        {2, 1280, 760, 1},                    // 150 % on a small laptop
        {3, 1600, 900, 2},                    // 3 does not fit, 2 does
        {1, 800, 600, 1},   {2, 300, 200, 1}, // nothing fits: the whole game at 1 all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittingScale(c.wanted, 520, 406, 6, 29, c.workWidth, c.workHeight), c.scale)
            << "scale " << c.wanted << " on " << c.workWidth << " x " << c.workHeight;
}

TEST(Scale, LayoutPixelsFloorAlsoLeftOfTheOrigin) {
    EXPECT_EQ(layoutPixel(0, 2), 0);
    EXPECT_EQ(layoutPixel(1, 2), 0);
    EXPECT_EQ(layoutPixel(2, 2), 1);
    EXPECT_EQ(layoutPixel(-1, 2), -1);
    EXPECT_EQ(layoutPixel(-2, 2), -1);
    EXPECT_EQ(layoutPixel(-3, 2), -2);
    EXPECT_EQ(layoutPixel(-1, 1), -1);
}

struct PressCase {
    unsigned dpi;
    int x, y; // device pixels of the field
    control::Cell cell;
};

TEST(Scale, APressLandsOnTheCellUnderItAtEveryDensity) {
    // Cell (c, r) covers field pixels x 20c .. 20c + 19, y 20r + 20 .. 20r + 39; at scale k each of
    // those is k device pixels wide, the last one ending at device pixel k(20c + 20) - 1.
    const PressCase cases[] = {
        // 96 DPI, scale 1.
        {96, 20, 40, {1, 1}},
        {96, 39, 59, {1, 1}},
        {96, 40, 60, {2, 2}},
        {96, 419, 339, {20, 15}},
        {96, 420, 340, {21, 16}}, // just off the board: the game refuses it
        {96, 19, 39, {0, 0}},
        // 144 DPI, scale 2: the first and the last device pixel of cells.
        {144, 40, 80, {1, 1}},
        {144, 79, 119, {1, 1}},
        {144, 80, 120, {2, 2}},
        {144, 2 * 220 - 1, 2 * 180 - 1, {10, 7}},
        {144, 2 * 220, 2 * 180, {11, 8}},
        {144, 839, 679, {20, 15}},
        {144, 840, 680, {21, 16}},
        {144, 39, 79, {0, 0}},
        // 192 DPI, scale 2 as well.
        {192, 79, 119, {1, 1}},
        {192, 839, 679, {20, 15}},
    };
    for (const PressCase& c : cases)
        EXPECT_EQ(pressCell(c.x, c.y, layoutScale(c.dpi)), c.cell)
            << c.dpi << " DPI, device pixel " << c.x << "," << c.y;
}

TEST(Scale, ARepaintedDeviceAreaCoversEveryLayoutPixelItTouches) {
    EXPECT_EQ(layoutRect({0, 0, 1040, 720}, 2), (draw::Rect{0, 0, 520, 360}));
    // Odd edges: a device rectangle from 3 to 6 touches layout pixels 1, 2 and 3.
    EXPECT_EQ(layoutRect({3, 3, 4, 1}, 2), (draw::Rect{1, 1, 3, 1}));
    EXPECT_EQ(layoutRect({5, 7, 1, 1}, 3), (draw::Rect{1, 2, 1, 1}));
    EXPECT_EQ(layoutRect({5, 7, 0, 4}, 3).w, 0);
}

} // namespace
} // namespace parzella::win
