/*
 * Lays out the icon, frame and message of the small dialogs and fills in their texts. A derived
 * constructor passes the message pair and then creates its buttons; texts by language are applied
 * only in FormActivate, so a language change takes effect at the next activation. Buttons a dialog
 * does not create stay null and are skipped there.
 */
#include "MessageDlg.h"

#include "Fonts.h"
#include "Placement.h"
#include "game/Frontend.h"
#include "game/Tongue.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace parzella {

TMessageDlg::TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool sizedToText,
                         Texts message)
    : GameDialog(mainForm, 261, 103), message_(std::move(message)), sizedToText_(sizedToText) {
    setWindowTitle(QStringLiteral("Parzella"));
    makeBevel(QRect(8, 8, 245, 49));
    makeIcon(QRect(16, 16, 32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(labelBounds);
    Label1->setFont(uiFont(11, bold));
    // A label sized to its text stays on one line, while one with fixed bounds wraps and centres
    // inside them.
    Label1->setWordWrap(!sizedToText);
    Label1->setAlignment((sizedToText ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
}

void TMessageDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    const bool german = germanTongue();
    Label1->setText(german ? message_.german : message_.english);
    // Has to follow setText, because the size hint depends on the text just chosen.
    if (sizedToText_) Label1->resize(Label1->sizeHint());
    if (OKBtn && !okTexts.german.isEmpty()) OKBtn->setText(german ? okTexts.german : okTexts.english);
    if (CancelBtn && !cancelTexts.german.isEmpty())
        CancelBtn->setText(german ? cancelTexts.german : cancelTexts.english);
}

void TMessageDlg::makeYesNoButtons() {
    OKBtn = makeButton("OKBtn", QStringLiteral("Ja"), QStringLiteral(":/dialogs/yes.png"), QRect(40, 68, 77, 27),
                       mrYes);
    CancelBtn = makeButton("CancelBtn", QStringLiteral("Nein"), QStringLiteral(":/dialogs/no.png"),
                           QRect(136, 68, 77, 27), mrCancel);
    OKBtn->setDefault(true);
    setCancelButton(CancelBtn);
    // The captions given above are only initial; these pairs replace them on activation.
    okTexts = {QStringLiteral("Ja"), QStringLiteral("Yes")};
    cancelTexts = {QStringLiteral("Nein"), QStringLiteral("No")};
    setActiveControl(OKBtn);
}

} // namespace parzella
