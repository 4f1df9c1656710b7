#pragma once
#include "GameDialog.h"

class QPlainTextEdit;

namespace parzella {

class LinkLabel;

// The info dialog: the game's title, who made it and how to reach them, the association the makers
// belong to, and the terms of use in the player's language.
class TFreewareDlg : public GameDialog {
    Q_OBJECT
public:
    explicit TFreewareDlg(QWidget* mainForm);

    QLabel* progname = nullptr;
    QLabel* memberlabel = nullptr;
    LinkLabel* LMDSimpleLabel1 = nullptr; // the mail address
    LinkLabel* LMDSimpleLabel2 = nullptr; // the homepage
    QPlainTextEdit* Memodeu = nullptr;
    QPlainTextEdit* Memoeng = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void FormActivate() override;
};

} // namespace parzella
