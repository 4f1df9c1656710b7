/*
 * Sets up the game-over notice as a message box whose OK button gives mrOk.
 */
#include "GameOverDlg.h"

#include "core/game/Frontend.h"
#include "core/text/Texts.h"

#include <QPushButton>

namespace parzella {

TGameOverDlg::TGameOverDlg(QWidget* mainForm)
    : TMessageDlg(mainForm, QRect(84, 28, 135, 13), true, true,
                  text::Id::GameOver) {
    setObjectName(QStringLiteral("GameOverDlg"));
    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Ok).german), QStringLiteral(":/dialogs/ok.png"),
                       QRect(92, 68, 77, 27), mrOk);
    // As default button and first focus, OK answers Enter at once.
    OKBtn->setDefault(true);
    setActiveControl(OKBtn);
}

} // namespace parzella
