/*
 * Tells the player that the game is over, leaving layout and language choice to TMessageDlg.
 */
#include "GameOverDlg.h"

#include "game/Frontend.h"

#include <QLabel>
#include <QPushButton>

namespace parzella {

TGameOverDlg::TGameOverDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(84, 28, 135, 13), true, false,
                  {"Das Spiel ist leider aus!", "Sorry, the game is over!"}) {
    setObjectName(QStringLiteral("GameOverDlg"));
    // okTexts stays empty, so FormActivate leaves this caption alone and the button reads OK in
    // both languages.
    OKBtn = makeButton(QStringLiteral("OK"), QStringLiteral(":/dialogs/ok.png"), QRect(92, 68, 77, 27), mrOk);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setFocus();
    // The label takes the size of its text.
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace parzella
