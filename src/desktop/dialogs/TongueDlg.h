#pragma once
#include "GameDialog.h"

namespace parzella {

// The language dialog: its two buttons set the language of every text and close it with mrOk.
// Closing it otherwise leaves the language as it was.
class TTongueDlg : public GameDialog {
    Q_OBJECT
public:
    explicit TTongueDlg(QWidget* mainForm);

    QPushButton* EnglishBtn = nullptr;
    QPushButton* GermanBtn = nullptr;

    void EnglishBtnClick();
    void GermanBtnClick();

protected:
    void FormActivate() override;
};

} // namespace parzella
