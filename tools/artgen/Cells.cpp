// The cell sheet: tile 0 is the sunken open cell, tiles 1 to 14 the raised level tiles with a picture
// each, tile 15 a plain raised tile. The bevel is one pixel: the bottom and right lines own the two
// off corners, as a classic 3-D frame draws them.

#include "Art.h"
#include "Colour.h"
#include "PixelMap.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// Builds one 320 x 20 image holding sixteen square tiles side by side. cellSheet walks the tiles
// from left to right; for those with a picture it hands a fresh 18 x 18 canvas to the function at
// that place in Pictures, copies the result one pixel in from the tile's corner, then has frame
// draw the rim. The picture functions share no state: each covers its whole canvas and knows
// nothing of its tile number. They either compute a colour for each pixel, paint smoothed shapes
// with QPainter, or set pixels from rows of letters.
constexpr int Side = 20;
// Side less one rim pixel on each edge. The two must change together, and the pictures'
// coordinates, centred on (9, 9), are written for this size.
constexpr int Inner = 18;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Silver = 0xffc0c0c0;

// Writes straight into the sheet, touching only the outermost pixels of the tile. Tile 5, for
// instance, starts at x = 100 and gets its right edge at x = 119. Swapping the two colours turns a
// raised tile into a sunken one.
void frame(QImage& sheet, int tile, QRgb topLeft, QRgb bottomRight) {
    const int x0 = Side * tile;
    for (int i = 0; i < Side; ++i) {
        sheet.setPixel(x0 + i, 0, topLeft);
        sheet.setPixel(x0, i, topLeft);
    }
    // This loop has to come second: it repaints the top right and bottom left corners, which the
    // first loop gave the other colour.
    for (int i = 0; i < Side; ++i) {
        sheet.setPixel(x0 + i, Side - 1, bottomRight);
        sheet.setPixel(x0 + Side - 1, i, bottomRight);
    }
}

QColor c(int r, int g, int b) {
    return QColor(r, g, b);
}

// Each picture is drawn on an 18 x 18 canvas that becomes the inside of a raised tile.
using Picture = void (*)(QImage&);

void stripes(QImage& img) {
    // Four-pixel stripes, red and green by turns, parted by black, running from bottom left to top right.
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            QRgb v = qRgb(12, 8, 8);
            // x + y is constant along a rising diagonal, so the remainder picks the place within a
            // ten-pixel cycle: 0 to 3 is red, 5 to 8 green, and 4 and 9 fall through to black.
            // Within a stripe the colour goes from light to dark. The top left pixel gives 3, the
            // dark edge of a red stripe.
            switch ((x + y + 3) % 10) {
            case 0:
                v = qRgb(255, 110, 96);
                break;
            case 1:
            case 2:
                v = qRgb(240, 28, 28);
                break;
            case 3:
                v = qRgb(160, 8, 16);
                break;
            case 5:
                v = qRgb(130, 250, 120);
                break;
            case 6:
            case 7:
                v = qRgb(30, 200, 48);
                break;
            case 8:
                v = qRgb(8, 112, 24);
                break;
            default:
                break;
            }
            img.setPixel(x, y, v);
        }
}

void ringOnStripe(QImage& img) {
    img.fill(qRgb(10, 10, 16));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c(0, 230, 230), 2.2, Qt::SolidLine, Qt::FlatCap));
    // The ends lie outside the canvas so that the flat caps are cut off and the stripe fills the
    // corners.
    p.drawLine(QPointF(-1, 19), QPointF(19, -1));
    p.setPen(Qt::NoPen);
    p.setBrush(c(10, 10, 16));
    // Blanks the stripe behind the ring. The ring's outer edge is at 5.2 + 0.9 = 6.1, so a radius
    // of 6.4 leaves a thin dark gap between ring and stripe.
    p.drawEllipse(QPointF(9, 9), 6.4, 6.4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(0, 230, 230), 1.8));
    p.drawEllipse(QPointF(9, 9), 5.2, 5.2);
    p.setPen(Qt::NoPen);
    // The gradient's centre sits up and left of the dot's own centre, which puts the highlight
    // there.
    QRadialGradient dot(QPointF(8.2, 8.2), 3.2);
    dot.setColorAt(0, c(255, 140, 255));
    dot.setColorAt(1, c(200, 0, 200));
    p.setBrush(dot);
    p.drawEllipse(QPointF(9, 9), 2.6, 2.6);
}

