#pragma once
#include "GameDialog.h"
#include "core/text/Texts.h"

#include <optional>

namespace parzella {

// The layout the four small message dialogs share: the icon and a message in a frame, buttons below.
// Its texts are taken from the table of texts in the language chosen, on every activation.
class TMessageDlg : public GameDialog {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr; // only the two questions have one

protected:
    // sizedToText: the label keeps its left and top and takes the size of its one line.
    TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool sizedToText, text::Id message);
    void FormActivate() override;
    // The Yes (default) and No buttons of the two questions.
    void makeYesNoButtons();

    // The buttons' texts; none leaves the button's text as it is.
    std::optional<text::Id> okText;
    std::optional<text::Id> cancelText;

private:
    text::Id message_;
    bool sizedToText_;
};

} // namespace parzella
