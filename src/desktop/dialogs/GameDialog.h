#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace parzella {

// What every dialog of the game shares: a fixed size with a close box and no resizing, the game's
// font, the main window's icon, buttons that close it with their modal result (closing by the close
// box gives mrCancel; Escape only where the dialog has a cancel button), and texts and place set anew
// each time it is activated.
class GameDialog : public QDialog {
    Q_OBJECT
public:
    GameDialog(QWidget* mainForm, int clientWidth, int clientHeight);

    QWidget* mainForm() const { return mainForm_; }

    // Closing by the close box, or by Escape in a dialog with a cancel button.
    void reject() override;

protected:
    // Runs each time the dialog is activated, and as it is shown.
    virtual void FormActivate() = 0;

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // Escape answers like the cancel button; a dialog without one ignores it.
    void setCancelButton(QPushButton* cancel) { cancelButton_ = cancel; }

    // The control that has the focus when the dialog opens.
    void setActiveControl(QWidget* control) { activeControl_ = control; }
    // Enter inside this control presses the default button instead of reaching the control.
    void passEnterToDefault(QWidget* control);

    QLabel* makeIcon(const QRect& bounds);
    QLabel* makePicture(const QString& resource, const QRect& bounds);
    QFrame* makeBevel(const QRect& bounds);
    QFrame* makeBottomLine(const QRect& bounds);
    // A button with a small glyph; a modalResult other than 0 closes the dialog with it.
    QPushButton* makeButton(const char* name, const QString& text, const QString& glyph, const QRect& bounds,
                            int modalResult);

private:
    QWidget* mainForm_;
    QWidget* activeControl_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace parzella
