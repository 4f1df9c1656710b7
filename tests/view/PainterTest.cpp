// The desktop's side of the field's drawing: the shared drawing paints straight into the window's
// QImage from sheets in whatever format they were read, and the rectangles it changes arrive as
// QRects. What is drawn where is tested with the shared drawing itself (tests/core/draw).
#include "SheetFixture.h"

#include "core/draw/Field.h"
#include "core/game/Tongue.h"
#include "desktop/view/RasterView.h"

using namespace parzella;
using namespace parzella::testing;

namespace {

struct Painting : FieldFixture {};

// The game's own sheets, read as the window reads them and in other formats a picture may come in:
// the canvas equals what the shared drawing makes of the same pixels in a plain raster.
TEST(DesktopPainter, DrawsIntoItsOwnCanvasFromSheetsOfAnyFormat) {
    const QImage back(QStringLiteral(RESOURCES_DIR "/art/backgrounds.png"));
    const QImage cells(QStringLiteral(RESOURCES_DIR "/art/cells.png"));
    ASSERT_FALSE(back.isNull());
    ASSERT_FALSE(cells.isNull());
    GameModel m;
    m.FState = gsRunning;
    m.FLevel = 4;
    m.FBackIndex = 7;
    m.FBackOffset = 420;
    m.FTimeLeft = 700;
    m.FTimeTotal = 1850;
    m.FPiece = PieceTable[9];
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r)
            m.FBoard.at(c, r) = (c + 2 * r) % 4 == 0 ? cellCovered : (c * r) % 9 == 0 ? cellRemoved : cellFree;

    for (const QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                   QImage::Format_ARGB32_Premultiplied, QImage::Format_Indexed8}) {
        SCOPED_TRACE(::testing::Message() << "sheets in format " << f);
        const QImage sheetBack = back.convertToFormat(f), sheetCells = cells.convertToFormat(f);
        // The reference: the sheets' colours copied into rasters of the shared drawing.
        draw::Image wantBack = imageOf(sheetBack, draw::PixelOrder::RGBA);
        draw::Image wantCells = imageOf(sheetCells, draw::PixelOrder::RGBA);
        draw::Image want(520, 360, draw::PixelOrder::RGBA);
        draw::Field(m, want.raster(), wantBack.raster(), wantCells.raster()).boxPaint();

        FieldPainter painter(m);
        // A reference to the canvas taken before the art arrives, as the window's field takes it.
        const QImage& shown = painter.canvas();
        painter.adopt(FieldPainter::prepareArt(sheetBack, sheetCells));
        painter.boxPaint();
        ASSERT_EQ(shown.constBits(), painter.field().canvas().bits) << "the drawing goes into the QImage itself";
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 520; ++x)
                ASSERT_EQ(shown.pixel(x, y), want.pixel(x, y)) << x << "," << y;
    }
}

// The shared drawing's rectangles reach the window unchanged, and so do those the window hands in.
TEST_F(Painting, HandsOnChangedRectanglesAsQRects) {
    std::vector<QRect> flushed;
    painter.setFlush([&](const QRect& r) { flushed.push_back(r); });
    painter.PaintCell(2, 3);
    painter.flush(QRect(3, 4, 5, 6));
    EXPECT_EQ(flushed, (std::vector<QRect>{QRect(40, 80, 20, 20), QRect(3, 4, 5, 6)}));
    painter.setFlush(nullptr);
    painter.PaintCell(2, 3);
    EXPECT_EQ(flushed.size(), 2u) << "without a flush nothing is handed on";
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

} // namespace
