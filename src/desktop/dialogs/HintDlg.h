#pragma once
#include "GameDialog.h"

class QPlainTextEdit;

namespace parzella {

// The rules of the game, in German (tipD) or English (TipE) by the language. The player may type
// into the texts; nothing is kept. Unlike the other dialogs it does not move itself: it opens centred
// on the screen the first time and afterwards where the player left it.
class THintDlg : public GameDialog {
    Q_OBJECT
public:
    explicit THintDlg(QWidget* mainForm);

    QPlainTextEdit* tipD = nullptr;
    QPlainTextEdit* TipE = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void FormActivate() override;
    void showEvent(QShowEvent* e) override;

private:
    bool shownBefore_ = false;
};

} // namespace parzella
