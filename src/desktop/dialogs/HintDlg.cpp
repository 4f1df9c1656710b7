/*
 * Shows the rules in two editable text boxes that lie on the same spot, one per language. The
 * constructor fills both; FormActivate, run by the base class on showing and on activation, makes
 * just one of them visible. Placement is separate: showEvent centres the dialog at its first
 * opening, and FormActivate leaves the position alone.
 */
#include "HintDlg.h"

#include "Fonts.h"
#include "Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "core/text/Texts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace parzella {

THintDlg::THintDlg(QWidget* mainForm) : GameDialog(mainForm, 446, 327) {
    setObjectName(QStringLiteral("HintDlg"));
    setWindowTitle(QString::fromUtf8(text::pair(text::Id::DialogTitle).german));
    setFont(uiFont(11, true)); // the OK button shows the dialog's bold font; the texts are regular
    makeBevel(QRect(8, 8, 433, 273));
    makeIcon(QRect(8, 288, 32, 32));
    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Ok).german), QStringLiteral(":/dialogs/ok.png"),
                       QRect(192, 292, 77, 27), mrOk);
    OKBtn->setDefault(true);

    auto makeMemo = [this](const char* name, const char* text) {
        auto* memo = new QPlainTextEdit(QString::fromUtf8(text), this);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setGeometry(16, 16, 417, 257);
        memo->setFont(uiFont(11, false));
        memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setTabChangesFocus(true);
        QPalette p = memo->palette();
        // Background and text are set as a pair: the light text of a dark desktop palette would
        // fade on this pale blue.
        p.setColor(QPalette::Base, QColor(206, 206, 232));
        p.setColor(QPalette::Text, Qt::black);
        memo->setPalette(p);
        passEnterToDefault(memo); // Enter presses OK even inside the text
        return memo;
    };
    tipD = makeMemo("tipD", text::get(text::Id::RulesText, true));
    TipE = makeMemo("TipE", text::get(text::Id::RulesText, false));
    // Each memo shows in its own language only, and is named in it.
    tipD->setAccessibleName(QString::fromUtf8(text::get(text::Id::RulesName, true)));
    TipE->setAccessibleName(QString::fromUtf8(text::get(text::Id::RulesName, false)));
    setTabOrder(OKBtn, tipD);
    // Qt passes over hidden widgets when Tab moves on, so from OK it reaches whichever memo is
    // visible.
    setTabOrder(tipD, TipE);
    setActiveControl(OKBtn);
}

void THintDlg::FormActivate() {
    const bool german = germanTongue();
    tipD->setVisible(german);
    TipE->setVisible(!german);
}

void THintDlg::showEvent(QShowEvent* e) {
    // Centring comes before the base call, while the dialog is not yet on the screen. A show from
    // the window system does not use up the first time.
    if (!shownBefore_ && !e->spontaneous()) {
        shownBefore_ = true;
        centreOnScreen(this, mainForm());
    }
    GameDialog::showEvent(e);
}

} // namespace parzella
