/*
 * Sets up the give-up question as a message box with Yes and No.
 */
#include "GiveUpDlg.h"

namespace parzella {

TGiveUpDlg::TGiveUpDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(56, 20, 189, 26), true, false,
                  text::Id::AskGiveUp) {
    setObjectName(QStringLiteral("GiveUpDlg"));
    makeYesNoButtons();
}

} // namespace parzella
