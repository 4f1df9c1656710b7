// The two art sheets as the field paints from them: their sizes, the exact bevel of the open tile and
// of the raised level tiles, and background patterns that join themselves when repeated.

#include "ArtChecks.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Silver = 0xffc0c0c0;

QImage sheet(const char* name) {
    return QImage(art::resourcesDir() + "/art/" + name).convertToFormat(QImage::Format_ARGB32);
}

TEST(Sheets, HaveTheSizesTheFieldCopiesFrom) {
    const QImage back(art::resourcesDir() + "/art/backgrounds.png");
    const QImage cells(art::resourcesDir() + "/art/cells.png");
    ASSERT_FALSE(back.isNull());
    ASSERT_FALSE(cells.isNull());
    EXPECT_EQ(back.size(), QSize(720, 60));
    EXPECT_EQ(cells.size(), QSize(320, 20));
    // Copied square by square onto an opaque field: no transparency to show through.
    EXPECT_FALSE(back.hasAlphaChannel());
    EXPECT_FALSE(cells.hasAlphaChannel());
}

// The colour a tile's bevel gives pixel (x, y): the top and left line in one colour, the bottom and
// right line in the other, which also owns the two corners where the lines meet.
QRgb bevel(int x, int y, QRgb topLeft, QRgb bottomRight) {
    if (x == 19 || y == 19) return bottomRight;
    if (x == 0 || y == 0) return topLeft;
    return 0;
}

TEST(Sheets, OpenTileIsSunkenGreyAboveWhiteBelowSilverInside) {
    const QImage cells = sheet("cells.png");
    ASSERT_EQ(cells.size(), QSize(320, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QRgb edge = bevel(x, y, Grey, White);
            const QRgb want = edge ? edge : Silver;
            EXPECT_EQ(cells.pixel(x, y), want) << "open tile pixel (" << x << ", " << y << ")";
        }
}

TEST(Sheets, LevelTilesAreRaisedWhiteAboveGreyBelow) {
    const QImage cells = sheet("cells.png");
    ASSERT_EQ(cells.size(), QSize(320, 20));
    for (int t = 1; t < 16; ++t)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (const QRgb edge = bevel(x, y, White, Grey); edge != 0) {
                    EXPECT_EQ(cells.pixel(20 * t + x, y), edge)
                        << "tile " << t << " pixel (" << x << ", " << y << ")";
                }
}

TEST(Sheets, EachLevelTileHasAPictureOfItsOwn) {
    const QImage cells = sheet("cells.png");
    ASSERT_EQ(cells.size(), QSize(320, 20));
    QSet<QByteArray> seen;
    for (int t = 1; t <= 14; ++t) {
        const QImage inside = cells.copy(20 * t + 1, 1, 18, 18);
        QSet<QRgb> colours;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                colours.insert(inside.pixel(x, y));
        EXPECT_GE(colours.size(), 3) << "tile " << t << " shows no picture";
        const QByteArray bytes(reinterpret_cast<const char*>(inside.constBits()), inside.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "tile " << t << " repeats an earlier tile";
        seen.insert(bytes);
    }
    // Tile 15 is never drawn; it stays a plain raised tile.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 19; ++x)
            EXPECT_EQ(cells.pixel(300 + x, y), Silver) << "tile 15 pixel (" << x << ", " << y << ")";
}

TEST(Sheets, EveryBackgroundPatternJoinsItselfAcrossAndDown) {
    const QImage back = sheet("backgrounds.png");
    ASSERT_EQ(back.size(), QSize(720, 60));
    for (int k = 0; k < 12; ++k) {
        const QImage pattern = back.copy(60 * k, 0, 60, 60);
        const art::Seam across = art::horizontalSeam(pattern);
        const art::Seam down = art::verticalSeam(pattern);
        EXPECT_TRUE(art::joins(across)) << "pattern " << k << " across: step over the wrap " << across.across
                                        << ", largest inside " << across.largest;
        EXPECT_TRUE(art::joins(down)) << "pattern " << k << " down: step over the wrap " << down.across
                                      << ", largest inside " << down.largest;
        // Flat colour would join trivially; every pattern is a texture.
        EXPECT_GT(across.inside, 1.0) << "pattern " << k;
    }
}

// The seam measure itself, on patterns whose answer is known: a periodic wave joins, a ramp that
// starts again at the wrap does not, and neither does a wave that stops a quarter of the way through a
// period.
TEST(Sheets, SeamMeasureTellsAJoinFromABreak) {
    struct Case {
        const char* name;
        double (*value)(int x, int y);
        bool joins;
    };
    const Case cases[]{
        {"whole waves", [](int x, int y) { return std::sin(2 * std::numbers::pi * (2 * x + y) / 60.0); },
         true},
        {"ramp", [](int x, int) { return x / 30.0 - 1; }, false},
        {"two and a quarter waves",
         [](int x, int) { return std::sin(2 * std::numbers::pi * 2.25 * x / 60.0); }, false},
    };
    for (const Case& c : cases) {
        QImage img(60, 60, QImage::Format_RGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const int v = static_cast<int>(std::lround(128 + 100 * c.value(x, y)));
                img.setPixel(x, y, qRgb(v, v, v));
            }
        EXPECT_EQ(art::joins(art::horizontalSeam(img)), c.joins) << c.name;
    }
}

} // namespace
