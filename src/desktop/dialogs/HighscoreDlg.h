#pragma once
#include "GameDialog.h"
#include "core/records/HighscoreList.h"

class QCheckBox;
class QLineEdit;

namespace parzella {

class IniStore;
class ScoreTable;

// The list of the ten best scores. It reads the list once, when it is made; a score that makes the
// list gets a new row whose name the player types; OK writes the whole list back.
class THighscoreDlg : public GameDialog {
    Q_OBJECT
public:
    THighscoreDlg(QWidget* mainForm, IniStore& ini);

    // Mode 1 offers a score, higher is better; the dialog opens only when the score makes the list.
    // Any other mode shows the list as it is. Returns when the dialog has closed. A refused write
    // throws SettingsWriteError after the dialog has closed.
    void ShowModal(int score, int mode);

    // OK: clear the list if asked, take the typed name for a new entry, write everything.
    void okClick();

    const HighscoreList& list() const { return list_; }

    QCheckBox* ClearBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QLineEdit* Edit1 = nullptr;
    ScoreTable* Scores = nullptr; // rank, name and score of the ten entries

protected:
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showEntries();

    IniStore& ini_;
    HighscoreList list_;
};

} // namespace parzella
