#pragma once
#include "core/control/Clock.h"
#include "core/control/Keys.h"
#include "core/draw/Effects.h"
#include "core/draw/Field.h"
#include "core/draw/Outline.h"
#include "core/records/HighscoreList.h"
#include "core/game/Frontend.h"
#include "core/game/Game.h"
#include "core/game/Random.h"
#include "core/game/SavedGame.h"
#include "web/BrowserStore.h"

#include <array>
#include <cstdint>
#include <string>

namespace parzella::web {

// The commands the page sends besides presses, keys and ticks: the toolbar, the field buttons, the
// pause text and the outline switch, numbered alike in the page (site/game.js, Command).
using Command = control::Control;

// The browser's main window: the field's canvas, the toolbar's state and the dialogs, wired to the
// game core as the desktop's main window is. Everything on the screen beyond the canvas is the page's;
// this class tells the page what to show.
class WebGame : public GameFrontend {
public:
    explicit WebGame(std::uint64_t seed);

    // The two art sheets, filled by the page with R, G, B, A bytes before start().
    std::uint8_t* sheet(int which);
    // Reads the settings, sets up the first game, or brings back the one kept when the page was
    // left, and draws it.
    void start();
    // The pattern start() will show, read as start() reads it: the page fetches its pixels first.
    int startingPattern();
    void activate();
    void press(MouseButton button, KeyModifiers mods, int x, int y);
    void command(Command c);
    // A key the page passes on, already in the shared key names, with the modifiers held; the page
    // keeps the browser's own keys (all but the function keys with Ctrl, Alt or the system key) and
    // sends nothing while a dialog is up.
    void key(const control::KeyPress& press);
    // The page's timer fired; `hidden` says the tab is out of sight, where timers fire seldom.
    void tick(bool hidden);
    // The pointer over the board cell (c, r), or off the board with (0, 0).
    void pointer(int c, int r);
    // A finger aiming at board cell (c, r): the outline shows there at once, before any other
    // outline; (0, 0) or a cell off the board takes it away.
    void aim(int c, int r);
    // The finger lifted with the outline shown at (c, r): the piece drops there, as a left press on
    // that cell does. The aim ends either way; a cell off the board drops nothing.
    void dropAimed(int c, int r);
    // Tells the page what a screen reader hears of the field, the piece and the time bar; the page
    // passes on only what changed. Nothing before the page has come to life (the first frame is
    // drawn before it): pageReady() tells it then.
    void describe();
    void pageReady();
    // Shows the first write the browser refused since the last report, if any, in the error box.
    void reportRefusal();
    // After every command, tick and key: the text of the game in progress, which the page stores when
    // it is hidden (it reads the text from the module's memory, so also while a command waits), or
    // nothing once the game is over.
    void keep();
    void keep(const GameModel& m, RandomState random);
    const char* keptText() const { return kept_.data(); }

    // Milliseconds for one full redraw of the field into the canvas (not put on the screen), the mean
    // of n: for the benchmark beside a copy of the canvas's bytes.
    double timeRedraw(int n);

    const GameModel& model() const { return game_.m; }
    const Game& game() const { return game_; }
    bool soundOn() const { return sound_; }
    bool landing() const { return landing_; }
    // The finger's aim, column then row, for the page's test view: (0, 0) when no finger aims.
    const int* aimCell() const { return &aimC_; }

    // GameFrontend
    void PlayCue(int cue) override;
    void drawPlace(int c, int r) override;
    void drawDiscard() override;
    void drawReveal() override;
    void drawSweep() override;
    void boxPaint() override;
    void PaintPreview() override;
    void PaintTimeBar() override;
    void ShowScore() override;
    void repaintWindow() override;
    void repaintGameButtons() override;
    void setPauseTextVisible(bool visible) override;
    void hideBoardOutline() override;
    void setTimer(bool on) override;
    int showGiveUpDlg() override;
    int showEndGameDlg() override;
    void showNextLevelDlg() override;
    void showGameOverDlg() override;
    void showFreewareDlg() override;
    void highscoreShowModal(int score, int mode) override;

private:
    void pushToScreen(const draw::Rect& r);
    int dialog(int kind);
    void showHighscores(int score, int mode);
    void syncOutline();
    void storeBool(const char* key, bool value);
    void ApplyLanguage();
    void quit();
    // Sets the page's timer to the clock's next wait, or stops it.
    void runTimer(bool on);
    // The kept game, if a sound one was stored, in place of the first game set up.
    bool restoreKept();
    // The game has ended or been given up: nothing is left to come back to.
    void forget();

    SeededRandom random_;
    Game game_;
    draw::Image canvas_;
    draw::Image backgrounds_;
    draw::Image cells_;
    draw::Field field_;
    draw::Effects effects_;
    draw::Outline outline_;
    BrowserStore store_;
    HighscoreList list_;
    bool sound_ = true;
    bool pageReady_ = false;
    bool landing_ = false;
    bool timerOn_ = false;
    bool inTick_ = false;
    control::TickClock clock_;
    int pointerC_ = 0;
    int pointerR_ = 0;
    int aimC_ = 0;
    int aimR_ = 0;
    // While the outline is drawn, what it changed, put on the screen at once afterwards.
    bool batching_ = false;
    draw::Rect batch_;
    bool quitting_ = false;
    // The kept game's text, NUL-ended; empty when there is none. Far larger than a text ever is.
    std::array<char, 1024> kept_{};
};

} // namespace parzella::web
