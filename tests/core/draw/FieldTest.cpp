// The full repaint and the single paint operations of the playing field, in both pixel layouts.
#include "RasterFixture.h"

#include <array>

using namespace parzella;
using namespace parzella::draw;
using namespace parzella::draw::testing;

namespace {

struct Painting : FieldFixture {};
INSTANTIATE_TEST_SUITE_P(Layouts, Painting, ::testing::ValuesIn(Layouts), layoutName);

TEST_P(Painting, FreshGameShowsOpenBoardBackgroundPreviewAndFullBar) {
    field.boxPaint();
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r)
            ASSERT_TRUE(sameSquare(canvas, 20 * c, 20 * r + 20, cells, 0, 0)) << "cell " << c << "," << r;
    // Squares around the board show their own background piece.
    for (auto [i, a] : {std::pair{0, 2}, {0, 17}, {25, 3}, {25, 17}, {21, 10}, {23, 16}, {12, 17}, {24, 5}}) {
        const Point p = background(i, a);
        EXPECT_TRUE(sameSquare(canvas, 20 * i, 20 * a, back, p.x, p.y)) << "square " << i << "," << a;
    }
    // The full bar is (1, 255, 0) from x 20 to 499.
    for (int x = 20; x <= 499; x += 31)
        EXPECT_EQ(canvas.pixel(x, 15), rgb(1, 255, 0)) << x;
    EXPECT_EQ(canvas.pixel(499, 19), rgb(1, 255, 0));
    // The sunken frame: grey top and left, white bottom and right, corners as the lines leave them.
    EXPECT_EQ(canvas.pixel(19, 9), rgb(128, 128, 128));
    EXPECT_EQ(canvas.pixel(499, 9), rgb(128, 128, 128));
    EXPECT_EQ(canvas.pixel(19, 20), rgb(128, 128, 128));
    EXPECT_EQ(canvas.pixel(20, 20), rgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(500, 20), rgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(500, 11), rgb(255, 255, 255));
    // (500, 10) and (500, 9) are end points the lines leave out: background shows there.
    EXPECT_EQ(canvas.pixel(500, 10), back.pixel(background(25, 0).x, 10));
    EXPECT_EQ(canvas.pixel(500, 9), back.pixel(background(25, 0).x, 9));
    EXPECT_TRUE(canvas.padIntact()) << "nothing is drawn past the end of a row";
}

// What reaches the screen's memory: a browser canvas takes R, G, B, A, the desktop's word B, G, R, A.
TEST_P(Painting, ColoursLandInTheLayoutsByteOrder) {
    field.boxPaint();
    using Bytes = std::array<std::uint8_t, 4>;
    const Bytes bar = GetParam().order == PixelOrder::RGBA ? Bytes{1, 255, 0, 255} : Bytes{0, 255, 1, 255};
    const Bytes marker = GetParam().order == PixelOrder::RGBA ? Bytes{255, 0, 0, 255} : Bytes{0, 0, 255, 255};
    const Bytes sheet = GetParam().order == PixelOrder::RGBA ? Bytes{5, 6, 200, 255} : Bytes{200, 6, 5, 255};
    auto bytes = [&](int x, int y) {
        const std::uint8_t* b = canvas.bytesAt(x, y);
        return Bytes{b[0], b[1], b[2], b[3]};
    };
    EXPECT_EQ(bytes(100, 15), bar);
    EXPECT_EQ(bytes(460, 60), marker);
    EXPECT_EQ(bytes(45, 46), sheet) << "an open cell's pixel (5, 6) of the cells sheet";
}

TEST_P(Painting, PreviewShowsStonesAsLevelTileAndGapsAsBackgroundWithMarker) {
    // Entry 5: top row ..X, middle row XXX.
    field.boxPaint();
    const int levelX = 20;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = 460 + 20 * dx, y = 60 + 20 * dy;
            const bool stone = m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
            if (dx == 0 && dy == 0)
                continue; // the marker lies on it
            if (stone) {
                EXPECT_TRUE(sameSquare(canvas, x, y, cells, levelX, 0)) << dx << "," << dy;
            } else {
                const Point p = background(23 + dx, 3 + dy);
                EXPECT_TRUE(sameSquare(canvas, x, y, back, p.x, p.y)) << dx << "," << dy;
            }
        }
    // The marker: outline from (460, 60) to (478, 78); the last column and row of the cell are untouched.
    for (int i = 460; i <= 478; ++i) {
        EXPECT_EQ(canvas.pixel(i, 60), rgb(255, 0, 0));
        EXPECT_EQ(canvas.pixel(i, 78), rgb(255, 0, 0));
        EXPECT_EQ(canvas.pixel(460, i - 400), rgb(255, 0, 0));
        EXPECT_EQ(canvas.pixel(478, i - 400), rgb(255, 0, 0));
    }
    EXPECT_EQ(canvas.pixel(479, 70), cells.pixel(levelX + 19, 10));
    EXPECT_EQ(canvas.pixel(470, 79), cells.pixel(levelX + 10, 19));
    EXPECT_EQ(canvas.pixel(469, 69), cells.pixel(levelX + 9, 9));
}

