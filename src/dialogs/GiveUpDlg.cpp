#include "GiveUpDlg.h"

#include "game/Frontend.h"

#include <QLabel>
#include <QPushButton>

namespace parzella {

TGiveUpDlg::TGiveUpDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(56, 20, 189, 26), true, true,
                  {"Willst Du das Spiel wirklich aufgeben?", "Do you really want to give up the game?"}) {
    setObjectName(QStringLiteral("GiveUpDlg"));
    OKBtn = makeButton(QStringLiteral("Ja"), QStringLiteral(":/dialogs/yes.png"), QRect(40, 68, 77, 27), mrYes);
    CancelBtn = makeButton(QStringLiteral("Nein"), QStringLiteral(":/dialogs/no.png"), QRect(136, 68, 77, 27), mrCancel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OKBtn->setDefault(true);
    CancelBtn->setAutoDefault(false);
    ok_ = {"Ja", "Yes"};
    cancel_ = {"Nein", "No"};
    OKBtn->setFocus();
}

} // namespace parzella
