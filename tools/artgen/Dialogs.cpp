// The art of the dialogs: the glyphs of the OK, Yes and No buttons, the flags on the two language
// buttons, the game's emblem and the emblem of the freeware authors' association.

#include "Art.h"
#include "Drawing.h"
#include "Lettering.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {

const char* const GlyphNames[5] = {"ok", "yes", "no", "flags-en", "flags-de"};

namespace {

constexpr double Pi = std::numbers::pi;

QColor c(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

// A green tick, 16 x 16 units.
void tick(QPainter& p, int s) {
    QPainterPath t;
    t.moveTo(2.6, 8.6);
    t.lineTo(6.4, 12.4);
    t.lineTo(13.6, 3.6);
    fillOutlined(p, s, strokeShape(t, 3.2, Qt::RoundCap, Qt::MiterJoin),
                 linear(QPointF(2, 3), QPointF(14, 13), c(120, 230, 100), c(0, 140, 20)), c(0, 70, 10));
}

// A red cross, 16 x 16 units.
void cross(QPainter& p, int s) {
    QPainterPath x;
    x.moveTo(3.4, 3.4);
    x.lineTo(12.6, 12.6);
    x.moveTo(12.6, 3.4);
    x.lineTo(3.4, 12.6);
    fillOutlined(p, s, strokeShape(x, 3.2, Qt::RoundCap),
                 linear(QPointF(3, 3), QPointF(13, 13), c(255, 120, 100), c(200, 0, 0)), c(100, 0, 0));
}

// Flags are drawn with whole-unit rectangles, so their stripes land on whole pixels at both scales.
// Each gets a thin dark border.
void border(QPainter& p, QRectF r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(40, 40, 50), 1.0));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void stripes(QPainter& p, QRectF r, const std::vector<QColor>& colours, const std::vector<int>& rows) {
    double y = r.top();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        p.fillRect(QRectF(r.left(), y, r.width(), rows[i]), colours[i % colours.size()]);
        y += rows[i];
    }
}

void unitedStates(QPainter& p, QRectF r, int s) {
    const QRectF in = r.adjusted(1, 1, -1, -1);
    stripes(p, in, {c(200, 16, 46), c(255, 255, 255)},
            std::vector<int>(static_cast<std::size_t>(in.height()), 1));
    const QRectF union_(in.left(), in.top(), 7, 6);
    p.fillRect(union_, c(10, 40, 120));
    if (s == 1) {
        // Dots smaller than a pixel smear into streaks; at this size the stars are single pixels set
        // in the staggered rows of the real flag.
        for (int row = 1; row < 5; ++row)
            for (int col = 1 + (row + 1) % 2; col < 6; col += 2)
                p.fillRect(QRectF(union_.left() + col, union_.top() + row, 1, 1), Qt::white);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawEllipse(QPointF(union_.left() + 1.2 + 2.3 * col, union_.top() + 1.0 + 2.0 * row), 0.45,
                              0.45);
    }
    border(p, r);
}

// At scale 1 the field is 15 x 11 pixels: the crosses are set pixel by pixel on the middle row and
// column (white three wide, red one), and the diagonals by each pixel's distance from them, since
// smoothed lines a pixel or two wide turn into a pink blur.
void unitedKingdom(QPainter& p, QRectF r, int s) {
    const QRectF in = r.adjusted(1, 1, -1, -1);
    const QColor blue = c(1, 33, 105);
    const QColor red = c(200, 16, 46);
    if (s == 1) {
        const int x0 = static_cast<int>(in.left());
        const int y0 = static_cast<int>(in.top());
        const int w = static_cast<int>(in.width());
        const int h = static_cast<int>(in.height());
        const double len = std::hypot(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double cx = x + 0.5;
                const double cy = y + 0.5;
                // Distance from the two diagonals, in pixels.
                const double d1 = std::abs(cx * h - cy * w) / len;
                const double d2 = std::abs((w - cx) * h - cy * w) / len;
                QColor colour = blue;
                if (std::min(d1, d2) < 1.0) colour = Qt::white;
                if (std::min(d1, d2) < 0.35) colour = red;
                const int dx = std::abs(x - w / 2);
                const int dy = std::abs(y - h / 2);
                if (dx <= 1 || dy <= 1) colour = Qt::white;
                if (dx == 0 || dy == 0) colour = red;
                p.fillRect(QRectF(x0 + x, y0 + y, 1, 1), colour);
            }
        border(p, r);
        return;
    }
    p.save();
    p.setClipRect(in);
    p.fillRect(in, blue);
    const QPointF a = in.topLeft();
    const QPointF b = in.bottomRight();
    const QPointF d(in.right(), in.top());
    const QPointF e(in.left(), in.bottom());
    p.setPen(QPen(Qt::white, 2.4));
    p.drawLine(a, b);
    p.drawLine(d, e);
    p.setPen(QPen(red, 0.9));
    p.drawLine(a, b);
    p.drawLine(d, e);
    const QPointF m = in.center();
    p.fillRect(QRectF(in.left(), m.y() - 2, in.width(), 4), Qt::white);
    p.fillRect(QRectF(m.x() - 2, in.top(), 4, in.height()), Qt::white);
    p.fillRect(QRectF(in.left(), m.y() - 1, in.width(), 2), red);
    p.fillRect(QRectF(m.x() - 1, in.top(), 2, in.height()), red);
    p.restore();
    border(p, r);
}

