/*
 * Announces the next level with a single button that carries mrOk although its caption is Ja or
 * Yes. TMessageDlg picks message and caption by language from the pairs given here.
 */
#include "NextLevelDlg.h"

#include "game/Frontend.h"

#include <QPushButton>

namespace parzella {

TNextLevelDlg::TNextLevelDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(88, 24, 122, 17), false, false,
                  {QStringLiteral("Nächste Stufe!"), QStringLiteral("Next level!")}) {
    setObjectName(QStringLiteral("NextLevelDlg"));
    OKBtn = makeButton("OKBtn", QStringLiteral("Ja"), QStringLiteral(":/dialogs/yes.png"),
                       QRect(92, 68, 77, 27), mrOk);
    OKBtn->setDefault(true);
    okTexts = {QStringLiteral("Ja"), QStringLiteral("Yes")};
    setActiveControl(OKBtn);
}

} // namespace parzella
