// The icon, button and dialog pictures have the sizes the windows lay them out at, the twins are
// twice as large, the button pictures lie on a transparent ground, the 32 x 32 icon keeps to the
// standard 16 colours, and the home screens' icons keep their blocks where a mask leaves them.

#include "ArtChecks.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

namespace {

QImage picture(const QString& rel) {
    return QImage(art::resourcesDir() + '/' + rel);
}

TEST(Pictures, HaveTheirSizesAndTwinsOfTwiceTheSize) {
    struct Case {
        const char* path; // without ".png"
        int w, h;
        bool twin;
    };
    const Case cases[]{
        {"buttons/new", 18, 18, true},           {"buttons/pause", 18, 18, true},
        {"buttons/exit", 18, 18, true},          {"buttons/highscore", 18, 18, true},
        {"buttons/rules", 18, 18, true},         {"buttons/info", 18, 18, true},
        {"buttons/sound", 32, 16, true},         {"buttons/back", 18, 18, true},
        {"buttons/tongue", 15, 15, true},        {"buttons/left", 18, 18, true},
        {"buttons/right", 18, 18, true},         {"buttons/vert", 18, 18, true},
        {"buttons/horiz", 18, 18, true},         {"buttons/blast", 18, 18, true},
        {"buttons/giveup", 18, 18, true},        {"dialogs/ok", 16, 16, true},
        {"dialogs/yes", 16, 16, true},           {"dialogs/no", 16, 16, true},
        {"dialogs/flags-en", 36, 14, true},      {"dialogs/flags-de", 54, 14, true},
        {"dialogs/emblem", 100, 75, true},       {"dialogs/association", 121, 69, true},
        {"icons/parzella-16", 16, 16, false},    {"icons/parzella-32", 32, 32, false},
        {"icons/parzella-48", 48, 48, false},    {"icons/parzella-64", 64, 64, false},
        {"icons/parzella-128", 128, 128, false}, {"icons/parzella-256", 256, 256, false},
    };
    for (const Case& c : cases) {
        const QString base = QString::fromLatin1(c.path);
        const QImage one = picture(base + ".png");
        ASSERT_FALSE(one.isNull()) << c.path;
        EXPECT_EQ(one.size(), QSize(c.w, c.h)) << c.path;
        if (!c.twin) continue;
        const QImage two = picture(base + "@2x.png");
        ASSERT_FALSE(two.isNull()) << c.path << "@2x";
        EXPECT_EQ(two.size(), QSize(2 * c.w, 2 * c.h)) << c.path << "@2x";
    }
}

// Every picture with a twin: the buttons, the dialogs' glyphs and flags, and the two emblems.
const char* const Twinned[]{"buttons/new",    "buttons/pause",   "buttons/exit",     "buttons/highscore",
                            "buttons/rules",  "buttons/info",    "buttons/sound",    "buttons/back",
                            "buttons/tongue", "buttons/left",    "buttons/right",    "buttons/vert",
                            "buttons/horiz",  "buttons/blast",   "buttons/giveup",   "dialogs/ok",
                            "dialogs/yes",    "dialogs/no",      "dialogs/flags-en", "dialogs/flags-de",
                            "dialogs/emblem", "dialogs/association"};

// The share of pixels in which two pictures of one size differ by more than 16 levels in a channel;
// pixels transparent in both count as the same.
double shareFarApart(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    long far = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
            far += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) > 16;
        }
    return static_cast<double>(far) / (x.width() * x.height());
}

