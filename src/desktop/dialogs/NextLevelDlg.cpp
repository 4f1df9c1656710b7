#include "NextLevelDlg.h"

#include "core/game/Frontend.h"

#include <QPushButton>

namespace parzella {

TNextLevelDlg::TNextLevelDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(88, 24, 122, 17), false, false,
                  text::Id::NextLevel) {
    setObjectName(QStringLiteral("NextLevelDlg"));
    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Yes).german), QStringLiteral(":/dialogs/yes.png"),
                       QRect(92, 68, 77, 27), mrOk);
    OKBtn->setDefault(true);
    okText = text::Id::Yes;
    setActiveControl(OKBtn);
}

} // namespace parzella
