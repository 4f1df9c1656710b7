#pragma once

#include <memory>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace parzella {
struct GameModel;
class IniStore;
} // namespace parzella

namespace parzella::win {

// The main window's dialogs, the same duties and names as the desktop's. Each runs modally over the
// owner; texts come from the shared table in the current `Tongue`.
class Dialogs {
public:
    // owner: the main window; the dialogs are modal over it and read what they show from the model,
    // the store and the global `Tongue`.
    Dialogs(HINSTANCE instance, HWND owner, const GameModel& model, IniStore& ini);
    ~Dialogs();
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    int showGiveUp();  // mrYes or mrCancel
    int showEndGame(); // mrYes or mrCancel
    void showNextLevel();
    void showGameOver();
    void showFreeware(); // the greeting, and the info button's dialog
    void showRules();
    void showTongue(); // may change Tongue; the caller re-applies texts afterwards
    // The best scores with `score` to enter (mode 1) or only to look at (mode 0). A refused write of
    // the list is reported in the error box and ends only the dialog.
    void showHighscore(int score, int mode);
    // The game's error box (a refused settings write etc.), in the current language.
    void showError(const std::string& utf8Message);
    // Whether hwnd is (inside) one of the game's own dialogs: the clock stops only for those.
    bool isOwnDialog(HWND hwnd) const;
    // The owner's DPI changed: dialogs made from now on (and open ones) use it.
    void setDpi(unsigned dpi);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace parzella::win
