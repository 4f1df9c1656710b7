#pragma once
#include "GameDialog.h"
#include "HighscoreList.h"

class QCheckBox;
class QLineEdit;

namespace parzella {

class IniStore;

// The list of the ten best scores; it takes the player's name for a new entry.
class THighscoreDlg : public GameDialog {
    Q_OBJECT
public:
    THighscoreDlg(QWidget* mainForm, IniStore& ini);

    // Mode 0 shows the list; mode 1 offers a score and shows the list only when the score makes it.
    void ShowModal(int score, int mode);
    // OK: the clear box, the typed name, then the eleven writes.
    void okClick();

    const HighscoreList& list() const { return list_; }

    QCheckBox* ClearBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QLineEdit* Edit1 = nullptr;

    void reject() override;

protected:
    void FormActivate() override;

private:
    void showEntries();
    QLabel* label(const char* prefix, int i) const;

    IniStore& ini_;
    HighscoreList list_;
};

} // namespace parzella
