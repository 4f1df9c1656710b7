#pragma once
#include "game/GameModel.h"
#include "view/FieldPainter.h"

#include <QImage>
#include <gtest/gtest.h>

namespace parzella::testing {

// Sheets whose every pixel tells where it came from, so a wrong source square shows at once.
inline QImage codedSheet(int w, int h, int salt) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, (x / 256) * 64 + y, salt));
    return img;
}

inline QImage square(const QImage& img, int x, int y, int side = 20) { return img.copy(x, y, side, side); }

inline ::testing::AssertionResult sameSquare(const QImage& canvas, int x, int y, const QImage& sheet, int sx, int sy,
                                             int side = 20) {
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            if (canvas.pixel(x + i, y + j) != sheet.pixel(sx + i, sy + j))
                return ::testing::AssertionFailure()
                       << "pixel (" << x + i << "," << y + j << ") differs from sheet (" << sx + i << "," << sy + j
                       << ")";
    return ::testing::AssertionSuccess();
}

struct FieldFixture : ::testing::Test {
    GameModel m;
    QImage back = codedSheet(720, 60, 10);
    QImage cells = codedSheet(320, 20, 200);
    FieldPainter painter{m, back, cells};

    FieldFixture() {
        m.FState = gsRunning;
        m.FLevel = 1;
        m.FTimeLeft = m.FTimeTotal = 1850;
        m.FPiece = PieceTable[5];
        m.FBoard.fill(cellFree);
    }
    const QImage& canvas() const { return painter.canvas(); }
    QPoint background(int i, int a) const { return {m.FBackOffset + 20 * (i % 3), 20 * (a % 3)}; }
    QPoint boardCell(int c, int r) const { return {20 * c, 20 * r + 20}; }
};

} // namespace parzella::testing