TEST_P(Painting, EmptyPieceShowsBackgroundAndNoMarker) {
    m.FPiece = PieceTable[0];
    field.boxPaint();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Point p = background(23 + dx, 3 + dy);
            EXPECT_TRUE(sameSquare(canvas, 460 + 20 * dx, 60 + 20 * dy, back, p.x, p.y));
        }
}

TEST_P(Painting, CellsByCodeAndPause) {
    m.FBoard.at(1, 1) = cellCovered;
    m.FBoard.at(20, 15) = cellRemoved;
    m.FBoard.at(7, 8) = cellCovered;
    field.boxPaint();
    EXPECT_TRUE(sameSquare(canvas, 20, 40, cells, 20, 0));
    EXPECT_TRUE(sameSquare(canvas, 140, 180, cells, 20, 0));
    const Point hole = background(20, 16);
    EXPECT_TRUE(sameSquare(canvas, 400, 320, back, hole.x, hole.y)) << "a lost cell is a hole in the background";
    EXPECT_TRUE(sameSquare(canvas, 40, 40, cells, 0, 0));

    m.FState = gsPaused;
    field.boxPaint();
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r) {
            const Point p = background(c, r + 1);
            ASSERT_TRUE(sameSquare(canvas, 20 * c, 20 * r + 20, back, p.x, p.y)) << c << "," << r;
        }
    // Preview and bar are painted as usual while paused.
    EXPECT_TRUE(sameSquare(canvas, 480, 60, cells, 20, 0));
    EXPECT_EQ(canvas.pixel(100, 15), rgb(1, 255, 0));
}

TEST_P(Painting, LevelTilesTakeTurns) {
    struct Case {
        int level, tile;
    };
    for (auto [level, tile] : {Case{1, 1}, Case{2, 2}, Case{14, 14}, Case{15, 1}, Case{29, 1}, Case{28, 14}}) {
        m.FLevel = level;
        m.FBoard.at(3, 3) = cellCovered;
        field.PaintCell(3, 3);
        EXPECT_TRUE(sameSquare(canvas, 60, 80, cells, 20 * tile, 0)) << "level " << level;
    }
}

TEST_P(Painting, BackgroundPatternComesFromItsColumnOfTheSheet) {
    m.FBackIndex = 11;
    m.FBackOffset = 660;
    field.boxPaint();
    EXPECT_TRUE(sameSquare(canvas, 0, 60, back, 660, 0));
    EXPECT_TRUE(sameSquare(canvas, 20 * 25, 20 * 17, back, 660 + 20 * (25 % 3), 20 * (17 % 3)));
    // Another pattern on the same painter: the repaint follows it.
    m.FBackIndex = 4;
    m.FBackOffset = 240;
    field.boxPaint();
    EXPECT_TRUE(sameSquare(canvas, 0, 60, back, 240, 0));
    EXPECT_TRUE(sameSquare(canvas, 500, 340, back, 240 + 20 * (25 % 3), 20 * (17 % 3)));
}

TEST(TimeBar, ColourAndLengthFollowTheClock) {
    struct Case {
        int left, total;
        Rgb colour;
        int xr;
    };
    const Case cases[] = {
        {1850, 1850, rgb(1, 255, 0), 500}, {925, 1850, rgb(255, 254, 0), 260},
        {1, 1850, rgb(255, 0, 0), 20},     {0, 1850, rgb(255, 0, 0), 20},
        {192, 255, rgb(127, 255, 0), 381}, {128, 255, rgb(255, 255, 0), 260},
        {127, 255, rgb(255, 254, 0), 259}, {64, 255, rgb(255, 128, 0), 140},
        {8, 16, rgb(255, 254, 0), 260},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Field::timeBarColour(c.left, c.total), c.colour) << c.left << "/" << c.total;
        EXPECT_EQ(Field::timeBarRight(c.left, c.total), c.xr) << c.left << "/" << c.total;
    }
}

