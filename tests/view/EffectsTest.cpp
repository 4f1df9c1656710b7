#include "SheetFixture.h"

#include "view/Effects.h"

#include <chrono>
#include <string>

using namespace parzella;
using namespace parzella::testing;

namespace {

// Records flushes and waits in order, so each frame is seen to reach the screen before its wait.
struct EffectsFixture : FieldFixture {
    std::vector<std::string> steps;
    std::vector<QImage> frames; // the canvas at every wait
    Effects effects{m, painter, [this](int ms) {
                        steps.push_back("wait " + std::to_string(ms));
                        frames.push_back(painter.canvas().copy());
                    }};
    EffectsFixture() {
        painter.setFlush([this](const QRect&) { steps.push_back("flush"); });
    }
    void start() {
        painter.boxPaint();
        steps.clear();
        frames.clear();
    }
    int waits(int ms) const {
        return static_cast<int>(std::count(steps.begin(), steps.end(), "wait " + std::to_string(ms)));
    }
};

TEST_F(EffectsFixture, GrowingSquareSpreadsFromTheCentre) {
    m.FPiece = PieceTable[1];
    start();
    const QImage before = canvas().copy();
    effects.drawPlace(5, 5);
    ASSERT_EQ(frames.size(), 10u);
    // Frame k (n = 9 - k) has copied the centre part of side 20 - 2n at offset n.
    for (int k = 0; k < 10; ++k) {
        const int n = 9 - k;
        const QImage& f = frames[static_cast<std::size_t>(k)];
        EXPECT_TRUE(sameSquare(f, 100 + n, 120 + n, cells, 20 + n, n, 20 - 2 * n)) << "frame n=" << n;
        if (n > 0) {
            EXPECT_EQ(f.pixel(100 + n - 1, 120 + n - 1), before.pixel(100 + n - 1, 120 + n - 1)) << "n=" << n;
        }
    }
}

TEST_F(EffectsFixture, PlaceDrawsTenFramesEachFlushedBeforeItsWait) {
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
            EXPECT_TRUE(sameSquare(canvas(), 20 * (10 + dx), 20 * (8 + dy) + 20, cells, 20, 0));
            const QPoint p = background(23 + dx, 3 + dy);
            EXPECT_TRUE(sameSquare(canvas(), 460 + 20 * dx, 60 + 20 * dy, back, p.x(), p.y()));
        }
    EXPECT_EQ(m.FBoard.at(10, 8), cellFree) << "drawing leaves the board to the game";
}

TEST_F(EffectsFixture, DiscardDissolvesOnlyTheStones) {
    m.FPiece = PieceTable[2]; // centre and the cell left of it
    start();
    const QImage before = canvas().copy();
    effects.drawDiscard();
    EXPECT_EQ(waits(10), 10);
    const QPoint p = background(22, 3);
    EXPECT_TRUE(sameSquare(canvas(), 440, 60, back, p.x(), p.y()));
    EXPECT_TRUE(sameSquare(canvas(), 480, 80, before, 480, 80)) << "a cell without a stone is left as it was";
}

TEST_F(EffectsFixture, RevealGrowsThePieceThenDrawsTheMarker) {
    m.FPiece = PieceTable[0];
    start();
    m.FPiece = PieceTable[3]; // the bar across the middle
    effects.drawReveal();
    EXPECT_EQ(waits(10), 10);
    EXPECT_TRUE(sameSquare(canvas(), 440, 60, cells, 20, 0));
    EXPECT_TRUE(sameSquare(canvas(), 480, 60, cells, 20, 0));
    EXPECT_EQ(canvas().pixel(460, 60) | 0xff000000u, qRgb(255, 0, 0));
    EXPECT_EQ(steps.back(), "flush") << "the marker is pushed after the last wait";
}

TEST_F(EffectsFixture, RevealOfTheEmptyPieceStillWaitsAndDrawsNothing) {
    m.FPiece = PieceTable[0];
    start();
    const QImage before = canvas().copy();
    effects.drawReveal();
    EXPECT_EQ(waits(10), 10);
    EXPECT_EQ(canvas(), before);
}

TEST_F(EffectsFixture, SweepLeavesTheNextBoardOnScreen) {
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
    const QImage& afterSecond = frames[20];
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const QPoint p = background(c, r + 1);
            ASSERT_TRUE(sameSquare(afterSecond, 20 * c, 20 * r + 20, back, p.x(), p.y())) << c << "," << r;
        }
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const std::uint8_t code = board.at(c, r);
            if (code == cellCovered) {
                ASSERT_TRUE(sameSquare(canvas(), 20 * c, 20 * r + 20, cells, 0, 0)) << c << "," << r;
            } else {
                const QPoint p = background(c, r + 1);
                ASSERT_TRUE(sameSquare(canvas(), 20 * c, 20 * r + 20, back, p.x(), p.y())) << c << "," << r;
            }
        }
}

TEST_F(EffectsFixture, SweepOfAFullyCoveredBoardStillRunsEveryWait) {
    m.FBoard.fill(cellCovered);
    start();
    effects.drawSweep();
    EXPECT_EQ(waits(50), 30);
    // After phase 1 nothing has changed: no cell was open.
    EXPECT_EQ(frames[9], frames[0]);
}

TEST(DelayWait, WaitsMoreThanTheGivenMilliseconds) {
    for (int ms : {0, 1, 10, 50}) {
        const auto t0 = std::chrono::steady_clock::now();
        Delay(ms);
        const auto spent = std::chrono::steady_clock::now() - t0;
        EXPECT_GT(spent, std::chrono::milliseconds(ms)) << ms;
    }
}

} // namespace
