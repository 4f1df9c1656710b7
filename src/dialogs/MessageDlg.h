#pragma once
#include "GameDialog.h"

namespace parzella {

// The layout the four small message dialogs share: the icon and a message in a frame, buttons below.
// Its texts come in a German and an English version, chosen on every activation.
class TMessageDlg : public GameDialog {
    Q_OBJECT
public:
    struct Texts {
        QString german;
        QString english;
    };

    QLabel* Label1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // only the two questions have one

protected:
    // sizedToText: the label keeps its left and top and takes the size of its one line.
    TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool sizedToText, Texts message);
    void FormActivate() override;
    // The Yes (default) and No buttons of the two questions.
    void makeYesNoButtons();

    // The buttons' texts by language; an empty pair leaves the button's text as it is.
    Texts okTexts;
    Texts cancelTexts;

private:
    Texts message_;
    bool sizedToText_;
};

} // namespace parzella
