/*
 * Carries the window behaviour and the control factories that the game's dialogs are built from. A
 * derived constructor places its children at fixed pixel positions and names the control to focus
 * and, if there is one, the cancel button. Showing the dialog calls FormActivate and sets that
 * focus, and each later activation calls FormActivate again. The dialog ends through done(): a
 * button passes its modal result, and reject() passes mrCancel.
 */
#include "GameDialog.h"
#include "Pictures.h"

#include "Fonts.h"
#include "core/game/Frontend.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace parzella {

GameDialog::GameDialog(QWidget* mainForm, int clientWidth, int clientHeight)
    : QDialog(mainForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint),
      mainForm_(mainForm) {
    setModal(true);
    // The face and text colours are the desktop's, light or dark.
    setFont(uiFont());
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
}

// QDialog's own version would end with Rejected, which is 0, the value that makeButton takes to
// mean no result.
void GameDialog::reject() {
    done(mrCancel);
}

bool GameDialog::event(QEvent* e) {
    // This can follow directly on showEvent, so FormActivate must bear running twice in a row.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(e);
}

void GameDialog::showEvent(QShowEvent* e) {
    // The texts and the place are right before the dialog appears, even where no activation follows.
    if (!e->spontaneous()) {
        // A show that comes from the window system, such as restoring a minimised window, skips
        // this and leaves the focus alone. setActiveControl counts for an opening only if it is
        // called before the dialog is shown.
        FormActivate();
        if (activeControl_) activeControl_->setFocus(Qt::ActiveWindowFocusReason);
    }
    QDialog::showEvent(e);
}

void GameDialog::passEnterToDefault(QWidget* control) {
    control->installEventFilter(this);
}

// The first default button that is visible and enabled takes the key, and returning true keeps it
// from the control. Without such a button the key goes on as usual.
bool GameDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto buttons = findChildren<QPushButton*>();
            for (QPushButton* b : buttons) {
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void GameDialog::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer Escape with reject(), so the key stops here even when there is no
    // cancel button to press.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cancelButton_ && cancelButton_->isVisible() && cancelButton_->isEnabled()) cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

QLabel* GameDialog::makeIcon(const QRect& bounds) {
    auto* image = new QLabel(this);
    image->setGeometry(bounds);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (mainForm_ && !mainForm_->windowIcon().isNull())
        image->setPixmap(mainForm_->windowIcon().pixmap(QSize(32, 32), devicePixelRatio()));
    return image;
}

QLabel* GameDialog::makePicture(const QString& resource, const QRect& bounds) {
    auto* image = new QLabel(this);
    image->setGeometry(bounds);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A picture that is missing leaves the place empty.
    const QIcon icon = pictureIcon(resource);
    const QSize size = pictureSize(icon);
    if (size.isValid()) image->setPixmap(icon.pixmap(size, devicePixelRatio()));
    return image;
}

QFrame* GameDialog::makeBevel(const QRect& bounds) {
    auto* bevel = new QFrame(this);
    bevel->setGeometry(bounds);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // At the bottom of the stacking order the frame cannot cover controls made before it, such as
    // the best-scores list's ClearBox.
    bevel->lower();
    return bevel;
}

QFrame* GameDialog::makeBottomLine(const QRect& bounds) {
    // An etched line along the bottom edge of the bounds.
    auto* line = new QFrame(this);
    // QRect::bottom() is y + height - 1: for y = 32 and height 5 it is 36, so the line takes rows
    // 35 and 36.
    line->setGeometry(bounds.x(), bounds.bottom() - 1, bounds.width(), 2);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->lower();
    return line;
}

QPushButton* GameDialog::makeButton(const char* name, const QString& text, const QString& glyph,
                                    const QRect& bounds, int modalResult) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(bounds);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    const QIcon icon = pictureIcon(glyph);
    const QSize size = pictureSize(icon);
    if (size.isValid()) {
        b->setIcon(icon);
        b->setIconSize(size);
    }
    // With 0 a click closes nothing, and the dialog has to connect an action of its own.
    if (modalResult != 0) connect(b, &QPushButton::clicked, this, [this, modalResult] { done(modalResult); });
    return b;
}

} // namespace parzella
