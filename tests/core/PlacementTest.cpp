// Where a dialog opens over the main window, and how it is kept on the screen's work area.
#include "core/control/Placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace parzella::control {

// Stands outside the unnamed namespace because argument-dependent lookup, by which GoogleTest
// finds it, does not look in there for a type declared outside.
void PrintTo(const ScreenPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// ---- over the main window ----

struct OverCase {
    // Shown through PrintTo only. This table passes no name generator, so the tests are numbered
    // and the text may hold spaces and colons.
    const char* what;
    int left, top, width, height, clientHeight;
    int dlgWidth, dlgHeight;
    ScreenPoint expected;
};

void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.what;
}

class PlacementOver : public ::testing::TestWithParam<OverCase> {};

// Across, the result is left + (width - dlgWidth) / 2. Down, it is top + height - (clientHeight +
// dlgHeight) / 2. Integer division truncates toward zero, so the order of adding and halving
// changes the result by a pixel.
TEST_P(PlacementOver, CentresAcrossAndHalvesTheSumTruncatingTowardZero) {
    const OverCase& c = GetParam();
    // All seven arguments are plain ints, so a swapped pair still compiles; only the expected
    // points would show it.
    EXPECT_EQ(placementOver(c.left, c.top, c.width, c.height, c.clientHeight, c.dlgWidth, c.dlgHeight),
              c.expected);
}

// Odd differences show the truncation; the second halving halves the sum, not each term.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementOver,
    ::testing::Values(
        // (526 - 267) / 2 = 129; 50 + 437 - (406 + 129) / 2 = 220.
        OverCase{"even", 100, 50, 526, 437, 406, 267, 129, {229, 220}},
        OverCase{"odd sum truncates once", 0, 0, 527, 438, 407, 266, 129, {130, 170}},
        // Halving each term would give 237.
        OverCase{"halves the sum", 100, 50, 528, 455, 405, 267, 133, {230, 236}},
        // (100 - 103) / 2 = -1 and (200 - 261) / 2 = -30, not -2 and -31.
        OverCase{"wider than the window truncates toward zero", 10, 10, 100, 100, 80, 103, 50, {9, 45}},
        OverCase{"much wider", 0, 0, 200, 300, 250, 261, 103, {-30, 124}},
        OverCase{"negative position", -300, -20, 526, 437, 406, 391, 499, {-233, -35}},
        // 0 + 10 - (1 + 10) / 2 = 5, and with a negative sum -(-3) / 2 -> 1.
        OverCase{"odd height sum", 0, 0, 0, 10, 1, 0, 10, {0, 5}},
        OverCase{"negative height sum", 0, 0, 0, 0, -13, 0, 10, {0, 1}}));

// ---- kept on the work area ----

struct KeptCase {
    const char* what;
    ScreenPoint at;
    int w, h;
    // Left, top, width and height, not the right and bottom edges: {0, 32, 1024, 736} ends at 1024
    // across and at 768 down.
    ScreenRect workArea;
    ScreenPoint expected;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.what;
}

class KeptOnWorkArea : public ::testing::TestWithParam<KeptCase> {};

// A dialog 300 high at 600 would end at 900, past the bottom at 768, so it moves up to 768 - 300 =
// 468. Its other coordinate fits and stays as it is.
TEST_P(KeptOnWorkArea, MovesOnlyWhatWouldLeaveItAndOnlyAsFarAsNeeded) {
    const KeptCase& c = GetParam();
    EXPECT_EQ(keptOnWorkArea(c.at, c.w, c.h, c.workArea), c.expected);
}

// A screen of 1024 x 768 with a panel of 32 pixels along its top, and one of 1280 x 1024 left of it
// whose taskbar of 40 takes its bottom.
constexpr ScreenRect Panelled{0, 32, 1024, 736};
// Lies wholly at negative x: its right edge is -1280 + 1280 = 0 and its bottom -100 + 984 = 884.
// Limits taken from 0 or from the size alone would fail here.
constexpr ScreenRect LeftScreen{-1280, -100, 1280, 984};

// When the dialog is larger than the area, the top and left edges win: 800 high would need a top
// of 768 - 800 = -32 to end at the bottom, but the expected top is 32. Flush with an edge counts
// as inside, while 469 is one pixel too far and returns to 468. On the left screen a dialog at
// -200 and 400 wide would cross into the first, so it goes back to 0 - 400 = -400.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnWorkArea,
    ::testing::Values(
        KeptCase{"fits: unchanged", {300, 200}, 400, 300, Panelled, {300, 200}},
        KeptCase{"flush with every edge: unchanged", {0, 32}, 1024, 736, Panelled, {0, 32}},
        KeptCase{"flush with the bottom right: unchanged", {624, 468}, 400, 300, Panelled, {624, 468}},
        KeptCase{"off the bottom: up to it", {300, 600}, 400, 300, Panelled, {300, 468}},
        KeptCase{"one pixel off the bottom", {300, 469}, 400, 300, Panelled, {300, 468}},
        KeptCase{"off the right: left to it", {700, 200}, 400, 300, Panelled, {624, 200}},
        KeptCase{"off the left: right to it", {-150, 200}, 400, 300, Panelled, {0, 200}},
        KeptCase{"under the top panel: down below it", {300, 10}, 400, 300, Panelled, {300, 32}},
        KeptCase{"off the top: down to the panel", {300, -90}, 400, 300, Panelled, {300, 32}},
        KeptCase{"off the bottom right corner", {900, 700}, 400, 300, Panelled, {624, 468}},
        KeptCase{"off the top left corner", {-5, -5}, 400, 300, Panelled, {0, 32}},
        KeptCase{"taller than the work area: top on it", {300, 600}, 400, 800, Panelled, {300, 32}},
        KeptCase{"taller, already over all of it: top on it", {300, 0}, 400, 800, Panelled, {300, 32}},
        KeptCase{"wider than the work area: left on it", {-100, 200}, 1100, 300, Panelled, {0, 200}},
        KeptCase{"wider, off the right: left on it", {500, 200}, 1100, 300, Panelled, {0, 200}},
        KeptCase{"larger both ways", {400, 400}, 1100, 800, Panelled, {0, 32}},
        KeptCase{"second screen: fits there, unchanged", {-900, 300}, 400, 300, LeftScreen, {-900, 300}},
        KeptCase{"second screen: off its bottom", {-900, 700}, 400, 300, LeftScreen, {-900, 584}},
        KeptCase{
            "second screen: over into the first, back left", {-200, 300}, 400, 300, LeftScreen, {-400, 300}},
        KeptCase{"second screen: off its top and left", {-1400, -200}, 400, 300, LeftScreen, {-1280, -100}},
        KeptCase{"second screen: larger than it", {-1000, 0}, 1400, 1000, LeftScreen, {-1280, -100}}));

} // namespace
} // namespace parzella::control