void triangles(QImage& img) {
    // Cut along both diagonals: top and bottom magenta, left and right dark red, each lit a little
    // from its outer edge so the square looks like a low pyramid.
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            // Offsets are taken from pixel centres and run from -8.5 to 8.5. Halves are exact in
            // floating point, so the equality case below really does catch both diagonals: pixel
            // (0, 0) gives u = v = -8.5 and gets the seam colour.
            const double u = x + 0.5 - 9;
            const double v = y + 0.5 - 9;
            QRgb col;
            if (std::abs(v) > std::abs(u))
                col = v < 0 ? qRgb(255, 60, 255) : qRgb(190, 0, 190);
            else if (std::abs(v) < std::abs(u))
                col = u < 0 ? qRgb(176, 24, 24) : qRgb(120, 0, 0);
            else
                col = qRgb(90, 0, 60);
            img.setPixel(x, y, col);
        }
}

void yinYang(QImage& img) {
    img.fill(qRgb(176, 40, 40));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF m(9, 9);
    constexpr double R = 7.6;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(m, R, R);
    QPainterPath dark;
    dark.moveTo(m.x(), m.y() - R);
    // Qt measures angles anticlockwise from three o'clock, so a negative sweep runs clockwise:
    // this goes from the top down the right side to the bottom. Each arc begins where the last one
    // ended; otherwise arcTo would add a straight joining line.
    dark.arcTo(QRectF(m.x() - R, m.y() - R, 2 * R, 2 * R), 90, -180);
    // From the bottom up to the centre by way of the left, which adds the lower lobe to the dark
    // half.
    dark.arcTo(QRectF(m.x() - R / 2, m.y(), R, R), 270, -180);
    // From the centre back to the top by way of the right, which cuts the upper lobe out of the
    // dark half.
    dark.arcTo(QRectF(m.x() - R / 2, m.y() - R, R, R), 270, 180);
    dark.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(dark);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(m.x(), m.y() + R / 2), 1.3, 1.3);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(m.x(), m.y() - R / 2), 1.3, 1.3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.0));
    // The outline goes on last, to cover the smoothed edges of both halves.
    p.drawEllipse(m, R, R);
}

void bands(QImage& img) {
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            const bool white = y >= 6 && y < 12;
            QRgb col = white ? qRgb(250, 250, 250) : qRgb(222, 20, 36);
            // Each six-row band gets a lit first row and a shaded last row in red, at 0 and 5,
            // then 12 and 17; the white band has only a shaded last row, at 11.
            if (!white && (y == 0 || y == 12)) col = qRgb(255, 70, 80);
            if (!white && (y == 5 || y == 17)) col = qRgb(164, 8, 24);
            if (white && y == 11) col = qRgb(216, 216, 216);
            img.setPixel(x, y, col);
        }
}

