// The four animations: what each frame shows, and that every frame is pushed before its wait.
#include "RasterFixture.h"

#include "core/draw/Effects.h"

#include <algorithm>

using namespace parzella;
using namespace parzella::draw;
using namespace parzella::draw::testing;

namespace {

// Records flushes and waits in order, so each frame is seen to reach the screen before its wait.
struct EffectsFixture : FieldFixture {
    std::vector<std::string> steps;
    std::vector<Pixels> frames; // the canvas at every wait
    Effects effects{m, field, [this](int ms) {
                        steps.push_back("wait " + std::to_string(ms));
                        frames.push_back(canvas);
                    }};
    EffectsFixture() {
        field.setFlush([this](const Rect&) { steps.push_back("flush"); });
    }
    void start() {
        field.boxPaint();
        steps.clear();
        frames.clear();
    }
    int waits(int ms) const {
        return static_cast<int>(std::count(steps.begin(), steps.end(), "wait " + std::to_string(ms)));
    }
};
INSTANTIATE_TEST_SUITE_P(Layouts, EffectsFixture, ::testing::ValuesIn(Layouts), layoutName);

TEST_P(EffectsFixture, GrowingSquareSpreadsFromTheCentre) {
    m.FPiece = PieceTable[1];
    start();
    const Pixels before = canvas;
    effects.drawPlace(5, 5);
    ASSERT_EQ(frames.size(), 10u);
    // Frame k (n = 9 - k) has copied the centre part of side 20 - 2n at offset n.
    for (int k = 0; k < 10; ++k) {
        const int n = 9 - k;
        const Pixels& f = frames[static_cast<std::size_t>(k)];
        EXPECT_TRUE(sameSquare(f, 100 + n, 120 + n, cells, 20 + n, n, 20 - 2 * n)) << "frame n=" << n;
        if (n > 0) {
            EXPECT_EQ(f.pixel(100 + n - 1, 120 + n - 1), before.pixel(100 + n - 1, 120 + n - 1)) << "n=" << n;
        }
    }
}

TEST_P(EffectsFixture, PlaceDrawsTenFramesEachFlushedBeforeItsWait) {
    m.FPiece = PieceTable[35];
    start();
    effects.drawPlace(10, 8);
    ASSERT_EQ(steps.size(), 20u);
    for (std::size_t i = 0; i < steps.size(); i += 2) {
        EXPECT_EQ(steps[i], "flush");
        EXPECT_EQ(steps[i + 1], "wait 10");
    }
    // Afterwards: nine level tiles on the board, nine background pieces in the preview.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            EXPECT_TRUE(sameSquare(canvas, 20 * (10 + dx), 20 * (8 + dy) + 20, cells, 20, 0));
            const Point p = background(23 + dx, 3 + dy);
            EXPECT_TRUE(sameSquare(canvas, 460 + 20 * dx, 60 + 20 * dy, back, p.x, p.y));
        }
    EXPECT_EQ(m.FBoard.at(10, 8), cellFree) << "drawing leaves the board to the game";
}

TEST_P(EffectsFixture, DiscardDissolvesOnlyTheStones) {
    m.FPiece = PieceTable[2]; // centre and the cell left of it
    start();
    const Pixels before = canvas;
    effects.drawDiscard();
    EXPECT_EQ(waits(10), 10);
    const Point p = background(22, 3);
    EXPECT_TRUE(sameSquare(canvas, 440, 60, back, p.x, p.y));
    EXPECT_TRUE(sameSquare(canvas, 480, 80, before, 480, 80)) << "a cell without a stone is left as it was";
}

TEST_P(EffectsFixture, RevealGrowsThePieceThenDrawsTheMarker) {
    m.FPiece = PieceTable[0];
    start();
    m.FPiece = PieceTable[3]; // the bar across the middle
    effects.drawReveal();
    EXPECT_EQ(waits(10), 10);
    EXPECT_TRUE(sameSquare(canvas, 440, 60, cells, 20, 0));
    EXPECT_TRUE(sameSquare(canvas, 480, 60, cells, 20, 0));
    EXPECT_EQ(canvas.pixel(460, 60), rgb(255, 0, 0));
    EXPECT_EQ(steps.back(), "flush") << "the marker is pushed after the last wait";
}

TEST_P(EffectsFixture, RevealOfTheEmptyPieceStillWaitsAndDrawsNothing) {
    m.FPiece = PieceTable[0];
    start();
    const Pixels before = canvas;
    effects.drawReveal();
    EXPECT_EQ(waits(10), 10);
    EXPECT_EQ(canvas, before);
}

TEST_P(EffectsFixture, SweepLeavesTheNextBoardOnScreen) {
    // Rows of open, covered and removed cells.
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r)
            m.FBoard.at(c, r) = (c + r) % 3 == 0 ? cellFree : (c + r) % 3 == 1 ? cellCovered : cellRemoved;
    const TBoard board = m.FBoard;
    start();
    effects.drawSweep();
    EXPECT_EQ(waits(50), 30);
    EXPECT_EQ(waits(200), 1);
    EXPECT_EQ(steps[20], "wait 200") << "the pause comes after the ten frames of the first phase";
    EXPECT_EQ(m.FBoard, board) << "the sweep only draws";
    // Frames 0-9 are the first phase, 10 the pause, 11-20 the second: after it the covered cells have
    // gone too and the whole board shows the background, before the third phase brings them back.
    const Pixels& afterSecond = frames[20];
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const Point p = background(c, r + 1);
            ASSERT_TRUE(sameSquare(afterSecond, 20 * c, 20 * r + 20, back, p.x, p.y)) << c << "," << r;
        }
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const std::uint8_t code = board.at(c, r);
            if (code == cellCovered) {
                ASSERT_TRUE(sameSquare(canvas, 20 * c, 20 * r + 20, cells, 0, 0)) << c << "," << r;
            } else {
                const Point p = background(c, r + 1);
                ASSERT_TRUE(sameSquare(canvas, 20 * c, 20 * r + 20, back, p.x, p.y)) << c << "," << r;
            }
        }
    EXPECT_TRUE(canvas.padIntact());
}

TEST_P(EffectsFixture, SweepOfAFullyCoveredBoardStillRunsEveryWait) {
    m.FBoard.fill(cellCovered);
    start();
    effects.drawSweep();
    EXPECT_EQ(waits(50), 30);
    // After phase 1 nothing has changed: no cell was open.
    EXPECT_EQ(frames[9], frames[0]);
}

} // namespace