// The bar's pixels, to see whether an operation changed them.
std::vector<Rgb> barPixels(const Pixels& canvas) {
    std::vector<Rgb> out;
    for (int y = 10; y < 20; ++y)
        for (int x = 20; x < 500; ++x)
            out.push_back(canvas.pixel(x, y));
    return out;
}

TEST_P(Painting, TimeBarIsDrawnAnewOnlyWhenItChanges) {
    std::vector<Rect> flushed;
    field.setFlush([&](const Rect& r) { flushed.push_back(r); });
    field.boxPaint();
    flushed.clear();
    // 1850 ticks over 480 pixels and 256 colours: a tick often changes neither length nor colour.
    // The bar is pushed exactly when its pixels change.
    field.PaintTimeBar();
    EXPECT_TRUE(flushed.empty());
    int changes = 0;
    for (int left = 1849; left >= 0; --left) {
        m.FTimeLeft = left;
        const std::vector<Rgb> before = barPixels(canvas);
        const std::size_t pushed = flushed.size();
        field.PaintTimeBar();
        const bool changed = barPixels(canvas) != before;
        ASSERT_EQ(flushed.size() > pushed, changed) << "left " << left;
        changes += changed ? 1 : 0;
    }
    EXPECT_EQ(canvas.pixel(20, 10), rgb(0, 0, 0));
    EXPECT_GT(changes, 400);
    EXPECT_LT(changes, 1000);
}

TEST_P(Painting, TimeBarSplitsIntoColourAndBlack) {
    field.boxPaint();
    m.FTimeLeft = 925;
    field.PaintTimeBar();
    EXPECT_EQ(canvas.pixel(20, 10), rgb(255, 254, 0));
    EXPECT_EQ(canvas.pixel(259, 19), rgb(255, 254, 0));
    EXPECT_EQ(canvas.pixel(260, 10), rgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(499, 19), rgb(0, 0, 0));
    m.FTimeLeft = 0;
    field.PaintTimeBar();
    EXPECT_EQ(canvas.pixel(20, 10), rgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(19, 10), rgb(128, 128, 128)) << "the frame stays";
}

TEST_P(Painting, EveryOperationPushesWhatItChanged) {
    std::vector<Rect> flushed;
    field.setFlush([&](const Rect& r) { flushed.push_back(r); });
    field.boxPaint();
    field.PaintCell(2, 3);
    field.PaintPreview();
    field.PaintTimeBar(); // the bar as boxPaint left it: nothing new to show
    m.FTimeLeft = 1000;
    field.PaintTimeBar();
    ASSERT_EQ(flushed.size(), 4u);
    auto contains = [](const Rect& o, const Rect& i) {
        return i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h;
    };
    EXPECT_EQ(flushed[0], (Rect{0, 0, 520, 360}));
    EXPECT_TRUE(contains(flushed[1], Rect{40, 80, 20, 20}));
    EXPECT_TRUE(contains(flushed[2], Rect{440, 40, 60, 60}));
    EXPECT_TRUE(contains(flushed[3], Rect{20, 10, 480, 10}));
}

// A front end that hands over the wrong rasters gets an error, not a write out of bounds.
TEST(FieldRasters, RefusesACanvasOrSheetThatDoesNotFit) {
    GameModel m;
    const Layout word{PixelOrder::Word, 0, "w"};
    const Layout rgba{PixelOrder::RGBA, 0, "r"};
    const Pixels canvas(520, 360, word), back(720, 60, word), cells(320, 20, word);
    struct Case {
        Raster canvas, back, cells;
        const char* what;
    };
    const Pixels small(519, 360, word), tall(520, 361, word), shortBack(720, 59, word), narrowCells(319, 20, word),
        rgbaCells(320, 20, rgba);
    const Case cases[] = {
        {small.raster(), back.raster(), cells.raster(), "canvas too narrow"},
        {tall.raster(), back.raster(), cells.raster(), "canvas too tall"},
        {canvas.raster(), shortBack.raster(), cells.raster(), "backgrounds too short"},
        {canvas.raster(), back.raster(), narrowCells.raster(), "cells too narrow"},
        {canvas.raster(), back.raster(), rgbaCells.raster(), "cells in another order"},
        {Raster{}, back.raster(), cells.raster(), "no canvas"},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Field(m, c.canvas, c.back, c.cells), std::invalid_argument) << c.what;
    EXPECT_NO_THROW(Field(m, canvas.raster(), back.raster(), cells.raster()));
}

} // namespace
