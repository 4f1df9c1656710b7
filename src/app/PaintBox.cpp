#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace parzella {

namespace {
// The logical pixel a press lies in. On a fractionally scaled screen a press has a fractional
// logical position; rounding it would move a press on the last device pixel of a cell into the
// next cell, and one on the last pixel of the board off the board.
QPoint pixelOf(const QPointF& p) {
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}
} // namespace

PaintBox::PaintBox(const QImage& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent* e) {
    if (beforeFirstPaint_) {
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

void PaintBox::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = pixelOf(e->position());
    emit pressed(e->button(), e->modifiers(), pos.x(), pos.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is a press like any other.
    mousePressEvent(e);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(pixelOf(e->position()))) emit leftClicked();
}

} // namespace parzella
