#include "TongueDlg.h"

#include "Placement.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "core/text/Texts.h"

#include <QPushButton>

namespace parzella {

TTongueDlg::TTongueDlg(QWidget* mainForm) : GameDialog(mainForm, 320, 91) {
    setObjectName(QStringLiteral("TongueDlg"));
    setWindowTitle(QString::fromUtf8(text::pair(text::Id::TongueTitle).german));
    makeBevel(QRect(8, 8, 305, 77));
    makeIcon(QRect(28, 28, 37, 37));
    EnglishBtn = makeButton("EnglishBtn", QString::fromUtf8(text::get(text::Id::SpeakTongue, false)),
                            QStringLiteral(":/dialogs/flags-en.png"), QRect(84, 16, 221, 27), mrNone);
    GermanBtn = makeButton("GermanBtn", QString::fromUtf8(text::get(text::Id::SpeakTongue, true)),
                           QStringLiteral(":/dialogs/flags-de.png"), QRect(84, 48, 221, 27), mrNone);
    connect(EnglishBtn, &QPushButton::clicked, this, [this] {
        EnglishBtnClick();
        done(mrOk);
    });
    connect(GermanBtn, &QPushButton::clicked, this, [this] {
        GermanBtnClick();
        done(mrOk);
    });
    // Both answer Enter while they have the focus; the English one has it first.
    EnglishBtn->setDefault(true);
    setTabOrder(EnglishBtn, GermanBtn);
    setActiveControl(EnglishBtn);
}

void TTongueDlg::EnglishBtnClick() {
    Tongue = 0;
}
void TTongueDlg::GermanBtnClick() {
    Tongue = 1;
}

void TTongueDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
}

} // namespace parzella