// A splash: a blob whose outline is pushed out into spikes at a few fixed angles.
QPainterPath splashPath(QPointF m, double radius, double spike, int seed) {
    QPainterPath path;
    constexpr int Steps = 96;
    constexpr std::array<double, 7> Angles{0.3, 1.2, 2.0, 2.9, 3.7, 4.6, 5.5};
    for (int i = 0; i <= Steps; ++i) {
        // Canvas y grows downwards, so the angle runs clockwise on screen. The last step, i = 96,
        // comes back to the starting point.
        const double a = 2 * std::numbers::pi * i / Steps;
        double r = radius;
        for (std::size_t k = 0; k < Angles.size(); ++k) {
            // Wraps the difference into -pi to pi, so a spike near angle 0 also lifts the outline
            // just below a full turn: 6.2 against 0.3 counts as about -0.38, not 5.9. Each seed
            // step turns the whole splash by 0.15 radians.
            double d = std::remainder(a - Angles[k] - 0.15 * seed, 2 * std::numbers::pi);
            // Adds a narrow bell curve around each spike angle. Its height is 0.6, 0.8 or 1.0 of
            // spike, chosen by the remainder: with seed 0, k = 0 gives 0.6 and k = 1 gives 1.0.
            // The curve falls to half about 0.16 radians from the tip, so neighbouring spikes
            // hardly overlap.
            r += spike * (0.6 + 0.4 * ((k * 5 + static_cast<std::size_t>(seed)) % 3) / 2.0) *
                 std::exp(-d * d / 0.035);
        }
        const QPointF q(m.x() + r * std::cos(a), m.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}

void splash(QImage& img) {
    img.fill(qRgb(8, 8, 8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c(224, 24, 24));
    p.drawPath(splashPath(QPointF(9, 9), 4.6, 4.6, 0));
    p.drawEllipse(QPointF(2.5, 15.0), 1.2, 1.2);
    p.drawEllipse(QPointF(16.0, 3.2), 1.0, 1.0);
    p.setBrush(c(255, 220, 0));
    // Seed 1 turns the yellow spikes and changes which are long, so they don't simply repeat the
    // red outline in small.
    p.drawPath(splashPath(QPointF(9, 9), 2.6, 2.2, 1));
    p.setBrush(c(255, 255, 180));
    p.drawEllipse(QPointF(8.4, 8.4), 1.0, 1.0);
}

void heart(QImage& img) {
    img.fill(qRgb(252, 226, 232));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath h;
    // Runs from the bottom tip up the left side to the notch at (9, 5), then down the right. The
    // right half mirrors the left about x = 9, so a point moved to x on one side needs 18 - x on
    // the other.
    h.moveTo(9, 16);
    h.cubicTo(3, 11.5, 0.6, 8.2, 1.6, 5.0);
    h.cubicTo(2.6, 1.8, 7.0, 1.4, 9, 5.0);
    h.cubicTo(11.0, 1.4, 15.4, 1.8, 16.4, 5.0);
    h.cubicTo(17.4, 8.2, 15, 11.5, 9, 16);
    h.closeSubpath();
    QLinearGradient g(QPointF(4, 3), QPointF(13, 15));
    g.setColorAt(0, c(255, 70, 70));
    g.setColorAt(1, c(176, 0, 16));
    p.setPen(QPen(c(120, 0, 10), 0.9));
    p.setBrush(g);
    p.drawPath(h);
    p.setPen(Qt::NoPen);
    p.setBrush(c(255, 200, 200));
    p.drawEllipse(QPointF(5.0, 5.4), 1.3, 1.0);
}

void chequeredCross(QImage& img) {
    // A plus of 2 x 2 checks, aqua and teal, on a dark navy ground.
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            // The arms are eight pixels wide, 5 to 12, with five pixels on either side; inside
            // keeps a one-pixel border of ground round the plus.
            const bool arm = (x >= 5 && x < 13) || (y >= 5 && y < 13);
            const bool inside = x >= 1 && x < 17 && y >= 1 && y < 17;
            QRgb col = qRgb(0, 16, 64);
            // Checks are counted from the canvas edge, not the arm's, so the arm's outer columns 5
            // and 12 show only half a check. Pixel (5, 1) gives 2 + 0, aqua; (6, 1) gives 3 + 0,
            // teal.
            if (arm && inside) col = ((x / 2 + y / 2) % 2 == 0) ? qRgb(0, 255, 255) : qRgb(0, 128, 140);
            img.setPixel(x, y, col);
        }
}

void shield(QImage& img) {
    img.fill(qRgb(200, 214, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath s;
    s.moveTo(2.5, 2.0);
    s.lineTo(15.5, 2.0);
    s.lineTo(15.5, 8.0);
    s.cubicTo(15.5, 12.0, 12.0, 14.6, 9.0, 16.6);
    s.cubicTo(6.0, 14.6, 2.5, 12.0, 2.5, 8.0);
    s.closeSubpath();
    QLinearGradient g(QPointF(3, 2), QPointF(15, 16));
    g.setColorAt(0, c(40, 190, 60));
    g.setColorAt(1, c(0, 110, 30));
    p.setPen(QPen(c(0, 60, 10), 1.0));
    p.setBrush(g);
    p.drawPath(s);
    // The emblem: a five-pointed star.
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, since y grows downwards, and turns 36 degrees a step. Even steps are
        // tips and odd ones inner corners: step 0 lands on (9, 4.0), step 1 near (10.06, 6.94).
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? 4.4 : 1.8;
        const QPointF q(9 + r * std::cos(a), 8.4 + r * std::sin(a));
        if (i == 0)
            star.moveTo(q);
        else
            star.lineTo(q);
    }
    star.closeSubpath();
    p.setPen(QPen(c(150, 110, 0), 0.6));
    p.setBrush(c(255, 224, 0));
    p.drawPath(star);
}

void smiley(QImage& img) {
    img.fill(qRgb(40, 100, 190));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(6.5, 6), 10);
    g.setColorAt(0, c(255, 255, 140));
    g.setColorAt(0.6, c(255, 222, 0));
    g.setColorAt(1, c(220, 150, 0));
    p.setPen(QPen(c(90, 60, 0), 1.0));
    p.setBrush(g);
    p.drawEllipse(QPointF(9, 9), 7.8, 7.8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(5.6, 4.8, 2.2, 3.2));
    p.drawEllipse(QRectF(10.2, 4.8, 2.2, 3.2));
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise: from 200 degrees through the bottom
    // at 270 to 340, which makes the mouth curve upwards.
    p.drawArc(QRectF(4.5, 4.5, 9, 8.4), 200 * 16, 140 * 16);
}

void flowers(QImage& img) {
    // Sky above, grass below with blades against the sky, and two flowers on stems.
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            // The sky grows paler downwards, from (20, 40, 255) in row 0 to (71, 142, 204) in row
            // 17.
            const int sky = 40 + 6 * y;
            img.setPixel(x, y, qRgb(sky / 2, sky, 255 - y * 3));
        }
    const QRgb g1 = qRgb(20, 150, 30);
    const QRgb g2 = qRgb(10, 110, 20);
    const QRgb g3 = qRgb(70, 200, 50);
    const Legend legend{{'g', g1},
                        {'h', g2},
                        {'l', g3},
                        {'Y', qRgb(255, 236, 0)},
                        {'y', qRgb(220, 170, 0)},
                        {'R', qRgb(255, 40, 40)},
                        {'r', qRgb(170, 0, 0)},
                        {'o', qRgb(255, 140, 0)},
                        {'s', qRgb(0, 120, 0)}};
    // Must follow the sky loop, which sets every pixel and would wipe the flowers out. The grid is
    // 18 x 18, so a letter's column and row are its pixel position.
    paintRows(img, 0, 0,
              {
                  "..................",
                  "..................",
                  "....YYY...........",
                  "...YYYYY..........",
                  "..YYYoYYY.....R...",
                  "..YYoooYY....RRR..",
                  "..YYYoYYY...RRyRR.",
                  "...YYYYY.....RRR..",
                  "....YYY.......R...",
                  ".....s.......s....",
                  ".....s......s.....",
                  "....ls.....ls.....",
                  "...l.s.l..s.s..l..",
                  ".l.lgsglglsglgll.l",
                  "lglgggglggggglgggl",
                  "gggghgggghggggghgg",
                  "ghggggghggggghgggg",
                  "gggghggggghggggghg",
              },
              legend);
}

void skull(QImage& img) {
    img.fill(qRgb(255, 255, 255));
    // Four greys from light to dark; the rows put the lighter ones on the left and the darker on
    // the right, so the skull looks rounded.
    const Legend legend{{'L', qRgb(224, 224, 224)},
                        {'G', qRgb(168, 168, 168)},
                        {'D', qRgb(104, 104, 104)},
                        {'K', qRgb(24, 24, 24)}};
    paintRows(img, 0, 0,
              {
                  "..................",
                  "......DDDDDD......",
                  "....DDLLLLLGDD....",
                  "...DLLLLLLLLGGD...",
                  "..DLLLLLLLLGGGGD..",
                  "..DLLLLLLLGGGGGD..",
                  "..DLKKKLLGGKKKGD..",
                  "..DLKKKKGGKKKKGD..",
                  "..DGKKKGGGGKKKGD..",
                  "...DGGGGKKGGGGD...",
                  "....DGGGKKGGGD....",
                  ".....DGGGGGGD.....",
                  ".....DKGKGKGD.....",
                  ".....DGKGKGKD.....",
                  "......DGGGGD......",
                  ".......DDDD.......",
                  "..................",
                  "..................",
              },
              legend);
}

void diagonalBars(QImage& img) {
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            // In C++ the remainder of a negative number is negative, so 6 is added and the
            // remainder taken again: at (0, 1) -1 becomes 5. Without this, pixels below the main
            // diagonal would get negative values and break the pattern. Values 0 to 2 form the
            // grey bar, lit and shaded at its edges, and 3 to 5 the light gap.
            const int k = ((x - y) % 6 + 6) % 6;
            QRgb col = k < 3 ? qRgb(128, 128, 128) : qRgb(240, 240, 240);
            if (k == 0) col = qRgb(150, 150, 150);
            if (k == 2) col = qRgb(100, 100, 100);
            img.setPixel(x, y, col);
        }
}

