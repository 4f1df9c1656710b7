// The outline of where the piece would land on the desktop's canvas: the rectangles other drawing
// reports as QRects reach it, and it reads on every tile of the game's own art. Its pixels and how it
// moves are tested with the shared drawing (tests/core/draw).
#include "SheetFixture.h"

#include "desktop/view/BoardOutline.h"

#include <algorithm>
#include <vector>

using namespace parzella;
using namespace parzella::testing;

namespace {

struct OutlineFixture : FieldFixture {
    BoardOutline outline{painter};

    OutlineFixture() { painter.boxPaint(); }
    // The field as a fresh painter draws it for the same model.
    QImage freshBoxPaint() const {
        FieldPainter fresh(m, back, cells);
        fresh.boxPaint();
        return fresh.canvas().copy();
    }
};

using OutlinePixels = OutlineFixture;

TEST_F(OutlinePixels, AnEffectDrawingPartOfACellMakesTheNextShowRepaintIt) {
    const TPiece piece = PieceTable[1];
    outline.show(piece, 4, 4, true);
    EXPECT_EQ(outline.cells(), std::vector<QPoint>{QPoint(4, 4)});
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
