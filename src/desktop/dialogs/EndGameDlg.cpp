/*
 * Sets up the quit question as a message box with Yes and No.
 */
#include "EndGameDlg.h"

namespace parzella {

TEndGameDlg::TEndGameDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(72, 20, 153, 29), true, false,
                  text::Id::AskEndGame) {
    setObjectName(QStringLiteral("EndGameDlg"));
    makeYesNoButtons();
}

} // namespace parzella
