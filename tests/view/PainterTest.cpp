#include "SheetFixture.h"

#include "game/Tongue.h"

using namespace parzella;
using namespace parzella::testing;

namespace {

struct Painting : FieldFixture {};

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xff000000u; }

TEST_F(Painting, FreshGameShowsOpenBoardBackgroundPreviewAndFullBar) {
    painter.boxPaint();
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r)
            ASSERT_TRUE(sameSquare(canvas(), 20 * c, 20 * r + 20, cells, 0, 0)) << "cell " << c << "," << r;
    // Squares around the board show their own background piece.
    for (auto [i, a] : {std::pair{0, 2}, {0, 17}, {25, 3}, {25, 17}, {21, 10}, {23, 16}, {12, 17}, {24, 5}}) {
        const QPoint p = background(i, a);
        EXPECT_TRUE(sameSquare(canvas(), 20 * i, 20 * a, back, p.x(), p.y())) << "square " << i << "," << a;
    }
    // The full bar is (1, 255, 0) from x 20 to 499.
    for (int x = 20; x <= 499; x += 31)
        EXPECT_EQ(at(canvas(), x, 15), qRgb(1, 255, 0)) << x;
    EXPECT_EQ(at(canvas(), 499, 19), qRgb(1, 255, 0));
    // The sunken frame: grey top and left, white bottom and right, corners as the lines leave them.
    EXPECT_EQ(at(canvas(), 19, 9), qRgb(128, 128, 128));
    EXPECT_EQ(at(canvas(), 499, 9), qRgb(128, 128, 128));
    EXPECT_EQ(at(canvas(), 19, 20), qRgb(128, 128, 128));
    EXPECT_EQ(at(canvas(), 20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(at(canvas(), 500, 20), qRgb(255, 255, 255));
    EXPECT_EQ(at(canvas(), 500, 11), qRgb(255, 255, 255));
    // (500, 10) and (500, 9) are end points the lines leave out: background shows there.
    EXPECT_EQ(at(canvas(), 500, 10), back.pixel(background(25, 0).x() + 0, 10) | 0xff000000u);
    EXPECT_EQ(at(canvas(), 500, 9), back.pixel(background(25, 0).x() + 0, 9) | 0xff000000u);
}

TEST_F(Painting, PreviewShowsStonesAsLevelTileAndGapsAsBackgroundWithMarker) {
    // Entry 5: top row ..X, middle row XXX.
    painter.boxPaint();
    const int levelX = 20;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = 460 + 20 * dx, y = 60 + 20 * dy;
            const bool stone = m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
            if (dx == 0 && dy == 0)
                continue; // the marker lies on it
            if (stone) {
                EXPECT_TRUE(sameSquare(canvas(), x, y, cells, levelX, 0)) << dx << "," << dy;
            } else {
                const QPoint p = background(23 + dx, 3 + dy);
                EXPECT_TRUE(sameSquare(canvas(), x, y, back, p.x(), p.y())) << dx << "," << dy;
            }
        }
    // The marker: outline from (460, 60) to (478, 78); the last column and row of the cell are untouched.
    for (int i = 460; i <= 478; ++i) {
        EXPECT_EQ(at(canvas(), i, 60), qRgb(255, 0, 0));
        EXPECT_EQ(at(canvas(), i, 78), qRgb(255, 0, 0));
        EXPECT_EQ(at(canvas(), 460, i - 400), qRgb(255, 0, 0));
        EXPECT_EQ(at(canvas(), 478, i - 400), qRgb(255, 0, 0));
    }
    EXPECT_EQ(at(canvas(), 479, 70), at(cells, levelX + 19, 10));
    EXPECT_EQ(at(canvas(), 470, 79), at(cells, levelX + 10, 19));
    EXPECT_EQ(at(canvas(), 469, 69), at(cells, levelX + 9, 9));
}

TEST_F(Painting, EmptyPieceShowsBackgroundAndNoMarker) {
    m.FPiece = PieceTable[0];
    painter.boxPaint();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p = background(23 + dx, 3 + dy);
            EXPECT_TRUE(sameSquare(canvas(), 460 + 20 * dx, 60 + 20 * dy, back, p.x(), p.y()));
        }
}

TEST_F(Painting, CellsByCodeAndPause) {
    m.FBoard.at(1, 1) = cellCovered;
    m.FBoard.at(20, 15) = cellRemoved;
    m.FBoard.at(7, 8) = cellCovered;
    painter.boxPaint();
    EXPECT_TRUE(sameSquare(canvas(), 20, 40, cells, 20, 0));
    EXPECT_TRUE(sameSquare(canvas(), 140, 180, cells, 20, 0));
    const QPoint hole = background(20, 16);
    EXPECT_TRUE(sameSquare(canvas(), 400, 320, back, hole.x(), hole.y())) << "a lost cell is a hole in the background";
    EXPECT_TRUE(sameSquare(canvas(), 40, 40, cells, 0, 0));

    m.FState = gsPaused;
    painter.boxPaint();
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const QPoint p = background(c, r + 1);
            ASSERT_TRUE(sameSquare(canvas(), 20 * c, 20 * r + 20, back, p.x(), p.y())) << c << "," << r;
        }
    // Preview and bar are painted as usual while paused.
    EXPECT_TRUE(sameSquare(canvas(), 480, 60, cells, 20, 0));
    EXPECT_EQ(at(canvas(), 100, 15), qRgb(1, 255, 0));
}

