#include "GiveUpDlg.h"

#include "game/Frontend.h"

#include <QPushButton>

namespace parzella {

TGiveUpDlg::TGiveUpDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(56, 20, 189, 26), true, false,
                  {QStringLiteral("Willst Du das Spiel wirklich aufgeben?"),
                   QStringLiteral("Do you really want to give up the game?")}) {
    setObjectName(QStringLiteral("GiveUpDlg"));
    OKBtn = makeButton("OKBtn", QStringLiteral("Ja"), QStringLiteral(":/dialogs/yes.png"),
                       QRect(40, 68, 77, 27), mrYes);
    CancelBtn = makeButton("CancelBtn", QStringLiteral("Nein"), QStringLiteral(":/dialogs/no.png"),
                           QRect(136, 68, 77, 27), mrCancel);
    OKBtn->setDefault(true);
    okTexts = {QStringLiteral("Ja"), QStringLiteral("Yes")};
    cancelTexts = {QStringLiteral("Nein"), QStringLiteral("No")};
    setActiveControl(OKBtn);
}

} // namespace parzella
