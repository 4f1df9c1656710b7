#include "EndGameDlg.h"

#include "game/Frontend.h"

#include <QLabel>
#include <QPushButton>

namespace parzella {

TEndGameDlg::TEndGameDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(72, 20, 153, 29), true, true,
                  {"Willst Du wirklich schon aufhören?", "Do you really want to go?"}) {
    setObjectName(QStringLiteral("EndGameDlg"));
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