void austria(QPainter& p, QRectF r) {
    stripes(p, r.adjusted(1, 1, -1, -1), {c(200, 16, 46), c(255, 255, 255), c(200, 16, 46)}, {4, 4, 4});
    border(p, r);
}

void germany(QPainter& p, QRectF r) {
    stripes(p, r.adjusted(1, 1, -1, -1), {c(0, 0, 0), c(221, 0, 0), c(255, 206, 0)}, {4, 4, 4});
    border(p, r);
}

void switzerland(QPainter& p, QRectF r) {
    const QRectF in = r.adjusted(1, 1, -1, -1);
    p.fillRect(in, c(218, 41, 28));
    const QPointF m = in.center();
    p.fillRect(QRectF(m.x() - 1, m.y() - 4, 2, 8), Qt::white);
    p.fillRect(QRectF(m.x() - 4, m.y() - 1, 8, 2), Qt::white);
    border(p, r);
}

// Stones for the emblem: small raised squares in the manner of the level tiles.
void stone(QPainter& p, QRectF r, const QColor& face) {
    p.setPen(Qt::NoPen);
    p.fillRect(r, face);
    const QColor light = face.lighter(160);
    const QColor dark = face.darker(180);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), light);
    p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), light);
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), dark);
    p.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), dark);
    p.fillRect(QRectF(r.left() + 2, r.top() + 2, 2, 2), face.lighter(130));
}

// A word of stroke letters, filled with a gradient and outlined, its top left at origin.
void word(QPainter& p, const QString& text, QPointF origin, double unit, double weight, const QBrush& fill,
          const QColor& edge, double edgeWidth) {
    const QPainterPath strokes =
        QTransform().translate(origin.x(), origin.y()).scale(unit, unit).map(wordStrokes(text));
    const QPainterPath shape = strokeShape(strokes, weight * unit);
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

} // namespace

