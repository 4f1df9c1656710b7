/*
 * Builds a yes/no question from a German and an English wording, all of it set up in the
 * constructor.
 */
#include "EndGameDlg.h"

namespace parzella {

TEndGameDlg::TEndGameDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(72, 20, 153, 29), true, false,
                  {QStringLiteral("Willst Du wirklich schon aufhören?"),
                   QStringLiteral("Do you really want to go?")}) {
    setObjectName(QStringLiteral("EndGameDlg"));
    makeYesNoButtons();
}

} // namespace parzella
