// The outline of where the piece would land: its pixels, that it reads on every tile, and that it
// leaves no mark: after hiding it the field equals a fresh full repaint, and moving it pushes only
// the cells it left and the cells it covers to the screen.
#include "SheetFixture.h"

#include "view/BoardOutline.h"

#include <QRegion>
#include <algorithm>
#include <vector>

using namespace parzella;
using namespace parzella::testing;

namespace {

// A board with every kind of cell, in a level whose tile is not the first.
struct OutlineFixture : FieldFixture {
    BoardOutline outline{painter};
    std::vector<QRect> flushed;

    OutlineFixture() {
        m.FLevel = 6;
        for (int c = 1; c <= 20; ++c)
            for (int r = 1; r <= 15; ++r)
                m.FBoard.at(c, r) = (c + r) % 5 == 0   ? cellRemoved
                                    : (c * r) % 7 == 0 ? cellCovered
                                                       : cellFree;
        painter.setFlush([this](const QRect& r) { flushed.push_back(r); });
        painter.boxPaint();
        flushed.clear();
    }
    // The field as a fresh painter draws it for the same model.
    QImage freshBoxPaint() const {
        FieldPainter fresh(m, back, cells);
        fresh.boxPaint();
        return fresh.canvas().copy();
    }
    static QRect cellRect(QPoint p) { return {20 * p.x(), 20 * p.y() + 20, 20, 20}; }
};

using OutlinePixels = OutlineFixture;

TEST_F(OutlinePixels, RingsOnTheStonesOverTheModelAndGoneAfterHiding) {
    struct Case {
        int entry, c, r;
        bool fits;
    };
    for (const Case k : {Case{33, 10, 8, true}, Case{35, 10, 8, false}, Case{5, 1, 1, false},
                         Case{35, 20, 15, false}, Case{1, 3, 4, true}}) {
        SCOPED_TRACE(::testing::Message() << "entry " << k.entry << " at " << k.c << "," << k.r);
        const TPiece piece = PieceTable[static_cast<std::size_t>(k.entry)];
        const QImage before = freshBoxPaint();
        ASSERT_EQ(canvas(), before);
        outline.show(piece, k.c, k.r, k.fits);
        const QRgb colour = k.fits ? BoardOutline::FitColour : BoardOutline::RefuseColour;
        for (int c = 1; c <= 20; ++c)
            for (int r = 1; r <= 15; ++r) {
                const int dx = c - k.c, dy = r - k.r;
                const bool stone = std::abs(dx) <= 1 && std::abs(dy) <= 1 &&
                                   piece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
                const QPoint o = boardCell(c, r);
                for (int j = 0; j < 20; ++j)
                    for (int i = 0; i < 20; ++i) {
                        const int ring = std::min({i, j, 19 - i, 19 - j});
                        QRgb want = before.pixel(o.x() + i, o.y() + j);
                        if (stone && ring < 4)
                            want = ring == 0   ? BoardOutline::EdgeColour
                                   : ring == 3 ? BoardOutline::InnerColour
                                               : colour;
                        ASSERT_EQ(canvas().pixel(o.x() + i, o.y() + j), want)
                            << "cell " << c << "," << r << " pixel " << i << "," << j;
                    }
            }
        outline.hide();
        EXPECT_FALSE(outline.visible());
        EXPECT_EQ(canvas(), freshBoxPaint());
    }
}

TEST_F(OutlinePixels, MovingPushesOnlyTheCellsLeftAndCovered) {
    const TPiece piece = PieceTable[33];
    outline.show(piece, 10, 8, true);
    const std::vector<QPoint> from = outline.cells();
    ASSERT_FALSE(from.empty());
    flushed.clear();
    outline.show(piece, 11, 8, false);
    const std::vector<QPoint> to = outline.cells();
    QRegion allowed;
    for (const QPoint& p : from)
        allowed += cellRect(p);
    for (const QPoint& p : to)
        allowed += cellRect(p);
    ASSERT_FALSE(flushed.empty());
    for (const QRect& r : flushed)
        EXPECT_TRUE(allowed.contains(r)) << r.x() << "," << r.y() << " " << r.width();
    // The same place and colour again pushes nothing.
    flushed.clear();
    outline.show(piece, 11, 8, false);
    EXPECT_TRUE(flushed.empty());
    // Moved over a placed piece and a level end's repaint, then hidden: no trace.
    m.FBoard.at(11, 8) = cellCovered;
    painter.PaintCell(11, 8);
    outline.drawnOver(cellRect({11, 8}));
    outline.show(piece, 12, 9, true);
    outline.hide();
    EXPECT_EQ(canvas(), freshBoxPaint());
}

TEST_F(OutlinePixels, AnEffectDrawingPartOfACellMakesTheNextShowRepaintIt) {
    const TPiece piece = PieceTable[1];
    outline.show(piece, 4, 4, true);
    // A growing square of the placing effect over the middle of the cell only.
    m.FBoard.at(4, 4) = cellCovered;
    painter.growSquare(80, 100, cells, painter.levelTile(), 5);
    painter.flush(QRect(80, 100, 20, 20));
    outline.drawnOver(QRect(80, 100, 20, 20));
    // Shown again at the same place and colour, the cell is the model's again inside the ring.
    outline.show(piece, 4, 4, true);
    const QImage fresh = freshBoxPaint();
    for (int j = 4; j < 16; ++j)
        for (int i = 4; i < 16; ++i)
            ASSERT_EQ(canvas().pixel(80 + i, 100 + j), fresh.pixel(80 + i, 100 + j)) << i << "," << j;
    outline.hide();
    EXPECT_EQ(canvas(), fresh);
}

// With the game's own tiles: at every point of the ring either its colour or the line beside it
// (black outside, white inside) stands out clearly from the tile below, for the open tile and all
// fourteen level tiles.
TEST(OutlineOnTheArt, ReadsOnEveryTile) {
    QImage sheet(QStringLiteral(RESOURCES_DIR "/art/cells.png"));
    ASSERT_FALSE(sheet.isNull());
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    auto contrast = [](QRgb a, QRgb b) {
        return std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    for (int tile = 0; tile <= 14; ++tile) {
        for (const QRgb colour : {BoardOutline::FitColour, BoardOutline::RefuseColour}) {
            for (int ring = 1; ring <= 2; ++ring)
                for (int i = ring; i <= 19 - ring; ++i)
                    for (const QPoint p :
                         {QPoint(i, ring), QPoint(i, 19 - ring), QPoint(ring, i), QPoint(19 - ring, i)}) {
                        const QPoint edge = ring == 1 ? QPoint(p.x() == 1    ? 0
                                                               : p.x() == 18 ? 19
                                                                             : p.x(),
                                                               p.y() == 1    ? 0
                                                               : p.y() == 18 ? 19
                                                                             : p.y())
                                                      : QPoint(p.x() == 2    ? 3
                                                               : p.x() == 17 ? 16
                                                                             : p.x(),
                                                               p.y() == 2    ? 3
                                                               : p.y() == 17 ? 16
                                                                             : p.y());
                        const QRgb line = ring == 1 ? BoardOutline::EdgeColour : BoardOutline::InnerColour;
                        const int seen =
                            std::max(contrast(colour, sheet.pixel(20 * tile + p.x(), p.y())),
                                     contrast(line, sheet.pixel(20 * tile + edge.x(), edge.y())));
                        ASSERT_GE(seen, 96) << "tile " << tile << " point " << p.x() << "," << p.y();
                    }
        }
    }
    // Fitting and refused are told apart by more than a shade.
    EXPECT_GE(contrast(BoardOutline::FitColour, BoardOutline::RefuseColour), 200);
}

} // namespace