QImage dialogGlyph(const QString& name, int s) {
    if (name == "flags-en" || name == "flags-de") {
        const bool english = name == "flags-en";
        QImage img = transparentImage((english ? 36 : 54) * s, 14 * s);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        if (english) {
            unitedStates(p, QRectF(0, 1, 17, 13), s);
            unitedKingdom(p, QRectF(19, 1, 17, 13), s);
        } else {
            austria(p, QRectF(0, 0, 17, 14));
            germany(p, QRectF(20, 0, 17, 14));
            switzerland(p, QRectF(40, 0, 14, 14));
        }
        return img;
    }
    QImage img = transparentImage(16 * s, 16 * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    if (name == "no")
        cross(p, s);
    else
        tick(p, s);
    return img;
}

QImage emblem(int s) {
    QImage img(100 * s, 75 * s, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.fillRect(QRectF(0, 0, 100, 75), linear(QPointF(0, 0), QPointF(0, 75), c(28, 44, 108), c(8, 14, 44)));
    // A few pieces of the game, made of stones of the level colours, tumbling onto a strip of board.
    struct Piece {
        int x, y;
        const char* cells; // 3 x 3, row by row
        QColor face;
        double angle;
    };
    const std::array<Piece, 4> pieces{{{6, 6, "XX..X..X.", c(220, 30, 30), -8},
                                       {30, 3, ".X.XXX.X.", c(240, 200, 0), 6},
                                       {56, 6, "X..XX..XX", c(30, 170, 50), -5},
                                       {78, 5, "XX.XX....", c(30, 120, 230), 9}}};
    constexpr int Cell = 8;
    for (const Piece& pc : pieces) {
        p.save();
        p.translate(pc.x + 1.5 * Cell, pc.y + 1.5 * Cell);
        p.rotate(pc.angle);
        p.translate(-1.5 * Cell, -1.5 * Cell);
        for (int k = 0; k < 9; ++k)
            if (pc.cells[k] == 'X') stone(p, QRectF((k % 3) * Cell, (k / 3) * Cell, Cell, Cell), pc.face);
        p.restore();
    }
    const double unit = 2.0;
    const double width = wordWidth("Parzella") * unit;
    word(p, "Parzella", QPointF((100 - width) / 2, 41), unit, 1.5,
         linear(QPointF(0, 41), QPointF(0, 61), c(255, 240, 140), c(230, 150, 20)), c(60, 30, 0), 1.2);
    p.fillRect(QRectF(8, 67, 84, 2), c(192, 192, 192));
    p.fillRect(QRectF(8, 67, 84, 1), c(255, 255, 255));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage association(int s) {
    QImage img = transparentImage(121 * s, 69 * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    // A ring of eight puzzle pieces round an ellipse; each piece carries a knob that locks into the
    // hollow of the next.
    const QPointF m(60.5, 34.5);
    constexpr double Rx = 57.0;
    constexpr double Ry = 31.0;
    constexpr double Band = 12.0;
    constexpr int Count = 8;
    const std::array<QColor, Count> colours{c(230, 40, 40),  c(250, 150, 20), c(240, 220, 30),
                                            c(60, 180, 60),  c(30, 180, 200), c(40, 90, 220),
                                            c(130, 60, 200), c(220, 60, 170)};
    const auto onRing = [&](double angle, double inset) {
        return QPointF(m.x() + (Rx - inset) * std::cos(angle), m.y() - (Ry - inset) * std::sin(angle));
    };
    std::array<QPainterPath, Count> shapes;
    for (int i = 0; i < Count; ++i) {
        const double a0 = 2 * Pi * i / Count + Pi / 8;
        const double a1 = 2 * Pi * (i + 1) / Count + Pi / 8;
        QPainterPath sector;
        constexpr int Steps = 24;
        for (int k = 0; k <= Steps; ++k) {
            const QPointF q = onRing(a0 + (a1 - a0) * k / Steps, 0);
            if (k == 0)
                sector.moveTo(q);
            else
                sector.lineTo(q);
        }
        for (int k = Steps; k >= 0; --k)
            sector.lineTo(onRing(a0 + (a1 - a0) * k / Steps, Band));
        sector.closeSubpath();
        shapes[static_cast<std::size_t>(i)] = sector;
    }
    for (int i = 0; i < Count; ++i) {
        const double a1 = 2 * Pi * (i + 1) / Count + Pi / 8;
        // The knob straddles the joint, its centre a little way into the next piece along the ring.
        const QPointF joint = onRing(a1, Band / 2);
        const QPointF ahead = onRing(a1 + 0.01, Band / 2) - joint;
        const QPointF along = ahead / std::hypot(ahead.x(), ahead.y());
        QPainterPath knob;
        knob.addEllipse(joint + along * 1.6, 2.7, 2.7);
        auto& self = shapes[static_cast<std::size_t>(i)];
        auto& next = shapes[static_cast<std::size_t>((i + 1) % Count)];
        self = self.united(knob);
        next = next.subtracted(knob);
    }
    for (int i = 0; i < Count; ++i) {
        const QColor face = colours[static_cast<std::size_t>(i)];
        const QRectF box = shapes[static_cast<std::size_t>(i)].boundingRect();
        p.setPen(QPen(face.darker(220), 1.0));
        p.setBrush(linear(box.topLeft(), box.bottomRight(), face.lighter(140), face.darker(120)));
        p.drawPath(shapes[static_cast<std::size_t>(i)].simplified());
    }
    // The word in the middle, dark with a light rim so it reads on any dialog face.
    const double unit = 1.45;
    const double width = wordWidth("Freeware") * unit;
    word(p, "Freeware", QPointF(m.x() - width / 2, m.y() - 5 * unit), unit, 1.4,
         linear(QPointF(0, m.y() - 8), QPointF(0, m.y() + 8), c(40, 60, 150), c(10, 20, 70)),
         c(255, 255, 255, 220), 1.0);
    return img;
}

} // namespace artgen
