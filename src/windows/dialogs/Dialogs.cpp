#include "Dialogs.h"

#include "core/game/Frontend.h"

namespace parzella::win {

struct Dialogs::State {
    HINSTANCE instance;
    HWND owner;
    const GameModel& model;
    IniStore& ini;
    unsigned dpi = 96;
};

Dialogs::Dialogs(HINSTANCE instance, HWND owner, const GameModel& model, IniStore& ini)
    : state_(new State{instance, owner, model, ini}) {}

Dialogs::~Dialogs() = default;

int Dialogs::showGiveUp() {
    return mrCancel;
}
int Dialogs::showEndGame() {
    return mrCancel;
}
void Dialogs::showNextLevel() {}
void Dialogs::showGameOver() {}
void Dialogs::showFreeware() {}
void Dialogs::showRules() {}
void Dialogs::showTongue() {}
void Dialogs::showHighscore(int, int) {}
void Dialogs::showError(const std::string&) {}
bool Dialogs::isOwnDialog(HWND) const {
    return false;
}
void Dialogs::setDpi(unsigned dpi) {
    state_->dpi = dpi;
}

} // namespace parzella::win