TEST_F(Painting, LevelTilesTakeTurns) {
    struct Case {
        int level, tile;
    };
    for (auto [level, tile] : {Case{1, 1}, Case{2, 2}, Case{14, 14}, Case{15, 1}, Case{29, 1}, Case{28, 14}}) {
        m.FLevel = level;
        m.FBoard.at(3, 3) = cellCovered;
        painter.PaintCell(3, 3);
        EXPECT_TRUE(sameSquare(canvas(), 60, 80, cells, 20 * tile, 0)) << "level " << level;
    }
}

TEST_F(Painting, BackgroundPatternComesFromItsColumnOfTheSheet) {
    m.FBackIndex = 11;
    m.FBackOffset = 660;
    painter.boxPaint();
    EXPECT_TRUE(sameSquare(canvas(), 0, 60, back, 660, 0));
    EXPECT_TRUE(sameSquare(canvas(), 20 * 25, 20 * 17, back, 660 + 20 * (25 % 3), 20 * (17 % 3)));
}

TEST(TimeBar, ColourAndLengthFollowTheClock) {
    struct Case {
        int left, total;
        QRgb colour;
        int xr;
    };
    const Case cases[] = {
        {1850, 1850, qRgb(1, 255, 0), 500}, {925, 1850, qRgb(255, 254, 0), 260},
        {1, 1850, qRgb(255, 0, 0), 20},     {0, 1850, qRgb(255, 0, 0), 20},
        {192, 255, qRgb(127, 255, 0), 381}, {128, 255, qRgb(255, 255, 0), 260},
        {127, 255, qRgb(255, 254, 0), 259}, {64, 255, qRgb(255, 128, 0), 140},
        {8, 16, qRgb(255, 254, 0), 260},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldPainter::timeBarColour(c.left, c.total), c.colour) << c.left << "/" << c.total;
        EXPECT_EQ(FieldPainter::timeBarRight(c.left, c.total), c.xr) << c.left << "/" << c.total;
    }
}

TEST_F(Painting, TimeBarIsDrawnAnewOnlyWhenItChanges) {
    std::vector<QRect> flushed;
    painter.setFlush([&](const QRect& r) { flushed.push_back(r); });
    painter.boxPaint();
    flushed.clear();
    // 1850 ticks over 480 pixels and 256 colours: a tick often changes neither length nor colour.
    // The bar is pushed exactly when its pixels change.
    painter.PaintTimeBar();
    EXPECT_TRUE(flushed.empty());
    int changes = 0;
    for (int left = 1849; left >= 0; --left) {
        m.FTimeLeft = left;
        const QImage before = canvas().copy(20, 10, 480, 10);
        const std::size_t pushed = flushed.size();
        painter.PaintTimeBar();
        const bool changed = canvas().copy(20, 10, 480, 10) != before;
        ASSERT_EQ(flushed.size() > pushed, changed) << "left " << left;
        changes += changed ? 1 : 0;
    }
    EXPECT_EQ(at(canvas(), 20, 10), qRgb(0, 0, 0));
    EXPECT_GT(changes, 400);
    EXPECT_LT(changes, 1000);
}

TEST_F(Painting, TimeBarSplitsIntoColourAndBlack) {
    painter.boxPaint();
    m.FTimeLeft = 925;
    painter.PaintTimeBar();
    EXPECT_EQ(at(canvas(), 20, 10), qRgb(255, 254, 0));
    EXPECT_EQ(at(canvas(), 259, 19), qRgb(255, 254, 0));
    EXPECT_EQ(at(canvas(), 260, 10), qRgb(0, 0, 0));
    EXPECT_EQ(at(canvas(), 499, 19), qRgb(0, 0, 0));
    m.FTimeLeft = 0;
    painter.PaintTimeBar();
    EXPECT_EQ(at(canvas(), 20, 10), qRgb(0, 0, 0));
    EXPECT_EQ(at(canvas(), 19, 10), qRgb(128, 128, 128)) << "the frame stays";
}

TEST(ScoreLine, KeepsItsBlanksInBothLanguages) {
    Tongue = 1;
    EXPECT_EQ(FieldPainter::scoreText(0, 1), QStringLiteral("  Punkte: 0     Stufe: 1"));
    for (int t : {0, 2, -1}) {
        Tongue = t;
        EXPECT_EQ(FieldPainter::scoreText(1234, 17), QStringLiteral("  Score: 1234     Level: 17")) << t;
    }
    Tongue = 1;
}

TEST_F(Painting, EveryOperationPushesWhatItChanged) {
    std::vector<QRect> flushed;
    painter.setFlush([&](const QRect& r) { flushed.push_back(r); });
    painter.boxPaint();
    painter.PaintCell(2, 3);
    painter.PaintPreview();
    painter.PaintTimeBar(); // the bar as boxPaint left it: nothing new to show
    m.FTimeLeft = 1000;
    painter.PaintTimeBar();
    ASSERT_EQ(flushed.size(), 4u);
    EXPECT_EQ(flushed[0], QRect(0, 0, 520, 360));
    EXPECT_TRUE(flushed[1].contains(QRect(40, 80, 20, 20)));
    EXPECT_TRUE(flushed[2].contains(QRect(440, 40, 60, 60)));
    EXPECT_TRUE(flushed[3].contains(QRect(20, 10, 480, 10)));
}

} // namespace
