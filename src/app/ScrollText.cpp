/*
 * Moves one line of text from right to left across a black banner, over and over. The timer drives
 * advance, which changes step_ and asks for a repaint; paintEvent then works out the position from
 * step_, the measured text width and the widget's current width.
 */
#include "ScrollText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace parzella {

ScrollText::ScrollText(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ScrollText::advance);
}

void ScrollText::setLine(const QString& text) {
    text_ = text;
    textWidth_ = QFontMetrics(font()).horizontalAdvance(text_);
    repaint();
}

void ScrollText::setScroll(bool on) {
    // Stopping rewinds too, which puts the line beyond the right edge: the banner is not hidden
    // but turns black.
    step_ = 0;
    if (on) {
        show();
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

int ScrollText::textLeft(int step, int textWidth, int innerWidth) {
    // Step 0 starts the text at the right edge, and the last step ends it at the left one. With a
    // text 200 wide in a banner of 300, halfway gives 250 - 200 = 50.
    const double x = (textWidth + innerWidth) * (1.0 - static_cast<double>(step) / Steps);
    return static_cast<int>(std::lround(x)) - textWidth;
}

int ScrollText::textLeft() const { return textLeft(step_, textWidth_, width()); }

void ScrollText::advance() {
    if (++step_ > Steps)
        step_ = 0;
    update();
}

void ScrollText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(QColor(255, 255, 128));
    p.setFont(font());
    const QFontMetrics fm(font());
    // Centred vertically, or at the top when the line is higher than the banner.
    const int top = fm.height() > height() ? 0 : (height() - fm.height()) / 2;
    p.drawText(textLeft(), top + fm.ascent(), text_);
}

void ScrollText::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

} // namespace parzella
