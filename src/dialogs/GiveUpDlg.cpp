/*
 * Asks whether to give up, supplying only the two texts and leaving the buttons and language to
 * TMessageDlg.
 */
#include "GiveUpDlg.h"

namespace parzella {

TGiveUpDlg::TGiveUpDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(56, 20, 189, 26), true, false,
                  {QStringLiteral("Willst Du das Spiel wirklich aufgeben?"),
                   QStringLiteral("Do you really want to give up the game?")}) {
    setObjectName(QStringLiteral("GiveUpDlg"));
    makeYesNoButtons();
}

} // namespace parzella
