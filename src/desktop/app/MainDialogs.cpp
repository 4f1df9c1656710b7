#include "MainDialogs.h"

#include "Application.h"
#include "OutlineTracker.h"
#include "desktop/dialogs/EndGameDlg.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/GameOverDlg.h"
#include "desktop/dialogs/GiveUpDlg.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "desktop/dialogs/NextLevelDlg.h"
#include "desktop/dialogs/TongueDlg.h"

namespace parzella {

namespace {

template <class T, class... Args> T* made(std::unique_ptr<T>& slot, Args&&... args) {
    if (!slot) slot = std::make_unique<T>(std::forward<Args>(args)...);
    return slot.get();
}

} // namespace

MainDialogs::MainDialogs(QWidget& window, IniStore& ini, OutlineTracker& outline)
    : window_(window), ini_(ini), outline_(outline) {}

MainDialogs::~MainDialogs() = default;

int MainDialogs::exec(QDialog* dialog) {
    outline_.hide();
    const int result = dialog->exec();
    outline_.schedule();
    return result;
}

int MainDialogs::showGiveUp() {
    return exec(made(GiveUpDlg, &window_));
}
int MainDialogs::showEndGame() {
    return exec(made(EndGameDlg, &window_));
}
void MainDialogs::showNextLevel() {
    exec(made(NextLevelDlg, &window_));
}
void MainDialogs::showGameOver() {
    exec(made(GameOverDlg, &window_));
}
void MainDialogs::showFreeware() {
    exec(made(FreewareDlg, &window_));
}
void MainDialogs::showRules() {
    exec(made(HintDlg, &window_));
}
void MainDialogs::showTongue() {
    exec(made(TongueDlg, &window_));
}

void MainDialogs::showHighscore(int score, int mode) {
    // A refused write of the list (or any other failure in it) ends only the dialog's own OK: it is
    // reported, and the command that showed the list (a game over, a new game, quitting) goes on.
    outline_.hide();
    outline_.schedule();
    try {
        made(HighscoreDlg, &window_, ini_)->ShowModal(score, mode);
    } catch (const std::exception& e) {
        Application::showError(e);
    } catch (...) {
        Application::showUnknownError();
    }
}

} // namespace parzella
