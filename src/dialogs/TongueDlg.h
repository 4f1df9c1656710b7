#pragma once
#include "GameDialog.h"

namespace parzella {

// The language dialog: its two buttons set the language of every text.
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
    void showEvent(QShowEvent* e) override;
};

} // namespace parzella