void basketWeave(QImage& img) {
    // Four 9 x 9 squares of three bricks each, laid across and upright by turns; the bricks alternate
    // red and magenta and are parted by dark mortar.
    for (int y = 0; y < Inner; ++y)
        for (int x = 0; x < Inner; ++x) {
            const int bx = x / 9;
            const int by = y / 9;
            const bool across = (bx + by) % 2 == 0;
            // Swapping the axes lets one set of rules draw both kinds of square. Pixel (3, 4) lies
            // in an across square with u = 3, v = 4, so brick = 1 and w = 1: the dark side of a
            // magenta brick.
            const int u = across ? x % 9 : y % 9; // along the brick
            const int v = across ? y % 9 : x % 9; // across the brick
            const int brick = v / 3;
            const int w = v % 3;
            QRgb col;
            // The third row of each brick and the last pixel of its length are mortar, leaving a
            // body of 8 x 2.
            if (w == 2 || u == 8) {
                col = qRgb(70, 0, 30);
            } else {
                const bool red = (brick + bx + by) % 2 == 0;
                const QRgb light = red ? qRgb(255, 80, 64) : qRgb(255, 96, 255);
                const QRgb dark = red ? qRgb(200, 24, 24) : qRgb(192, 0, 176);
                // The light edge stops one pixel short, so the far end is dark as well as the
                // second row.
                col = (w == 0 && u < 7) ? light : dark;
            }
            img.setPixel(x, y, col);
        }
}

