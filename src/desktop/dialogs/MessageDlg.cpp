#include "MessageDlg.h"

#include "Fonts.h"
#include "Placement.h"
#include "core/game/Frontend.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace parzella {

TMessageDlg::TMessageDlg(QWidget* mainForm, const QRect& labelBounds, bool bold, bool sizedToText,
                         text::Id message)
    : GameDialog(mainForm, 261, 103), message_(message), sizedToText_(sizedToText) {
    setWindowTitle(QString::fromUtf8(text::pair(text::Id::DialogTitle).german));
    makeBevel(QRect(8, 8, 245, 49));
    makeIcon(QRect(16, 16, 32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(labelBounds);
    Label1->setFont(uiFont(11, bold));
    Label1->setWordWrap(!sizedToText);
    Label1->setAlignment((sizedToText ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
}

void TMessageDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    Label1->setText(QString::fromUtf8(text::get(message_)));
    if (sizedToText_) Label1->resize(Label1->sizeHint());
    if (OKBtn && okText) OKBtn->setText(QString::fromUtf8(text::get(*okText)));
    if (CancelBtn && cancelText) CancelBtn->setText(QString::fromUtf8(text::get(*cancelText)));
}

void TMessageDlg::makeYesNoButtons() {
    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Yes).german),
                       QStringLiteral(":/dialogs/yes.png"), QRect(40, 68, 77, 27), mrYes);
    CancelBtn = makeButton("CancelBtn", QString::fromUtf8(text::pair(text::Id::No).german),
                           QStringLiteral(":/dialogs/no.png"),
                           QRect(136, 68, 77, 27), mrCancel);
    OKBtn->setDefault(true);
    setCancelButton(CancelBtn);
    okText = text::Id::Yes;
    cancelText = text::Id::No;
    setActiveControl(OKBtn);
}

} // namespace parzella
