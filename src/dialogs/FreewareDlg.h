#pragma once
#include "GameDialog.h"

class QPlainTextEdit;

namespace parzella {

class LinkLabel;

// The info dialog: the game's title, who made it and how to reach them, and the terms of use.
class TFreewareDlg : public GameDialog {
    Q_OBJECT
public:
    explicit TFreewareDlg(QWidget* mainForm);

    QLabel* progname = nullptr;
    QLabel* memberlabel = nullptr;
    LinkLabel* LMDSimpleLabel1 = nullptr; // mail
    LinkLabel* LMDSimpleLabel2 = nullptr; // homepage
    QPlainTextEdit* Memodeu = nullptr;
    QPlainTextEdit* Memoeng = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void FormActivate() override;
};

} // namespace parzella