// Position decides the tile: entry 0 is drawn on tile 1, entry 13 on tile 14. Reordering moves
// pictures on the sheet. The size must match the limit in cellSheet; a missing entry would be a
// null pointer, called all the same.
constexpr std::array<Picture, 14> Pictures{stripes, ringOnStripe, triangles,      yinYang,    bands,
                                           splash,  heart,        chequeredCross, shield,     smiley,
                                           flowers, skull,        diagonalBars,   basketWeave};

} // namespace

QImage cellSheet() {
    QImage sheet(Side * 16, Side, QImage::Format_RGB32);
    sheet.fill(Silver);
    // Dark above and light below, the reverse of the other tiles, makes this one look sunken.
    frame(sheet, 0, Grey, White);
    for (int t = 1; t < 16; ++t) {
        if (t <= 14) {
            QImage inner(Inner, Inner, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so the canvas gets the tile's face colour before
            // the picture is drawn.
            inner.fill(Silver);
            Pictures[static_cast<std::size_t>(t - 1)](inner);
            // This painter lives only to the end of the block, so it has finished with the sheet
            // before frame sets pixels in it directly.
            QPainter p(&sheet);
            // Copied without scaling: tile 14 fills x = 281 to 298, leaving 280 and 299 for the
            // rim.
            p.drawImage(Side * t + 1, 1, inner);
        }
        frame(sheet, t, White, Grey);
    }
    return sheet;
}

} // namespace artgen
