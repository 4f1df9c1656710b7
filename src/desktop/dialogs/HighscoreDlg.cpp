#include "HighscoreDlg.h"

#include "Contrast.h"
#include "core/records/IniStore.h"
#include "Placement.h"
#include "ScoreTable.h"
#include "core/game/Frontend.h"
#include "core/text/Texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace parzella {

namespace {
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

THighscoreDlg::THighscoreDlg(QWidget* mainForm, IniStore& ini) : GameDialog(mainForm, 362, 334), ini_(ini) {
    setObjectName(QStringLiteral("HighscoreDlg"));
    ClearBox = new QCheckBox(this);
    ClearBox->setObjectName(QStringLiteral("ClearBox"));
    ClearBox->setGeometry(131, 246, 142, 19);
    makeBevel(QRect(124, 240, 229, 29));
    makeBevel(QRect(8, 8, 345, 225));
    makePicture(QStringLiteral(":/dialogs/emblem.png"), QRect(12, 244, 101, 77))
        ->setObjectName(QStringLiteral("Image1"));
    makeBevel(QRect(8, 240, 109, 85));
    makeBevel(QRect(124, 286, 40, 40));
    makeIcon(QRect(128, 290, 32, 32))->setObjectName(QStringLiteral("Image2"));
    OKBtn = makeButton("OKBtn", QString::fromUtf8(text::pair(text::Id::Ok).german), QStringLiteral(":/dialogs/ok.png"),
                       QRect(276, 300, 77, 27), mrOk);
    OKBtn->setDefault(true);
    setTabOrder(ClearBox, OKBtn);

    // The name box lies over the new entry's name; it answers Enter by pressing OK.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    Edit1->setFrame(false);
    // Tab and Shift+Tab reach it, after OK, like every other control of the dialog.
    Edit1->setFocusPolicy(Qt::StrongFocus);
    Edit1->setTextMargins(0, 0, 0, 0);
    // Red on silver whatever the desktop's colours; a red dark enough to read on the silver.
    const QColor silver(192, 192, 192);
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Base, silver);
    p.setColor(QPalette::Text, readableOn(Qt::red, silver));
    Edit1->setPalette(p);
    // The offered name shows selected, in the desktop's selection colours; where its selected text
    // would not read on its selection, the selection is made deeper.
    ReadableText::keep(Edit1, QPalette::Highlight, QPalette::HighlightedText, QPalette::Highlight);
    Edit1->installEventFilter(this);
    setTabOrder(OKBtn, Edit1);

    list_.load(ini_);
    Edit1->setText(qs(list_.FPlayer));

    Scores = new ScoreTable(this);
    Scores->setGeometry(20, 20, 320, 21 * ScoreTable::Rows);
    showEntries();
    Edit1->raise();
    setActiveControl(OKBtn);
}

void THighscoreDlg::showEntries() {
    for (int i = 0; i < HighscoreList::Size; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Scores->cell(i, 1)->setText(qs(list_.FNames[k]));
        Scores->cell(i, 2)->setText(QString::number(list_.FScores[k]));
    }
}

bool THighscoreDlg::eventFilter(QObject* watched, QEvent* e) {
    // Typing replaces the offered name: the box selects all of it whenever it gets the focus.
    if (watched == Edit1 && e->type() == QEvent::FocusIn) Edit1->selectAll();
    return GameDialog::eventFilter(watched, e);
}

void THighscoreDlg::ShowModal(int score, int mode) {
    ClearBox->setChecked(false);
    // Another running copy of the game may have written scores since the list was read.
    list_.refresh(ini_);
    showEntries();
    bool entering = false;
    if (mode == 1) {
        if (!list_.offer(score)) return;
        entering = true;
        showEntries();
        Edit1->setGeometry(60, 20 + 21 * list_.FNewRank, 190, 15);
        Edit1->setText(qs(list_.FPlayer));
        Edit1->setEnabled(true);
        Edit1->show();
        Edit1->selectAll();
    }
    setActiveControl(entering ? static_cast<QWidget*>(Edit1) : OKBtn);
    const int result = exec();
    // The writes come after the dialog has closed, so a refused one cannot keep it open.
    if (result == mrOk) {
        okClick();
    } else if (entering) {
        // Closed without OK: the new entry, already shown in the list, is kept under the typed name
        // and written, so it is not lost at the end of the run. Clearing needs OK.
        ClearBox->setChecked(false);
        okClick();
    }
}

void THighscoreDlg::okClick() {
    const bool clearAll = ClearBox->isChecked();
    if (clearAll) Edit1->setText(QString::fromLatin1(HighscoreList::EmptyName));
    const std::string typed = Edit1->text().toStdString();
    Edit1->hide();
    try {
        list_.confirm(ini_, clearAll, typed);
    } catch (...) {
        showEntries(); // the labels follow the list in memory even when a write is refused
        throw;
    }
    showEntries();
}

void THighscoreDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    const auto say = [](text::Id id) { return QString::fromUtf8(text::get(id)); };
    setWindowTitle(say(text::Id::ScoresTitle));
    ClearBox->setText(say(text::Id::ScoresClear));
    Scores->setAccessibleName(say(text::Id::ScoresListName));
    Edit1->setAccessibleName(say(text::Id::ScoresNameName));
}

} // namespace parzella
