// The desktop's side of the field's drawing: the shared drawing paints straight into the window's
// QImage from sheets in whatever format they were read, and the rectangles it changes arrive as
// QRects. What is drawn where is tested with the shared drawing itself (tests/core/draw).
#include "SheetFixture.h"

#include "core/draw/Field.h"
#include "game/Tongue.h"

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

    // The reference: the sheets' colours copied pixel by pixel into rasters of the shared drawing.
    auto plain = [](const QImage& img) {
        const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        draw::Image out(rgb.width(), rgb.height(), draw::PixelOrder::RGBA);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                out.raster().setPixel(x, y, rgb.pixel(x, y));
        return out;
    };

    for (const QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888,
                                   QImage::Format_ARGB32_Premultiplied, QImage::Format_Indexed8}) {
        SCOPED_TRACE(::testing::Message() << "sheets in format " << f);
        const QImage sheetBack = back.convertToFormat(f), sheetCells = cells.convertToFormat(f);
        draw::Image wantBack = plain(sheetBack), wantCells = plain(sheetCells);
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

TEST_F(Painting, EveryOperationPushesWhatItChanged) {
    std::vector<QRect> flushed;
    painter.setFlush([&](const QRect& r) { flushed.push_back(r); });
    painter.boxPaint();
    painter.PaintCell(2, 3);
    painter.PaintPreview();
    painter.PaintTimeBar(); // the bar as boxPaint left it: nothing new to show
    m.FTimeLeft = 1000;
    painter.PaintTimeBar();
    painter.flush(QRect(3, 4, 5, 6));
    ASSERT_EQ(flushed.size(), 5u);
    EXPECT_EQ(flushed[0], QRect(0, 0, 520, 360));
    EXPECT_EQ(flushed[1], QRect(40, 80, 20, 20));
    EXPECT_EQ(flushed[2], QRect(440, 40, 60, 60));
    EXPECT_EQ(flushed[3], QRect(20, 10, 480, 10));
    EXPECT_EQ(flushed[4], QRect(3, 4, 5, 6));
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
