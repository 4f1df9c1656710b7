#pragma once
#include "GameDialog.h"

namespace parzella {

// The four small message dialogs share one layout: a framed message with the icon, and buttons below.
class TMessageDlg : public GameDialog {
    Q_OBJECT
public:
    struct Texts {
        const char* german;
        const char* english;
    };

    QLabel* Label1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // only the two questions have it

protected:
    TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool wrap, Texts message);
    void FormActivate() override;

    Texts message_;
    Texts ok_{nullptr, nullptr};
    Texts cancel_{nullptr, nullptr};
};

} // namespace parzella
