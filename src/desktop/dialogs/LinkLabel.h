#pragma once
#include <QLabel>

namespace parzella {

// An underlined, opaque label in the desktop's link colour (blue on a light face, made lighter where
// the face is too dark for it) that opens its target address (a web page, or "mailto:" and a mail
// address) with the desktop's default handler when it is clicked. When the desktop cannot open the
// address the label disables itself for the rest of the run, and later clicks do nothing. Tab reaches
// it; Enter or Space then opens it. Assistive technology sees a link.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    LinkLabel(const QString& text, const QString& target, QWidget* parent = nullptr);

    QString target() const { return target_; }
    void setTarget(const QString& target) { target_ = target; }

    // A click as the player's left click, also for the program's own use.
    void click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyLook();

    QString target_;
    bool pressed_ = false;
};

} // namespace parzella
