/*
 * A label that acts as a link: a left click opens its target through the desktop's URL handler.
 * Press and release together make the click, with pressed_ carrying the state between them.
 */
#include "LinkLabel.h"

#include "Contrast.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace parzella {

LinkLabel::LinkLabel(QWidget* parent) : LinkLabel(QString(), QString(), parent) {}

LinkLabel::LinkLabel(const QString& text, const QString& target, QWidget* parent)
    : QLabel(text, parent), target_(target) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    ReadableText::keep(this, QPalette::WindowText, QPalette::Window, QPalette::Link);
    applyLook();
}

void LinkLabel::applyLook() {
    // setFont raises another FontChange, which leads back here through changeEvent; the test ends
    // that loop.
    if (!font().underline()) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
}

void LinkLabel::changeEvent(QEvent* e) {
    // A font handed down or set later keeps the underline.
    if (e->type() == QEvent::FontChange) applyLook();
    QLabel::changeEvent(e);
}

void LinkLabel::click() {
    if (!isEnabled()) return;
    // A target that cannot be opened disables the label, so later clicks return early.
    if (!QDesktopServices::openUrl(QUrl(target_))) setEnabled(false);
}

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the label cancels the click, as with a button.
    const bool clicked =
        pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (clicked) click();
}

} // namespace parzella
