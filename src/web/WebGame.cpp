#include "WebGame.h"

#include "core/control/Outline.h"
#include "core/game/Tongue.h"
#include "core/text/Describe.h"

#include <algorithm>
#include <emscripten.h>
#include <vector>

namespace parzella::web {

namespace {

// What the page shows and hears; every one of these returns at once except the dialogs, which
// return when the player has answered (the command waits, as a modal dialog's exec does).
EM_JS(void, page_flush, (int x, int y, int w, int h), { Module.web.flush(x, y, w, h); });
EM_JS(void, page_cue, (int cue), { Module.web.cue(cue); });
// The timer: a wait in milliseconds, or -1 to stop it.
EM_JS(void, page_timer, (int ms), { Module.web.timer(ms); });
EM_JS(void, page_score, (int score, int level, int state), { Module.web.score(score, level, state); });
EM_JS(void, page_pause_text, (int visible), { Module.web.pauseText(!!visible); });
EM_JS(void, page_game_buttons, (int visible), { Module.web.gameButtons(!!visible); });
EM_JS(void, page_switches, (int sound, int landing), { Module.web.switches(!!sound, !!landing); });
// The hints, the banner and the names of the controls in the language chosen now.
EM_JS(void, page_language, (int german), { Module.web.language(!!german); });
EM_JS(void, page_ended, (), { Module.web.ended(); });
// What a screen reader is told: the field's, the piece's and the time bar's words, and the time bar's
// whole seconds left and in all.
EM_JS(void, page_describe, (const char* field, const char* piece, const char* time, int left, int total), {
    Module.web.describe(UTF8ToString(field), UTF8ToString(piece), UTF8ToString(time), left, total);
});
EM_ASYNC_JS(int, page_dialog, (int kind), { return await Module.web.dialog(kind); });
EM_ASYNC_JS(void, page_error, (const char* message), { await Module.web.error(UTF8ToString(message)); });
// The list of best scores: names separated by 0x1f, the scores, the row being named (or -1) and the
// name offered. The name typed goes into `typed` (at most `typedSize` bytes); bit 1 of the result
// says OK was pressed, bit 2 that all entries are to be cleared.
EM_ASYNC_JS(int, page_highscores,
            (const char* names, const int* scores, int newRank, const char* player, char* typed, int typedSize), {
                const list = UTF8ToString(names).split(String.fromCharCode(31));
                const values = Array.from(HEAP32.subarray(scores >> 2, (scores >> 2) + 10));
                const answer = await Module.web.highscores(list, values, newRank, UTF8ToString(player));
                stringToUTF8(answer.name, typed, typedSize);
                return (answer.ok ? 1 : 0) | (answer.clear ? 2 : 0);
            });

// The kept game is an item of its own beside the settings; the page writes it under the same name.
constexpr const char* KeptSection = "common";
constexpr const char* KeptKey = "game";

enum DialogKind : int { dlgGiveUp = 1, dlgEndGame, dlgNextLevel, dlgGameOver, dlgFreeware, dlgRules, dlgTongue };

} // namespace

WebGame::WebGame(std::uint64_t seed)
    : random_(seed != 0 ? seed : SeededRandom::clockSeed()), game_(*this, random_),
      canvas_(draw::Field::Width, draw::Field::Height, draw::PixelOrder::RGBA),
      backgrounds_(720, 60, draw::PixelOrder::RGBA, draw::rgb(96, 96, 96)),
      cells_(320, 20, draw::PixelOrder::RGBA, draw::rgb(96, 96, 96)), field_(game_.m),
      effects_(game_.m, field_, [](int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }), outline_(field_) {
    field_.setRasters(canvas_.raster(), backgrounds_.raster(), cells_.raster());
    field_.setFlush([this](const draw::Rect& r) { pushToScreen(r); });
}

std::uint8_t* WebGame::sheet(int which) {
    if (which == 0)
        return canvas_.raster().bits;
    return which == 1 ? backgrounds_.raster().bits : cells_.raster().bits;
}

int WebGame::startingPattern() { return Game::backgroundIndex(store_.ReadInteger("common", "back", 0)); }

void WebGame::start() {
    Tongue = 1;
    sound_ = store_.ReadBool("common", "sound", true);
    landing_ = store_.ReadBool("common", "landing", false);
    game_.setBackground(store_.ReadInteger("common", "back", 0));
    list_.load(store_);
    game_.firstGameSetup();
    page_switches(sound_, landing_);
    if (restoreKept()) {
        // As a pause leaves the field: the board hidden, the pause text up, the buttons covered.
        boxPaint();
        setPauseTextVisible(true);
    } else {
        field_.boxPaint();
        ShowScore();
    }
}

bool WebGame::restoreKept() {
    const auto text = store_.readValue(KeptSection, KeptKey);
    if (!text)
        return false;
    const auto saved = readSavedGame(*text);
    if (!saved) {
        // Damaged, or not a game of ours: a new game starts, and the text is not read again.
        store_.DeleteValue(KeptSection, KeptKey);
        return false;
    }
    random_ = SeededRandom(saved->random);
    saved->restoreInto(game_.m);
    return true;
}

void WebGame::keep() { keep(game_.m, random_.state()); }

void WebGame::keep(const GameModel& m, RandomState random) {
    const auto saved = SavedGame::of(m, random);
    if (saved) {
        const std::string text = savedGameText(*saved);
        if (text.size() < kept_.size()) {
            std::copy(text.begin(), text.end(), kept_.begin());
            kept_[text.size()] = '\0';
        }
    } else if (m.FState == gsOver) {
        kept_[0] = '\0';
    }
}

void WebGame::forget() {
    kept_[0] = '\0';
    if (store_.readValue(KeptSection, KeptKey))
        store_.DeleteValue(KeptSection, KeptKey);
}

void WebGame::pushToScreen(const draw::Rect& r) {
    outline_.drawnOver(r);
    if (batching_) {
        batch_ = batch_.w > 0 ? batch_.united(r) : r;
        return;
    }
    page_flush(r.x, r.y, r.w, r.h);
}

double WebGame::timeRedraw(int n) {
    field_.setFlush(nullptr);
    const double t0 = emscripten_get_now();
    for (int i = 0; i < n; ++i)
        field_.boxPaint();
    const double ms = (emscripten_get_now() - t0) / n;
    field_.setFlush([this](const draw::Rect& r) { pushToScreen(r); });
    field_.boxPaint();
    return ms;
}

void WebGame::activate() {
    game_.FormActivate();
    // A game brought back stands paused after the greeting, its clock off as a pause leaves it.
    if (game_.m.FState == gsPaused)
        setTimer(false);
}

void WebGame::press(MouseButton button, KeyModifiers mods, int x, int y) {
    game_.boxMouseDown(button, mods, x, y);
    syncOutline();
}

void WebGame::command(Command c) {
    switch (c) {
    case Command::New:
        game_.NewBtnClick();
        break;
    case Command::Pause:
        game_.PauseBtnClick();
        break;
    case Command::PauseText:
        game_.PausentextClick();
        break;
    case Command::Sound:
        sound_ = !sound_;
        page_switches(sound_, landing_);
        storeBool("sound", sound_);
        break;
    case Command::Landing:
        landing_ = !landing_;
        page_switches(sound_, landing_);
        storeBool("landing", landing_);
        break;
    case Command::Back:
        game_.nextBackground();
        boxPaint();
        repaintGameButtons();
        store_.WriteInteger("common", "back", game_.m.FBackIndex);
        break;
    case Command::Highscore:
        setTimer(false);
        highscoreShowModal(game_.m.FScore, 0);
        setTimer(true);
        break;
    case Command::Quit:
        quit();
        break;
    case Command::Tongue: {
        const int answer = dialog(dlgTongue);
        if (answer == 1 || answer == 2)
            Tongue = answer == 1 ? 1 : 0;
        ApplyLanguage();
        ShowScore();
        setTimer(true);
        break;
    }
    case Command::Rules:
        setTimer(false);
        dialog(dlgRules);
        setTimer(true);
        break;
    case Command::Info:
        setTimer(false);
        dialog(dlgFreeware);
        ApplyLanguage();
        setTimer(true);
        break;
    case Command::Left:
        game_.leftBtnClick();
        break;
    case Command::Right:
        game_.rightBtnClick();
        break;
    case Command::Horiz:
        game_.horizBtnClick();
        break;
    case Command::Vert:
        game_.vertbtnClick();
        break;
    case Command::Blast:
        game_.BlastBtnClick();
        break;
    case Command::GiveUp:
        game_.GiveUpBtnClick();
        break;
    }
    syncOutline();
}

void WebGame::key(const control::KeyPress& press) {
    // Ctrl+N, Ctrl+H and Ctrl+Q are the browser's; the page does not pass them on.
    const control::KeyAction action = control::actionFor(press, false);
    if (!control::runOnGame(game_, action))
        if (const auto c = control::controlFor(action.command, game_.m.FState))
            command(*c);
    syncOutline();
}

void WebGame::tick(bool hidden) {
    // A hidden tab's timer fires about once a second: every tick due meanwhile runs now.
    const auto now = static_cast<std::int64_t>(emscripten_get_now());
    int count = 1;
    if (hidden)
        count = clock_.firedHidden(now);
    else
        clock_.fired(now);
    for (int i = 0; i < count && timerOn_; ++i) {
        inTick_ = true;
        game_.TimerTimer();
        inTick_ = false;
    }
    syncOutline();
}

void WebGame::pointer(int c, int r) {
    pointerC_ = c;
    pointerR_ = r;
    syncOutline();
}

void WebGame::aim(int c, int r) {
    aimC_ = c;
    aimR_ = r;
    syncOutline();
}

void WebGame::dropAimed(int c, int r) {
    aimC_ = 0;
    aimR_ = 0;
    if (c >= 1 && c <= BoardColumns && r >= 1 && r <= BoardRows)
        game_.boxMouseDown(MouseButton::Left, KeyModifiers{}, 20 * c + 10, 20 * r + 30);
    syncOutline();
}

void WebGame::storeBool(const char* key, bool value) { store_.WriteBool("common", key, value); }

// Only after the info button's dialog and after the language dialog, as on the desktop: until then
// the hints and the banner keep their start texts.
void WebGame::ApplyLanguage() { page_language(germanTongue()); }

void WebGame::syncOutline() {
    // A dialog is up only inside a command, which takes the outline away itself. A finger's aim
    // stands for the keyboard's target while the finger is down.
    Game::BoardTarget target = game_.target;
    if (aimC_ != 0 || aimR_ != 0)
        target = {aimC_, aimR_, true};
    const auto at = control::outlineCell(game_.m.FState, target, false, landing_, {pointerC_, pointerR_});
    // The outline's cells go to the screen as one rectangle: a finger's slide then costs the page
    // one put instead of one for every cell left and covered.
    batching_ = true;
    if (at)
        outline_.show(game_.m.FPiece, at->c, at->r, game_.fits(at->c, at->r));
    else
        outline_.hide();
    batching_ = false;
    const draw::Rect r = batch_;
    batch_ = {};
    if (r.w > 0)
        page_flush(r.x, r.y, r.w, r.h);
}

void WebGame::quit() {
    quitting_ = true;
    const bool close = game_.FormCloseQuery();
    quitting_ = false;
    if (!close)
        return;
    // A page does not close itself: the game ends here, and New starts the next one. The field shows
    // as after a game over, with its buttons and without the pause text.
    setTimer(false);
    game_.hideTarget();
    game_.m.FState = gsOver;
    game_.m.FPiece = PieceTable[0];
    setPauseTextVisible(false);
    repaintWindow();
    page_ended();
}

// ---- what the game asks of the window ----

void WebGame::PlayCue(int cue) {
    if (sound_)
        page_cue(cue);
}

void WebGame::drawPlace(int c, int r) { effects_.drawPlace(c, r); }
void WebGame::drawDiscard() { effects_.drawDiscard(); }
void WebGame::drawReveal() { effects_.drawReveal(); }
void WebGame::drawSweep() { effects_.drawSweep(); }

void WebGame::boxPaint() {
    field_.boxPaint();
    ShowScore();
    // The field drawn anew covers the buttons lying on it until they are shown again.
    page_game_buttons(false);
}

void WebGame::PaintPreview() { field_.PaintPreview(); }
void WebGame::PaintTimeBar() { field_.PaintTimeBar(); }

void WebGame::ShowScore() {
    page_score(game_.m.FScore, game_.m.FLevel, game_.m.FState);
    describe();
}

void WebGame::pageReady() {
    pageReady_ = true;
    describe();
}

void WebGame::describe() {
    if (!pageReady_)
        return;
    const GameModel& m = game_.m;
    page_describe(text::fieldDescription(game_).c_str(), text::pieceDescription(m.FPiece).c_str(),
                  text::timeDescription(m.FTimeLeft, m.FTimeTotal).c_str(), text::wholeSeconds(m.FTimeLeft),
                  text::wholeSeconds(m.FTimeTotal));
}

void WebGame::repaintWindow() {
    field_.boxPaint();
    ShowScore();
    repaintGameButtons();
}

void WebGame::repaintGameButtons() { page_game_buttons(true); }

void WebGame::setPauseTextVisible(bool visible) { page_pause_text(visible); }

void WebGame::hideBoardOutline() { outline_.hide(); }

void WebGame::setTimer(bool on) {
    timerOn_ = on;
    runTimer(on);
}

void WebGame::runTimer(bool on) {
    page_timer(on ? clock_.start(static_cast<std::int64_t>(emscripten_get_now()), inTick_) : -1);
}

int WebGame::dialog(int kind) {
    // A dialog stops the clock while it is up, as the desktop's dialogs do by taking the focus.
    runTimer(false);
    outline_.hide();
    const int result = page_dialog(kind);
    if (timerOn_)
        runTimer(true);
    return result;
}

int WebGame::showGiveUpDlg() { return dialog(dlgGiveUp); }
int WebGame::showEndGameDlg() { return dialog(dlgEndGame); }
void WebGame::showNextLevelDlg() {
    // Kept as the game goes on once this dialog has closed: a page left now comes back on the next
    // level, not on the one that ended (nor with the cells the sweep took).
    SeededRandom random = random_;
    keep(Game::nextLevelOf(game_.m, random), random.state());
    dialog(dlgNextLevel);
}
void WebGame::showGameOverDlg() {
    forget();
    dialog(dlgGameOver);
}

void WebGame::showFreewareDlg() {
    // Shown while quitting only as the farewell: the game is given up.
    if (quitting_)
        forget();
    dialog(dlgFreeware);
}

void WebGame::highscoreShowModal(int score, int mode) {
    // A score is offered only for a game that ended or was given up.
    if (mode == 1)
        forget();
    // A refused write of the list is reported as the dialog closes, and the command that showed the
    // list goes on.
    outline_.hide();
    runTimer(false);
    showHighscores(score, mode);
    reportRefusal();
    if (timerOn_)
        runTimer(true);
}

void WebGame::reportRefusal() {
    if (const auto message = store_.takeRefusal())
        page_error(message->c_str());
}

void WebGame::showHighscores(int score, int mode) {
    // Another tab may have written scores since the list was read.
    list_.refresh(store_);
    bool entering = false;
    if (mode == 1) {
        if (!list_.offer(score))
            return;
        entering = true;
    }
    std::string names;
    for (int i = 0; i < HighscoreList::Size; ++i) {
        if (i > 0)
            names += '\x1f';
        names += list_.FNames[static_cast<std::size_t>(i)];
    }
    std::vector<char> typed(HighscoreList::MaxNameLength * 3 + 1, '\0');
    const int answer = page_highscores(names.c_str(), list_.FScores.data(), entering ? list_.FNewRank : -1,
                                       list_.FPlayer.c_str(), typed.data(), static_cast<int>(typed.size()));
    const bool ok = (answer & 1) != 0;
    // Closed without OK: a new entry is kept under the typed name all the same; clearing needs OK.
    if (!ok && !entering)
        return;
    const bool clearAll = ok && (answer & 2) != 0;
    const std::string name = clearAll ? std::string(HighscoreList::EmptyName) : std::string(typed.data());
    list_.confirm(store_, clearAll, name);
}

} // namespace parzella::web