// A twin drawn afresh at its size has detail of its own; one blown up from the small picture has
// every 2 x 2 block of one colour, or (blown up smoothly) the small picture's soft edges, from which
// drawn twins differ in more than one pixel in twenty.
TEST(Pictures, TwinsAreDrawnAtTheirSizeNotEnlarged) {
    for (const char* name : Twinned) {
        const QImage two =
            picture(QString::fromLatin1(name) + "@2x.png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(two.isNull()) << name;
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < two.height(); y += 2)
            for (int x = 0; x + 1 < two.width(); x += 2) {
                const QRgb p = two.pixel(x, y);
                if (two.pixel(x + 1, y) != p || two.pixel(x, y + 1) != p || two.pixel(x + 1, y + 1) != p)
                    ++mixedBlocks;
            }
        EXPECT_GT(mixedBlocks, 10) << name;
        const QImage one = picture(QString::fromLatin1(name) + ".png");
        EXPECT_GT(shareFarApart(two, one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 0.05)
            << name << " is the small picture blown up smoothly";
    }
}

TEST(Pictures, ButtonsLieOnATransparentGround) {
    for (const char* name : {"new", "pause", "exit", "highscore", "rules", "info", "sound", "back", "tongue",
                             "left", "right", "vert", "horiz", "blast", "giveup"}) {
        for (const char* suffix : {".png", "@2x.png"}) {
            const QString rel = QString("buttons/%1%2").arg(name, suffix);
            const QImage img = picture(rel).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(img.isNull()) << rel.toStdString();
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << rel.toStdString();
            int opaque = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    opaque += qAlpha(img.pixel(x, y)) == 255;
            // Something is drawn, and it is not a filled square.
            EXPECT_GT(opaque, img.width() * img.height() / 8) << rel.toStdString();
            EXPECT_LT(opaque, img.width() * img.height()) << rel.toStdString();
        }
    }
}

TEST(Pictures, SmallIconKeepsToTheSixteenColours) {
    const QSet<QRgb> palette{0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                             0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                             0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    const QImage icon = picture("icons/parzella-32.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            used.insert(icon.pixel(x, y));
            EXPECT_TRUE(palette.contains(icon.pixel(x, y)))
                << "pixel (" << x << ", " << y << ") is #" << std::hex << icon.pixel(x, y);
        }
    // Grey stones on black: black and at least two greys.
    EXPECT_TRUE(used.contains(0xff000000));
    EXPECT_GE(used.size(), 3);
}

// The browser's icons for home screens, which cut their own shape out of them: a maskable icon loses
// all but the middle circle of 80 % of its width, a touch icon its corners (rounded by about a fifth
// of its width). Only the black ground may lie where they cut: the wall stays whole, and it is not
// a speck in its square.
TEST(Pictures, HomeScreenIconsKeepTheirBlocksWhereMasksLeaveThem) {
    const auto inCircle = [](double x, double y, double size) {
        return std::hypot(x - size / 2, y - size / 2) <= 0.4 * size;
    };
    const auto clearOfCorners = [](double x, double y, double size) {
        const double r = size / 4;
        return std::hypot(x - std::clamp(x, r, size - r), y - std::clamp(y, r, size - r)) <= r;
    };
    const auto anywhere = [](double, double, double) { return true; };
    struct Case {
        const char* path;
        int size;
        bool (*kept)(double x, double y, double size);
    };
    const Case cases[]{{"web/parzella-192.png", 192, anywhere},
                       {"web/parzella-512.png", 512, anywhere},
                       {"web/parzella-maskable-512.png", 512, inCircle},
                       {"web/parzella-touch-180.png", 180, clearOfCorners}};
    for (const Case& c : cases) {
        const QImage img = picture(c.path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << c.path;
        ASSERT_EQ(img.size(), QSize(c.size, c.size)) << c.path;
        int blocks = 0;
        int left = c.size;
        int right = 0;
        bool cut = false;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const QRgb p = img.pixel(x, y);
                EXPECT_EQ(qAlpha(p), 255) << c.path << " (" << x << ", " << y << ")";
                if ((p & 0xffffff) == 0) continue;
                ++blocks;
                left = std::min(left, x);
                right = std::max(right, x);
                // All four corners of the pixel lie where the mask keeps it.
                for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                    if (!cut && !c.kept(x + dx, y + dy, c.size)) {
                        ADD_FAILURE() << c.path << ": block pixel (" << x << ", " << y << ") is cut off";
                        cut = true;
                    }
            }
        EXPECT_GT(blocks, c.size * c.size / 5) << c.path;
        EXPECT_GT(right - left, c.size / 2) << c.path << ": the wall is small in its square";
    }
}

} // namespace
