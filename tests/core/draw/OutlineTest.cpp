// The outline of where the piece would land: its pixels, and that it leaves no mark: after hiding
// it the field equals a fresh full repaint, and moving it pushes only the cells it left and the
// cells it covers to the screen.
#include "RasterFixture.h"

#include "core/draw/Outline.h"

#include <algorithm>
#include <vector>

using namespace parzella;
using namespace parzella::draw;
using namespace parzella::draw::testing;

namespace {

// A board with every kind of cell, in a level whose tile is not the first.
struct OutlineFixture : FieldFixture {
    Outline outline{field};
    std::vector<Rect> flushed;

    OutlineFixture() {
        m.FLevel = 6;
        for (int c = 1; c <= 20; ++c)
            for (int r = 1; r <= 15; ++r)
                m.FBoard.at(c, r) = (c + r) % 5 == 0   ? cellRemoved
                                    : (c * r) % 7 == 0 ? cellCovered
                                                       : cellFree;
        field.setFlush([this](const Rect& r) { flushed.push_back(r); });
        field.boxPaint();
        flushed.clear();
    }
    static Rect cellRect(Point p) { return {20 * p.x, 20 * p.y + 20, 20, 20}; }
};
INSTANTIATE_TEST_SUITE_P(Layouts, OutlineFixture, ::testing::ValuesIn(Layouts), layoutName);

TEST_P(OutlineFixture, RingsOnTheStonesOverTheModelAndGoneAfterHiding) {
    struct Case {
        int entry, c, r;
        bool fits;
    };
    for (const Case k : {Case{33, 10, 8, true}, Case{35, 10, 8, false}, Case{5, 1, 1, false},
                         Case{35, 20, 15, false}, Case{1, 3, 4, true}}) {
        SCOPED_TRACE(::testing::Message() << "entry " << k.entry << " at " << k.c << "," << k.r);
        const TPiece piece = PieceTable[static_cast<std::size_t>(k.entry)];
        const Pixels before = freshBoxPaint();
        ASSERT_EQ(canvas, before);
        outline.show(piece, k.c, k.r, k.fits);
        const Rgb colour = k.fits ? Outline::FitColour : Outline::RefuseColour;
        for (int c = 1; c <= 20; ++c)
            for (int r = 1; r <= 15; ++r) {
                const int dx = c - k.c, dy = r - k.r;
                const bool stone = std::abs(dx) <= 1 && std::abs(dy) <= 1 &&
                                   piece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
                const int x0 = 20 * c, y0 = 20 * r + 20;
                for (int j = 0; j < 20; ++j)
                    for (int i = 0; i < 20; ++i) {
                        const int ring = std::min({i, j, 19 - i, 19 - j});
                        Rgb want = before.pixel(x0 + i, y0 + j);
                        if (stone && ring < 4)
                            want = ring == 0   ? Outline::EdgeColour
                                   : ring == 3 ? Outline::InnerColour
                                               : colour;
                        ASSERT_EQ(canvas.pixel(x0 + i, y0 + j), want)
                            << "cell " << c << "," << r << " pixel " << i << "," << j;
                    }
            }
        outline.hide();
        EXPECT_FALSE(outline.visible());
        EXPECT_EQ(canvas, freshBoxPaint());
    }
}

TEST_P(OutlineFixture, MovingPushesOnlyTheCellsLeftAndCovered) {
    const TPiece piece = PieceTable[33];
    outline.show(piece, 10, 8, true);
    const std::vector<Point> from = outline.cells();
    ASSERT_FALSE(from.empty());
    flushed.clear();
    outline.show(piece, 11, 8, false);
    const std::vector<Point> to = outline.cells();
    std::vector<Rect> allowed;
    for (const Point& p : from)
        allowed.push_back(cellRect(p));
    for (const Point& p : to)
        allowed.push_back(cellRect(p));
    ASSERT_FALSE(flushed.empty());
    for (const Rect& r : flushed)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), r), allowed.end()) << r.x << "," << r.y << " " << r.w;
    // The same place and colour again pushes nothing.
    flushed.clear();
    outline.show(piece, 11, 8, false);
    EXPECT_TRUE(flushed.empty());
    // Moved over a placed piece and a level end's repaint, then hidden: no trace.
    m.FBoard.at(11, 8) = cellCovered;
    field.PaintCell(11, 8);
    outline.drawnOver(cellRect({11, 8}));
    outline.show(piece, 12, 9, true);
    outline.hide();
    EXPECT_EQ(canvas, freshBoxPaint());
}

TEST_P(OutlineFixture, AnEffectDrawingPartOfACellMakesTheNextShowRepaintIt) {
    const TPiece piece = PieceTable[1];
    outline.show(piece, 4, 4, true);
    // A growing square of the placing effect over the middle of the cell only.
    m.FBoard.at(4, 4) = cellCovered;
    field.growSquare(80, 100, cells.raster(), field.levelTile(), 5);
    field.flush({80, 100, 20, 20});
    outline.drawnOver({80, 100, 20, 20});
    // Shown again at the same place and colour, the cell is the model's again inside the ring.
    outline.show(piece, 4, 4, true);
    const Pixels fresh = freshBoxPaint();
    for (int j = 4; j < 16; ++j)
        for (int i = 4; i < 16; ++i)
            ASSERT_EQ(canvas.pixel(80 + i, 100 + j), fresh.pixel(80 + i, 100 + j)) << i << "," << j;
    outline.hide();
    EXPECT_EQ(canvas, fresh);
}

} // namespace
