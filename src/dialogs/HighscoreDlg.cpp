/*
 * Shows the ten best scores and, for a score that ranks, lets the player type a name over its row.
 * The constructor loads the list from the store and builds the row labels; ShowModal puts a new
 * score into the list in memory and then runs the dialog. The list is written by okClick, which OK
 * reaches in either mode and closing reaches only while a name is being entered. The labels are
 * copies of list_, so a change there needs new label texts before it shows.
 */
#include "HighscoreDlg.h"

#include "Placement.h"
#include "game/Frontend.h"
#include "game/Tongue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace parzella {

THighscoreDlg::THighscoreDlg(QWidget* mainForm, IniStore& ini) : GameDialog(mainForm, 362, 334), ini_(ini) {
    setObjectName(QStringLiteral("HighscoreDlg"));
    ClearBox = new QCheckBox(this);
    ClearBox->setObjectName(QStringLiteral("ClearBox"));
    ClearBox->setGeometry(131, 246, 142, 19);
    makeBevel(QRect(124, 240, 229, 29));
    makeBevel(QRect(8, 8, 345, 225));
    auto* emblem = new QLabel(this);
    emblem->setGeometry(12, 244, 101, 77);
    emblem->setPixmap(QPixmap(QStringLiteral(":/dialogs/emblem.png")));
    makeBevel(QRect(8, 240, 109, 85));
    makeBevel(QRect(124, 286, 40, 40));
    makeIcon(QRect(128, 290, 32, 32));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(276, 300, 77, 27);
    OKBtn->setIcon(QIcon(QStringLiteral(":/dialogs/ok.png")));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The dialog closes even when a write is refused: the result is set first.
        done(mrOk);
        okClick();
    });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background-color: silver; color: red; }"));

    list_.load(ini_);
    Edit1->setText(QString::fromStdString(list_.FPlayer));

    // Rows are 21 pixels apart from y = 20: row 9 starts at 209 and ends at 230, still inside the
    // frame, which ends at 233.
    for (int i = 0; i < HighscoreList::Size; ++i) {
        auto* l = new QLabel(QString::number(i + 1) + QStringLiteral(".   "), this);
        l->setObjectName(QStringLiteral("num%1").arg(i));
        l->setGeometry(20, 20 + 21 * i, 40, 21);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    for (int i = 0; i < HighscoreList::Size; ++i) {
        auto* l = new QLabel(QString::fromStdString(list_.FNames[static_cast<std::size_t>(i)]), this);
        l->setObjectName(QStringLiteral("pla%1").arg(i));
        l->setGeometry(60, 20 + 21 * i, 190, 21);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Names come from typed text, so one with angle brackets must not be taken for rich text.
        l->setTextFormat(Qt::PlainText);
    }
    for (int i = 0; i < HighscoreList::Size; ++i) {
        auto* l = new QLabel(QString::number(list_.FScores[static_cast<std::size_t>(i)]), this);
        l->setObjectName(QStringLiteral("sco%1").arg(i));
        l->setGeometry(250, 20 + 21 * i, 90, 21);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    // The edit box was created before the labels and would lie under them; raised, it covers the
    // name in its row.
    Edit1->raise();
}

// Finds a label by the object name the constructor gave it, such as "pla3". Callers use the result
// unchecked, so prefix and index must match an existing row.
QLabel* THighscoreDlg::label(const char* prefix, int i) const {
    return findChild<QLabel*>(QString::fromLatin1(prefix) + QString::number(i));
}

void THighscoreDlg::showEntries() {
    for (int i = 0; i < HighscoreList::Size; ++i) {
        label("pla", i)->setText(QString::fromStdString(list_.FNames[static_cast<std::size_t>(i)]));
        label("sco", i)->setText(QString::number(list_.FScores[static_cast<std::size_t>(i)]));
    }
}

void THighscoreDlg::ShowModal(int score, int mode) {
    // The dialog can be shown repeatedly, and a tick left from last time would clear the list on
    // the next OK.
    ClearBox->setChecked(false);
    if (mode == 0) {
        exec();
        return;
    }
    // From here the new entry is already in list_, though nothing is stored until okClick saves
    // it.
    if (!list_.offer(score))
        return;
    showEntries();
    const int r = list_.FNewRank;
    Edit1->setGeometry(60, 20 + 21 * r, 190, 15);
    Edit1->setText(QString::fromStdString(list_.FPlayer));
    Edit1->setEnabled(true);
    Edit1->show();
    Edit1->selectAll();
    Edit1->setFocus();
    exec();
}

void THighscoreDlg::okClick() {
    // Clearing comes first because it also sets FNewRank to -1: the typed name is then skipped and
    // cannot land in the emptied list.
    if (ClearBox->isChecked()) {
        list_.clear();
        showEntries();
        Edit1->setText(QString::fromStdString(list_.FPlayer));
    }
    if (list_.FNewRank >= 0) {
        list_.takeName(Edit1->text().toStdString());
        label("pla", list_.FNewRank)->setText(Edit1->text());
    }
    Edit1->hide();
    list_.save(ini_);
}

// FNewRank keeps its value after OK, so it alone does not show that a name is being entered. The
// box's own hidden flag does, as okClick hides it.
void THighscoreDlg::reject() {
    // A new entry shown in the list is not lost by closing the dialog without OK: it is kept under
    // the name in the box and written as OK would, but nothing is cleared.
    const bool entering = !Edit1->isHidden() && list_.FNewRank >= 0;
    GameDialog::reject();
    if (entering) {
        ClearBox->setChecked(false);
        okClick();
    }
}

void THighscoreDlg::FormActivate() {
    placeOverMainWindow(this, mainForm());
    if (germanTongue()) {
        setWindowTitle(QStringLiteral("Parzella - Bestenliste"));
        ClearBox->setText(QStringLiteral("Alle Einträge löschen."));
    } else {
        setWindowTitle(QStringLiteral("Parzella - Highscore"));
        ClearBox->setText(QStringLiteral("Clear all entries."));
    }
}

} // namespace parzella
