#pragma once

// Shared helpers for the small vector pictures: the buttons, the dialog glyphs and the emblems.
// Pictures are drawn in their own units (an 18 x 18 button is 18 units) on a painter scaled by 1 or 2,
// so the high-density twin is drawn afresh at its size rather than enlarged.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace artgen {

inline QImage transparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The outline of a stroke along the path, as a fillable shape.
inline QPainterPath strokeShape(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::RoundCap,
                                Qt::PenJoinStyle join = Qt::RoundJoin) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(join);
    return s.createStroke(path).simplified();
}

// Fills the shape and draws its outline; the outline is thinner at scale 2 so the twin looks finer
// rather than heavier.
inline void fillOutlined(QPainter& p, int scale, const QPainterPath& shape, const QBrush& fill,
                         const QColor& edge, double width = 1.0) {
    p.setPen(QPen(edge, scale == 1 ? width : width * 0.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

inline QLinearGradient linear(QPointF a, QPointF b, const QColor& from, const QColor& to) {
    QLinearGradient g(a, b);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A ball lit from the top left.
inline QRadialGradient ballGradient(QPointF centre, double radius, const QColor& light, const QColor& mid,
                                    const QColor& dark) {
    QRadialGradient g(centre, radius * 1.35, QPointF(centre.x() - radius * 0.4, centre.y() - radius * 0.45));
    g.setColorAt(0, light);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, dark);
    return g;
}

} // namespace artgen
