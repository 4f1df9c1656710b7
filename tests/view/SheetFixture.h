#pragma once
#include "../core/draw/FreshGame.h"
#include "core/game/GameModel.h"
#include "desktop/view/FieldPainter.h"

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

struct FieldFixture : ::testing::Test {
    GameModel m = parzella::testing::freshGame();
    QImage back = codedSheet(720, 60, 10);
    QImage cells = codedSheet(320, 20, 200);
    FieldPainter painter{m, back, cells};
    const QImage& canvas() const { return painter.canvas(); }
};

} // namespace parzella::testing
