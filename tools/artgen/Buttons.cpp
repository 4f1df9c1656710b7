// The pictures of the fifteen buttons of the main window: nine in the toolbar, six beside the board.
// Most are 18 x 18; the sound button holds two 16 x 16 pictures side by side (on and greyed), the
// language button's lips are 15 x 15. All have a transparent ground.

#include "Art.h"
#include "Drawing.h"
#include "PixelMap.h"

#include <QTransform>

#include <cmath>
#include <map>
#include <numbers>

namespace artgen {

const char* const ButtonNames[15] = {"new",   "pause", "exit",  "highscore", "rules",
                                     "info",  "sound", "back",  "tongue",    "left",
                                     "right", "vert",  "horiz", "blast",     "giveup"};

namespace {

constexpr double Pi = std::numbers::pi;

QColor c(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

// A hand pointing to the right: a sleeve cuff, a closed fist and the index finger stretched out.
void pointingHand(QPainter& p, int s) {
    const QColor skinEdge = c(120, 64, 24);
    const auto skin = linear(QPointF(0, 4), QPointF(0, 16), c(255, 226, 186), c(232, 164, 110));
    QPainterPath finger;
    finger.addRoundedRect(QRectF(8.5, 5.0, 9.0, 3.4), 1.7, 1.7);
    QPainterPath fist;
    fist.addRoundedRect(QRectF(4.0, 5.0, 8.4, 10.5), 2.6, 2.6);
    fillOutlined(p, s, finger.united(fist), skin, skinEdge);
    // Curled fingers under the pointing one, their tips showing right of the fist.
    for (int i = 0; i < 3; ++i) {
        QPainterPath tip;
        tip.addRoundedRect(QRectF(8.0, 8.4 + 2.3 * i, 4.9 - 0.4 * i, 2.3), 1.1, 1.1);
        fillOutlined(p, s, tip, skin, skinEdge, 0.8);
    }
    // The thumb lying across the fist.
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(4.8, 8.2, 4.6, 2.2), 1.1, 1.1);
    fillOutlined(p, s, thumb, c(250, 206, 160), skinEdge, 0.8);
    // The cuff.
    QPainterPath cuff;
    cuff.addRect(QRectF(0.5, 4.5, 3.8, 11.5));
    fillOutlined(p, s, cuff, linear(QPointF(0.5, 0), QPointF(4.3, 0), c(120, 160, 255), c(30, 60, 190)),
                 c(10, 30, 110));
}

// A steaming cup of coffee on its saucer.
void coffeeCup(QPainter& p, int s) {
    QPainterPath saucer;
    saucer.addEllipse(QRectF(1.0, 14.2, 15.0, 3.2));
    fillOutlined(p, s, saucer, c(235, 235, 240), c(90, 90, 110));
    QPainterPath handle;
    handle.addEllipse(QRectF(10.6, 8.6, 5.4, 4.6));
    QPainterPath hole;
    hole.addEllipse(QRectF(12.2, 10.0, 2.4, 1.9));
    fillOutlined(p, s, handle.subtracted(hole), c(245, 245, 250), c(90, 90, 110));
    QPainterPath cup;
    cup.moveTo(2.6, 8.0);
    cup.lineTo(13.4, 8.0);
    cup.cubicTo(13.4, 13.0, 11.6, 15.4, 8.0, 15.4);
    cup.cubicTo(4.4, 15.4, 2.6, 13.0, 2.6, 8.0);
    cup.closeSubpath();
    fillOutlined(p, s, cup, linear(QPointF(2.6, 0), QPointF(13.4, 0), c(255, 255, 255), c(196, 196, 210)),
                 c(90, 90, 110));
    QPainterPath coffee;
    coffee.addEllipse(QRectF(3.1, 7.2, 9.8, 1.9));
    p.setPen(Qt::NoPen);
    p.setBrush(c(110, 60, 20));
    p.drawPath(coffee);
    // Three curls of steam.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(150, 150, 165), s == 1 ? 1.0 : 0.8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double x = 4.8 + 3.2 * i;
        QPainterPath curl;
        curl.moveTo(x, 6.0);
        curl.cubicTo(x - 1.4, 4.8, x + 1.4, 3.4, x, 2.2 - (i == 1 ? 1.0 : 0.0));
        p.drawPath(curl);
    }
}

// A door standing ajar in its frame, dark beyond.
void door(QPainter& p, int s) {
    QPainterPath frame;
    frame.addRect(QRectF(3.5, 0.5, 11.0, 17.0));
    fillOutlined(p, s, frame, c(110, 64, 28), c(60, 30, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(c(20, 16, 30));
    p.drawRect(QRectF(5.0, 2.0, 8.0, 15.5));
    QPainterPath leaf;
    leaf.moveTo(5.0, 2.0);
    leaf.lineTo(10.6, 3.2);
    leaf.lineTo(10.6, 16.6);
    leaf.lineTo(5.0, 17.5);
    leaf.closeSubpath();
    fillOutlined(p, s, leaf, linear(QPointF(5, 0), QPointF(10.6, 0), c(214, 140, 70), c(160, 92, 36)),
                 c(70, 36, 10), 0.9);
    // Two panels and the knob.
    p.setPen(QPen(c(120, 66, 20), s == 1 ? 0.8 : 0.6));
    p.setBrush(Qt::NoBrush);
    QPolygonF top{QPointF(6.4, 4.4), QPointF(9.4, 5.0), QPointF(9.4, 8.8), QPointF(6.4, 8.6)};
    QPolygonF bottom{QPointF(6.4, 10.6), QPointF(9.4, 10.7), QPointF(9.4, 14.8), QPointF(6.4, 15.2)};
    p.drawPolygon(top);
    p.drawPolygon(bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(c(255, 214, 0));
    p.drawEllipse(QPointF(9.6, 9.8), 0.9, 0.9);
}

// Digits 1 to 3 as pixel rows, one set for each scale.
void digit(QImage& img, int which, int x, int y, int scale, QRgb ink) {
    static const std::map<int, std::vector<std::string_view>> Small{{1, {".X.", "XX.", ".X.", ".X.", "XXX"}},
                                                                    {2, {"XX.", "..X", ".X.", "X..", "XXX"}},
                                                                    {3, {"XX.", "..X", ".X.", "..X", "XX."}}};
    static const std::map<int, std::vector<std::string_view>> Large{
        {1, {"..XX..", ".XXX..", "XXXX..", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..", "XXXXXX"}},
        {2, {".XXXX.", "XX..XX", "....XX", "...XX.", "..XX..", ".XX...", "XX....", "XX....", "XXXXXX"}},
        {3, {".XXXX.", "XX..XX", "....XX", "..XXX.", "....XX", "....XX", "....XX", "XX..XX", ".XXXX."}}};
    const auto& rows = (scale == 1 ? Small : Large).at(which);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < rows[r].size(); ++k)
            if (rows[r][k] == 'X') img.setPixel(x + static_cast<int>(k), y + static_cast<int>(r), ink);
}

// The winners' podium: the middle step for the first place, the left for the second, the right for
// the third, each with its number.
void podium(QImage& img, QPainter& p, int s) {
    struct Step {
        QRectF r;
        QColor light, dark;
        int place;
    };
    const Step steps[]{{QRectF(6.0, 6.5, 6.0, 11.0), c(255, 236, 110), c(214, 160, 0), 1},
                       {QRectF(0.5, 9.5, 5.5, 8.0), c(240, 240, 248), c(150, 150, 170), 2},
                       {QRectF(12.0, 11.5, 5.5, 6.0), c(236, 170, 110), c(164, 90, 36), 3}};
    for (const Step& st : steps) {
        QPainterPath box;
        box.addRect(st.r);
        fillOutlined(p, s, box, linear(st.r.topLeft(), st.r.topRight(), st.light, st.dark), c(60, 50, 40));
    }
    p.end();
    const QRgb ink = qRgb(40, 30, 20);
    for (const Step& st : steps) {
        const int w = s == 1 ? 3 : 6;
        const int x = static_cast<int>(std::lround((st.r.center().x()) * s - w / 2.0));
        const int y = static_cast<int>(std::lround((st.r.top() + 1.5) * s));
        digit(img, st.place, x, y, s, ink);
    }
}

// A red or blue ball with a white sign on it.
void ball(QPainter& p, int s, const QColor& light, const QColor& mid, const QColor& dark,
          const QColor& edge) {
    QPainterPath b;
    b.addEllipse(QPointF(9, 9), 8.2, 8.2);
    fillOutlined(p, s, b, ballGradient(QPointF(9, 9), 8.2, light, mid, dark), edge);
}

void paragraphBall(QImage& img, QPainter& p, int s) {
    ball(p, s, c(255, 170, 160), c(230, 30, 30), c(130, 0, 0), c(90, 0, 0));
    if (s == 1) {
        // Curves of a pixel's width blur into a smudge at this size; the sign is set pixel by pixel.
        p.end();
        const QRgb w = qRgb(255, 255, 255);
        const QRgb h = qRgb(255, 196, 190);
        // An open C above, a closed ring in the middle and a turned C below.
        paintRows(img, 7, 4,
                  {".WWW.", "W...h", "W....", ".WWW.", "W...W", "W...W", ".WWW.", "....W", "h...W", ".WWW."},
                  {{'W', w}, {'h', h}});
        return;
    }
    // The section sign: an S over an S, their middles forming a loop.
    QPainterPath sign;
    sign.moveTo(11.0, 5.0);
    sign.cubicTo(10.4, 3.4, 7.0, 3.4, 7.0, 5.2);
    sign.cubicTo(7.0, 7.0, 11.2, 7.4, 11.2, 9.6);
    sign.cubicTo(11.2, 11.2, 9.4, 11.6, 8.4, 11.4);
    sign.moveTo(7.0, 13.0);
    sign.cubicTo(7.6, 14.6, 11.0, 14.6, 11.0, 12.8);
    sign.cubicTo(11.0, 11.0, 6.8, 10.6, 6.8, 8.4);
    sign.cubicTo(6.8, 6.8, 8.6, 6.4, 9.6, 6.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(sign);
}

void infoBall(QPainter& p, int s) {
    ball(p, s, c(170, 200, 255), c(30, 80, 230), c(0, 20, 120), c(0, 10, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(9, 4.9), 1.5, 1.5);
    QPainterPath i;
    i.moveTo(7.0, 7.6);
    i.lineTo(10.0, 7.6);
    i.lineTo(10.0, 13.0);
    i.lineTo(11.2, 13.0);
    i.lineTo(11.2, 14.4);
    i.lineTo(6.8, 14.4);
    i.lineTo(6.8, 13.0);
    i.lineTo(8.0, 13.0);
    i.lineTo(8.0, 9.0);
    i.lineTo(7.0, 9.0);
    i.closeSubpath();
    p.drawPath(i);
}

// A loudspeaker with three arcs of sound, in 16 x 16 units.
void loudspeaker(QPainter& p, int s) {
    QPainterPath box;
    box.addRect(QRectF(1.5, 5.5, 3.0, 5.0));
    QPainterPath cone;
    cone.moveTo(4.5, 5.5);
    cone.lineTo(8.5, 2.0);
    cone.lineTo(8.5, 14.0);
    cone.lineTo(4.5, 10.5);
    cone.closeSubpath();
    fillOutlined(p, s, box, c(70, 70, 80), c(20, 20, 30));
    fillOutlined(p, s, cone, linear(QPointF(4.5, 0), QPointF(8.5, 0), c(120, 120, 135), c(200, 200, 215)),
                 c(20, 20, 30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(0, 90, 220), s == 1 ? 1.1 : 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 3; ++k) {
        const double r = 2.4 + 2.1 * k;
        p.drawArc(QRectF(9.0 - r, 8.0 - r, 2 * r, 2 * r), -45 * 16 + k * 5 * 16, 90 * 16 - k * 10 * 16);
    }
}

// The sound button's two pictures: the loudspeaker, and its greyed form, cut out in grey with a white
// shadow below and right, as a disabled picture is drawn on the classic button face.
QImage soundPair(int s) {
    QImage speaker = transparentImage(16 * s, 16 * s);
    {
        QPainter p(&speaker);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s, s);
        loudspeaker(p, s);
    }
    const auto silhouette = [&](QRgb colour) {
        QImage m = transparentImage(16 * s, 16 * s);
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) {
                const int a = qAlpha(speaker.pixel(x, y));
                m.setPixel(x, y, qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), a)));
            }
        return m;
    };
    QImage pair = transparentImage(32 * s, 16 * s);
    QPainter p(&pair);
    p.drawImage(0, 0, speaker);
    p.drawImage(16 * s + s, s, silhouette(qRgb(255, 255, 255)));
    p.drawImage(16 * s, 0, silhouette(qRgb(128, 128, 128)));
    return pair;
}

// A bit of wall: three courses of grey stones with dark joints.
void stoneWall(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(c(60, 58, 56));
    p.drawRect(QRectF(0.5, 1.0, 17.0, 16.0));
    struct Stone {
        double x0, y0, x1, y1;
        int shade;
    };
    constexpr Stone stones[]{{1.5, 2.0, 9.0, 6.5, 178},    {10.0, 2.0, 16.5, 6.5, 150},
                             {1.5, 7.5, 5.0, 11.5, 146},   {6.0, 7.5, 12.5, 11.5, 186},
                             {13.5, 7.5, 16.5, 11.5, 164}, {1.5, 12.5, 8.0, 16.0, 160},
                             {9.0, 12.5, 16.5, 16.0, 176}};
    for (const Stone& st : stones) {
        const QRectF r(st.x0, st.y0, st.x1 - st.x0, st.y1 - st.y0);
        QPainterPath stone;
        stone.addRoundedRect(r, 0.9, 0.9);
        const int v = st.shade;
        p.setPen(Qt::NoPen);
        p.setBrush(
            linear(r.topLeft(), r.bottomRight(), c(v + 50, v + 50, v + 46), c(v - 40, v - 40, v - 42)));
        p.drawPath(stone);
        p.setBrush(c(v, v, v - 4));
        p.drawRoundedRect(r.adjusted(0.8, 0.8, -0.8, -0.8), 0.6, 0.6);
    }
}

// Red lips, in 15 x 15 units.
void lips(QPainter& p, int s) {
    QPainterPath upper;
    upper.moveTo(0.6, 7.6);
    upper.cubicTo(2.4, 5.6, 3.6, 3.2, 5.2, 3.4);
    upper.cubicTo(6.4, 3.5, 7.0, 4.4, 7.5, 4.6);
    upper.cubicTo(8.0, 4.4, 8.6, 3.5, 9.8, 3.4);
    upper.cubicTo(11.4, 3.2, 12.6, 5.6, 14.4, 7.6);
    upper.cubicTo(11.0, 7.2, 9.4, 8.2, 7.5, 8.0);
    upper.cubicTo(5.6, 8.2, 4.0, 7.2, 0.6, 7.6);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(0.6, 7.6);
    lower.cubicTo(4.0, 7.8, 5.6, 8.9, 7.5, 8.7);
    lower.cubicTo(9.4, 8.9, 11.0, 7.8, 14.4, 7.6);
    lower.cubicTo(12.4, 10.6, 10.4, 12.2, 7.5, 12.2);
    lower.cubicTo(4.6, 12.2, 2.6, 10.6, 0.6, 7.6);
    lower.closeSubpath();
    const QColor edge = c(110, 0, 20);
    fillOutlined(p, s, upper, linear(QPointF(0, 3), QPointF(0, 8), c(236, 40, 70), c(170, 0, 30)), edge, 0.8);
    fillOutlined(p, s, lower, linear(QPointF(0, 8), QPointF(0, 12.2), c(250, 70, 96), c(176, 0, 32)), edge,
                 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(c(255, 190, 200, 200));
    p.drawEllipse(QRectF(5.4, 9.4, 3.0, 1.2));
}

// A thick arrow bent round a circle, turning clockwise or counter-clockwise, with its head at the end.
void turningArrow(QPainter& p, int s, bool clockwise, const QColor& light, const QColor& dark,
                  const QColor& edge) {
    const QPointF m(9, 10.0);
    constexpr double R = 5.4;
    constexpr double Width = 2.8;
    // Angles in degrees, counter-clockwise on the screen from three o'clock. The head ends at the top,
    // pointing along the turn into the gap the arc leaves beside it.
    const double start = clockwise ? 20 : 160;
    const double sweep = clockwise ? -290 : 290;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(m.x() - R, m.y() - R, 2 * R, 2 * R), start);
    arc.arcTo(QRectF(m.x() - R, m.y() - R, 2 * R, 2 * R), start, sweep);
    QPainterPath shape = strokeShape(arc, Width, Qt::FlatCap, Qt::RoundJoin);
    const double end = (start + sweep) * Pi / 180;
    const QPointF tip0(m.x() + R * std::cos(end), m.y() - R * std::sin(end));
    // The direction of travel at the end of the arc.
    const double dir = clockwise ? 1 : -1;
    const QPointF along(dir * std::sin(end), dir * std::cos(end));
    const QPointF across(std::cos(end), -std::sin(end));
    QPainterPath head;
    head.moveTo(tip0 + along * 4.0);
    head.lineTo(tip0 + across * 3.6);
    head.lineTo(tip0 - across * 3.6);
    head.closeSubpath();
    shape = shape.united(head).simplified();
    fillOutlined(p, s, shape, linear(QPointF(2, 2), QPointF(16, 16), light, dark), edge);
}

// A straight arrow with a head at both ends, drawn upright and turned for the horizontal one.
void doubleArrow(QPainter& p, int s, bool vertical, const QColor& light, const QColor& dark,
                 const QColor& edge) {
    QPainterPath a;
    a.moveTo(9.0, 0.8);
    a.lineTo(14.6, 6.4);
    a.lineTo(10.6, 6.4);
    a.lineTo(10.6, 11.6);
    a.lineTo(14.6, 11.6);
    a.lineTo(9.0, 17.2);
    a.lineTo(3.4, 11.6);
    a.lineTo(7.4, 11.6);
    a.lineTo(7.4, 6.4);
    a.lineTo(3.4, 6.4);
    a.closeSubpath();
    if (!vertical) a = QTransform().translate(9, 9).rotate(90).translate(-9, -9).map(a);
    fillOutlined(p, s, a, linear(QPointF(3, 3), QPointF(15, 15), light, dark), edge);
}

// A round black bomb with a burning fuse.
void bomb(QPainter& p, int s) {
    const QPointF m(7.6, 10.6);
    constexpr double R = 6.0;
    // The fuse first, so the bomb's neck covers its root.
    QPainterPath fuse;
    fuse.moveTo(11.4, 5.6);
    fuse.cubicTo(12.6, 3.8, 13.2, 3.4, 14.4, 3.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(120, 84, 40), s == 1 ? 1.3 : 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    QPainterPath body;
    body.addEllipse(m, R, R);
    fillOutlined(p, s, body, ballGradient(m, R, c(150, 150, 160), c(40, 40, 46), c(0, 0, 0)), c(0, 0, 0));
    QPainterPath neck;
    neck.addRect(QRectF(-1.5, -1.2, 3.0, 2.4));
    neck = QTransform().translate(11.0, 6.2).rotate(-45).map(neck);
    fillOutlined(p, s, neck, c(90, 90, 100), c(0, 0, 0), 0.8);
    // The spark: a yellow star with an orange heart.
    QPainterPath spark;
    for (int i = 0; i < 16; ++i) {
        const double a = i * Pi / 8;
        const double r = i % 2 == 0 ? 3.2 : 1.2;
        const QPointF q(15.0 + r * std::cos(a), 2.8 + r * std::sin(a));
        if (i == 0)
            spark.moveTo(q);
        else
            spark.lineTo(q);
    }
    spark.closeSubpath();
    p.setPen(QPen(c(230, 80, 0), s == 1 ? 0.6 : 0.5));
    p.setBrush(c(255, 236, 40));
    p.drawPath(spark);
    p.setPen(Qt::NoPen);
    p.setBrush(c(255, 120, 0));
    p.drawEllipse(QPointF(15.0, 2.8), 1.0, 1.0);
}

// A hammer lying from bottom left to top right: a wooden handle and a steel head across its top.
void hammer(QPainter& p, int s) {
    p.save();
    p.translate(9, 9);
    p.rotate(45);
    // Drawn upright in a frame turned by 45 degrees: handle downwards, head at the top.
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-1.3, -4.0, 2.6, 14.4), 1.2, 1.2);
    fillOutlined(p, s, handle, linear(QPointF(-1.3, 0), QPointF(1.3, 0), c(236, 184, 110), c(160, 96, 36)),
                 c(90, 50, 14));
    QPainterPath head;
    head.moveTo(-6.2, -8.2);
    head.lineTo(4.6, -8.2);
    head.lineTo(6.0, -7.4);
    head.lineTo(6.0, -4.2);
    head.lineTo(4.6, -3.4);
    head.lineTo(-4.0, -3.4);
    head.lineTo(-6.2, -4.6);
    head.closeSubpath();
    fillOutlined(p, s, head, linear(QPointF(0, -8.2), QPointF(0, -3.4), c(228, 232, 240), c(96, 100, 116)),
                 c(30, 32, 44));
    p.restore();
}

} // namespace

QImage button(const QString& name, int s) {
    if (name == "sound") return soundPair(s);
    const int units = name == "tongue" ? 15 : 18;
    QImage img = transparentImage(units * s, units * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    if (name == "new") pointingHand(p, s);
    if (name == "pause") coffeeCup(p, s);
    if (name == "exit") door(p, s);
    if (name == "highscore") podium(img, p, s);
    if (name == "rules") paragraphBall(img, p, s);
    if (name == "info") infoBall(p, s);
    if (name == "back") stoneWall(p);
    if (name == "tongue") lips(p, s);
    if (name == "left") turningArrow(p, s, false, c(255, 140, 120), c(200, 0, 0), c(100, 0, 0));
    if (name == "right") turningArrow(p, s, true, c(140, 180, 255), c(0, 40, 210), c(0, 20, 100));
    if (name == "vert") doubleArrow(p, s, true, c(220, 140, 255), c(120, 20, 170), c(60, 0, 90));
    if (name == "horiz") doubleArrow(p, s, false, c(150, 240, 130), c(0, 140, 20), c(0, 70, 10));
    if (name == "blast") bomb(p, s);
    if (name == "giveup") hammer(p, s);
    return img;
}

} // namespace artgen
