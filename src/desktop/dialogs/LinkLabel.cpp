/*
 * Makes a label that acts as a link for mouse, keyboard and screen readers. A left click, Return
 * or Space leads to click(), which hands the target to the desktop. The constructor sets the
 * underline and a readable link colour, and changeEvent restores the underline when the font
 * changes. The target is stored apart from the shown text, so the two may differ.
 */
#include "LinkLabel.h"

#include "Contrast.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace parzella {

namespace {

// A link named by its text.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    // The link's text and target stand in only while no accessible name or description has been
    // set.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel*>(widget())->text();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const LinkLabel*>(widget())->target();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* linkAccessible(const QString& key, QObject* object) {
    // Qt passes a class name as the key. The cast holds only for this one, and null leaves other
    // classes to other factories.
    if (key == QLatin1String("parzella::LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : LinkLabel(QString(), QString(), parent) {}

LinkLabel::LinkLabel(const QString& text, const QString& target, QWidget* parent)
    : QLabel(text, parent), target_(target) {
    // The initialiser of a static local runs once, so further links do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&linkAccessible);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    ReadableText::keep(this, QPalette::WindowText, QPalette::Window, QPalette::Link);
    applyLook();
}

void LinkLabel::applyLook() {
    // setFont raises FontChange, which comes back here through changeEvent; this check ends the
    // loop.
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
    // A target that cannot be opened disables the label, and the check above then ignores further
    // clicks.
    if (!QDesktopServices::openUrl(QUrl(target_))) setEnabled(false);
}

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    // Pressing another button while the left one is held clears this, so the left release then
    // opens nothing.
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the label cancels the click.
    const bool clicked =
        pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (clicked) click();
}

} // namespace parzella

namespace parzella {

void LinkLabel::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        e->modifiers() == Qt::NoModifier) {
        // Returning without the base call keeps the key from the dialog, where Enter would press
        // the default button.
        click();
        return;
    }
    QLabel::keyPressEvent(e);
}

void LinkLabel::paintEvent(QPaintEvent* e) {
    // The text is drawn first, so the focus frame lies over it.
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    // The keyboard's place: the style's dotted frame around the text.
    QPainter p(this);
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    opt.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
}

} // namespace parzella
