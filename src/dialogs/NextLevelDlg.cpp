#include "NextLevelDlg.h"

#include "game/Frontend.h"

#include <QLabel>
#include <QPushButton>

namespace parzella {

TNextLevelDlg::TNextLevelDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(88, 24, 122, 17), false, true,
                  {"Nächste Stufe!", "Next level!"}) {
    setObjectName(QStringLiteral("NextLevelDlg"));
    OKBtn = makeButton(QStringLiteral("OK"), QStringLiteral(":/dialogs/yes.png"), QRect(92, 68, 77, 27), mrOk);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    ok_ = {"Ja", "Yes"};
    OKBtn->setFocus();
}

} // namespace parzella
