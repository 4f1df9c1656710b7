/*
 * Lets the player choose between English and German with one button each. A click stores the
 * choice in the global Tongue, which other dialogs consult through germanTongue when they are
 * activated. Both buttons carry the same result, mrOk, so the choice is found in Tongue and not in
 * the dialog's result.
 */
#include "TongueDlg.h"

#include "Placement.h"
#include "game/Frontend.h"
#include "game/Tongue.h"

#include <QPushButton>

namespace parzella {

TTongueDlg::TTongueDlg(QWidget* mainForm) : GameDialog(mainForm, 320, 91) {
    setObjectName(QStringLiteral("TongueDlg"));
    setWindowTitle(QStringLiteral("Parzella V2.4"));
    makeBevel(QRect(8, 8, 305, 77));
    makeIcon(QRect(28, 28, 37, 37));
    // Each caption is written in its own language and stays fixed, so it can be read whatever
    // language is set.
    EnglishBtn = makeButton(QStringLiteral("I speak english."), QStringLiteral(":/dialogs/flags-en.png"),
                            QRect(84, 16, 221, 27), mrOk);
    GermanBtn = makeButton(QStringLiteral("Ich spreche deutsch."), QStringLiteral(":/dialogs/flags-de.png"),
                           QRect(84, 48, 221, 27), mrOk);
    EnglishBtn->setObjectName(QStringLiteral("EnglishBtn"));
    GermanBtn->setObjectName(QStringLiteral("GermanBtn"));
    // Enter presses the button that has the focus, at first the English one.
    EnglishBtn->setAutoDefault(true);
    GermanBtn->setAutoDefault(true);
    connect(EnglishBtn, &QPushButton::clicked, this, &TTongueDlg::EnglishBtnClick);
    connect(GermanBtn, &QPushButton::clicked, this, &TTongueDlg::GermanBtnClick);
    setTabOrder(EnglishBtn, GermanBtn);
}

void TTongueDlg::EnglishBtnClick() { Tongue = 0; }
void TTongueDlg::GermanBtnClick() { Tongue = 1; }

void TTongueDlg::FormActivate() { placeOverMainWindow(this, mainForm()); }

void TTongueDlg::showEvent(QShowEvent* e) {
    // Set on each showing, since the focus may still be on the button used last time.
    EnglishBtn->setFocus();
    GameDialog::showEvent(e);
}

} // namespace parzella
