#include "Dialogs.h"

#include "DialogWindow.h"
#include "ScoreEntry.h"
#include "core/game/Frontend.h"
#include "core/game/Tongue.h"
#include "core/text/Texts.h"
#include "windows/WideText.h"

#include <array>

namespace parzella::win {

struct Dialogs::State {
    State(HINSTANCE i, HWND o, const GameModel& m, IniStore& s) : instance(i), owner(o), model(m), ini(s) {}
    HINSTANCE instance;
    HWND owner;
    const GameModel& model;
    IniStore& ini;
    unsigned dpi = 96;
    // Each dialog is made the first time it is needed and kept, so it opens again where it was.
    std::array<std::unique_ptr<DialogWindow>, 8> windows{};
    std::unique_ptr<ScoreEntry> scores;

    DialogWindow& window(DialogKind kind) {
        auto& slot = windows[static_cast<std::size_t>(kind)];
        if (!slot) slot = std::make_unique<DialogWindow>(instance, owner, kind);
        slot->setDpi(dpi);
        return *slot;
    }
    int show(DialogKind kind) { return window(kind).run(); }
};

Dialogs::Dialogs(HINSTANCE instance, HWND owner, const GameModel& model, IniStore& ini)
    : state_(std::make_unique<State>(instance, owner, model, ini)) {
    if (owner) {
        using DpiOfWindow = UINT(WINAPI*)(HWND);
        const auto get = reinterpret_cast<DpiOfWindow>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
        if (get && get(owner) != 0) state_->dpi = get(owner);
    }
}

Dialogs::~Dialogs() = default;

int Dialogs::showGiveUp() {
    return state_->show(DialogKind::GiveUp) == mrYes ? mrYes : mrCancel;
}
int Dialogs::showEndGame() {
    return state_->show(DialogKind::EndGame) == mrYes ? mrYes : mrCancel;
}
void Dialogs::showNextLevel() {
    state_->show(DialogKind::NextLevel);
}
void Dialogs::showGameOver() {
    state_->show(DialogKind::GameOver);
}
void Dialogs::showFreeware() {
    state_->show(DialogKind::Freeware);
}
void Dialogs::showRules() {
    state_->show(DialogKind::Rules);
}

void Dialogs::showTongue() {
    DialogWindow& w = state_->window(DialogKind::Tongue);
    // Only the two buttons change the language; the close box leaves it.
    w.onButton = [](int id) {
        if (id == ids::English) Tongue = 0;
        if (id == ids::German) Tongue = 1;
    };
    w.run();
}

void Dialogs::showHighscore(int score, int mode) {
    State& s = *state_;
    DialogWindow& w = s.window(DialogKind::Highscore);
    w.prepare();
    // The list is read once, with the dialog; each showing merges what another copy wrote since.
    if (!s.scores) s.scores = std::make_unique<ScoreEntry>(s.ini);
    ScoreEntry& entry = *s.scores;
    const auto showEntries = [&] {
        const HighscoreList& list = entry.list();
        for (int i = 0; i < HighscoreList::Size; ++i) {
            const auto k = static_cast<std::size_t>(i);
            w.setText(ids::Name0 + i, list.FNames[k]);
            w.setText(ids::Score0 + i, std::to_string(list.FScores[k]));
        }
    };
    w.setChecked(ids::Clear, false);
    if (!entry.begin(score, mode)) return; // the score makes no entry
    showEntries();
    if (entry.entering()) {
        const int rank = entry.list().FNewRank;
        w.setBounds(ids::NameBox, {60, 20 + 21 * rank, 190, 15});
        w.setText(ids::NameBox, entry.offeredName());
        w.setVisible(ids::NameBox, true);
        w.setFirstFocus(ids::NameBox);
    } else {
        w.setFirstFocus(ids::Ok);
    }
    const int result = w.run();
    const std::string typed = w.text(ids::NameBox);
    const bool clearAll = w.checked(ids::Clear);
    w.setVisible(ids::NameBox, false);
    // The writes come after the dialog has closed, so a refused one cannot keep it open; it ends
    // only the dialog, and the game goes on.
    const auto refused = entry.finish(result == mrOk, clearAll, typed);
    showEntries();
    if (refused) showError(*refused);
}

void Dialogs::showError(const std::string& utf8Message) {
    HWND active = GetActiveWindow();
    HWND parent = active && isOwnDialog(active) ? active : state_->owner;
    MessageBoxW(parent, widen(utf8Message).c_str(), widen(text::get(text::Id::DialogTitle)).c_str(),
                MB_OK | MB_ICONERROR);
}

bool Dialogs::isOwnDialog(HWND hwnd) const {
    if (!hwnd) return false;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    for (const auto& w : state_->windows)
        if (w && w->hwnd() == root) return true;
    // The error box, and any other window of the game's own over the main window.
    HWND owner = state_->owner;
    return owner && root != owner && GetAncestor(root, GA_ROOTOWNER) == owner &&
           GetWindowThreadProcessId(root, nullptr) == GetCurrentThreadId();
}

void Dialogs::setDpi(unsigned dpi) {
    state_->dpi = dpi;
    for (auto& w : state_->windows)
        if (w) w->setDpi(dpi);
}

} // namespace parzella::win
