#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace parzella {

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
    const QPoint pos = e->position().toPoint();
    emit pressed(e->button(), e->modifiers(), pos.x(), pos.y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click is a press like any other.
    mousePressEvent(e);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit leftClicked();
}

} // namespace parzella
