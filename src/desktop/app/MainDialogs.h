#pragma once
#include <memory>

class QDialog;
class QWidget;

namespace parzella {

class IniStore;
class OutlineTracker;
class THighscoreDlg;
class TTongueDlg;
class TFreewareDlg;
class TGameOverDlg;
class TGiveUpDlg;
class TNextLevelDlg;
class TEndGameDlg;
class THintDlg;

// The main window's dialogs: each made, over the window, the first time it is needed and kept until
// the end, so the window appears without waiting for dialogs a player may never open. Each runs
// modally; the board's outline leaves while one is up and comes back after it.
class MainDialogs {
public:
    MainDialogs(QWidget& window, IniStore& ini, OutlineTracker& outline);
    ~MainDialogs();

    int showGiveUp();  // mrYes or mrCancel
    int showEndGame(); // mrYes or mrCancel
    void showNextLevel();
    void showGameOver();
    void showFreeware(); // the greeting, and the info button's dialog
    void showRules();
    void showTongue();
    // The best scores with `score` to enter (mode 1) or only to look at (mode 0). A failure inside
    // (a refused write of the list) is reported and ends only the dialog.
    void showHighscore(int score, int mode);

    // Each dialog, null until it is first shown.
    std::unique_ptr<THighscoreDlg> HighscoreDlg;
    std::unique_ptr<TTongueDlg> TongueDlg;
    std::unique_ptr<TFreewareDlg> FreewareDlg;
    std::unique_ptr<TGameOverDlg> GameOverDlg;
    std::unique_ptr<TGiveUpDlg> GiveUpDlg;
    std::unique_ptr<TNextLevelDlg> NextLevelDlg;
    std::unique_ptr<TEndGameDlg> EndGameDlg;
    std::unique_ptr<THintDlg> HintDlg;

private:
    int exec(QDialog* dialog);

    QWidget& window_;
    IniStore& ini_;
    OutlineTracker& outline_;
};

} // namespace parzella
