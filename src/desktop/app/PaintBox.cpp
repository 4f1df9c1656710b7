#include "PaintBox.h"

#include "StartMarks.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace parzella {

PaintBox::PaintBox(const QImage& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent* e) {
    if (beforeFirstPaint_) {
        startMark("field's first paint begins");
        const auto prepare = std::move(beforeFirstPaint_);
        beforeFirstPaint_ = nullptr;
        drawingFirstCanvas_ = true;
        prepare();
        drawingFirstCanvas_ = false;
    }
    QPainter p(this);
    // Whole-number scaling on dense screens stays sharp: no smoothing of the pixel art.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect r = e->rect();
    p.drawImage(r, canvas_, r);
}

QPoint PaintBox::fieldPixel(const QMouseEvent* e) const {
    // On a fractionally scaled screen Qt rounds a press's position when it hands the press from the
    // window to the widget: a press on the last device pixel of a cell would land in the next cell,
    // one on the last pixel of the board off the board. The press's position in the window (its
    // scene position) is still exact, and the field lies at a whole logical pixel of the window, so
    // the pixel is taken there, by flooring. An event sent to the field itself, not through the
    // window, carries its own position as the scene position: it does not match the rounded one
    // shifted by the field's place, and its own position is taken.
    QPointF p = e->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (std::abs(p.x() - e->position().x()) > 0.5 || std::abs(p.y() - e->position().y()) > 0.5) p = e->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = fieldPixel(e);
    emit pressed(e->button(), e->modifiers(), pos.x(), pos.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is a press like any other.
    mousePressEvent(e);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(fieldPixel(e))) emit leftClicked();
}

} // namespace parzella
