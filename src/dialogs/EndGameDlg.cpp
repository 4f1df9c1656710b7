#include "EndGameDlg.h"

#include "game/Frontend.h"

#include <QPushButton>

namespace parzella {

TEndGameDlg::TEndGameDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(72, 20, 153, 29), true, false,
                  {QStringLiteral("Willst Du wirklich schon aufhören?"),
                   QStringLiteral("Do you really want to go?")}) {
    setObjectName(QStringLiteral("EndGameDlg"));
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
