#include "ScrollText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace parzella {

ScrollText::ScrollText(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Light yellow on black, whatever the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, QColor(255, 255, 128));
    setPalette(colours);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ScrollText::advance);
}

void ScrollText::setLine(const QString& text) {
    text_ = text;
    line_ = QPixmap(); // laid out again when it is next needed
    repaint();
}

void ScrollText::renderLine() const {
    // The line is laid out once, when it is first shown; every step only copies it to its new place.
    if (!line_.isNull()) return;
    const QFontMetrics fm(font());
    textWidth_ = fm.horizontalAdvance(text_);
    const qreal dpr = devicePixelRatioF();
    line_ = QPixmap(QSize(std::max(textWidth_, 1), std::max(fm.height(), 1)) * dpr);
    line_.setDevicePixelRatio(dpr);
    line_.fill(palette().color(QPalette::Window));
    QPainter p(&line_);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(0, fm.ascent(), text_);
}

void ScrollText::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) line_ = QPixmap();
    QWidget::changeEvent(e);
}

void ScrollText::setScroll(bool on) {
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
    const double x = (textWidth + innerWidth) * (1.0 - static_cast<double>(step) / Steps);
    return static_cast<int>(std::lround(x)) - textWidth;
}

int ScrollText::textLeft() const {
    renderLine();
    return textLeft(step_, textWidth_, width());
}

void ScrollText::advance() {
    if (++step_ > Steps) step_ = 0;
    update();
}

void ScrollText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // At step 0 the line stands just past the right edge, whatever its width: nothing of it shows,
    // and it is laid out at the next step. So the window's first frame lays out no banner.
    if (step_ == 0) return;
    // Centred vertically, or at the top when the line is higher than the banner.
    const int left = textLeft();
    const int h = QFontMetrics(font()).height();
    const int top = h > height() ? 0 : (height() - h) / 2;
    p.drawPixmap(left, top, line_);
}

void ScrollText::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

} // namespace parzella
