// What both front ends do alike: the key table, the clock's reckoning, where the piece's outline stands.
#include "core/control/Clock.h"
#include "core/control/Keys.h"
#include "core/control/Outline.h"

#include "core/game/Frontend.h"
#include "core/game/Game.h"
#include "core/game/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace parzella::control {
namespace {

// ---- the key table ----

struct KeyCase {
    const char* what;
    KeyPress press;
    bool dialogOpen;
    KeyAction expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, RunsTheCommandOfItsKey) {
    const KeyCase& c = GetParam();
    const KeyAction got = actionFor(c.press, c.dialogOpen);
    EXPECT_EQ(static_cast<int>(got.command), static_cast<int>(c.expected.command)) << c.what;
    EXPECT_EQ(got.functionKey, c.expected.functionKey) << c.what;
}

KeyPress plain(Key k) {
    return {k};
}
KeyPress held(Key k) {
    return {k, false, false, false, true};
}
KeyPress ctrl(Key k) {
    return {k, true};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{"arrow_left_moves_the_target", plain(Key::Left), false, {Command::TargetLeft}},
                      KeyCase{"arrow_right", plain(Key::Right), false, {Command::TargetRight}},
                      KeyCase{"arrow_up", plain(Key::Up), false, {Command::TargetUp}},
                      KeyCase{"arrow_down_held_steps_again", held(Key::Down), false, {Command::TargetDown}},
                      KeyCase{"ctrl_arrow_is_the_desktops", ctrl(Key::Left), false, {}},
                      KeyCase{"enter_drops", plain(Key::Enter), false, {Command::Drop}},
                      KeyCase{"space_drops", plain(Key::Space), false, {Command::Drop}},
                      KeyCase{"held_space_drops_once", held(Key::Space), false, {}},
                      KeyCase{"p_pauses", plain(Key::P), false, {Command::Pause}},
                      KeyCase{"held_p_does_not_flicker", held(Key::P), false, {}},
                      KeyCase{"m_sound", plain(Key::M), false, {Command::Sound}},
                      KeyCase{"b_background", plain(Key::B), false, {Command::Background}},
                      KeyCase{"g_outline", plain(Key::G), false, {Command::Outline}},
                      KeyCase{"f1_rules", plain(Key::F1), false, {Command::Rules}},
                      KeyCase{"alt_p_is_the_desktops", KeyPress{Key::P, false, true}, false, {}},
                      KeyCase{"meta_g_is_the_desktops", KeyPress{Key::G, false, false, true}, false, {}},
                      KeyCase{"plain_n_does_nothing", plain(Key::N), false, {}},
                      KeyCase{"ctrl_n_new_game", ctrl(Key::N), false, {Command::NewGame}},
                      KeyCase{"ctrl_h_best_scores", ctrl(Key::H), false, {Command::Highscores}},
                      KeyCase{"ctrl_q_quits", ctrl(Key::Q), false, {Command::Quit}},
                      KeyCase{"held_ctrl_q_asks_once", KeyPress{Key::Q, true, false, false, true}, false, {}},
                      KeyCase{"ctrl_alt_n_is_the_desktops", KeyPress{Key::N, true, true}, false, {}},
                      KeyCase{"ctrl_p_does_nothing", ctrl(Key::P), false, {}},
                      KeyCase{"f5_turns_left", plain(Key::F5), false, {Command::FunctionKey, vkF5}},
                      KeyCase{"f6", plain(Key::F6), false, {Command::FunctionKey, vkF6}},
                      KeyCase{"f7", plain(Key::F7), false, {Command::FunctionKey, vkF7}},
                      KeyCase{"f8", plain(Key::F8), false, {Command::FunctionKey, vkF8}},
                      KeyCase{"f9", plain(Key::F9), false, {Command::FunctionKey, vkF9}},
                      KeyCase{"f10_with_every_modifier_held",
                              KeyPress{Key::F10, true, true, true, true},
                              false,
                              {Command::FunctionKey, vkF10}},
                      KeyCase{
                          "f9_also_with_a_dialog_open", plain(Key::F9), true, {Command::FunctionKey, vkF9}},
                      KeyCase{"arrows_rest_while_a_dialog_is_open", plain(Key::Left), true, {}},
                      KeyCase{"enter_belongs_to_the_dialog", plain(Key::Enter), true, {}},
                      KeyCase{"ctrl_q_rests_while_a_dialog_is_open", ctrl(Key::Q), true, {}},
                      KeyCase{"other_keys_do_nothing", plain(Key::Other), false, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the clock ----

// A timer that fires `late[i]` ms after the wait it was set to, a tick whose work takes `work` ms;
// returns the times at which the ticks ran.
std::vector<std::int64_t> runTicks(TickClock& clock, std::int64_t start,
                                   const std::vector<std::int64_t>& late, std::int64_t work) {
    std::vector<std::int64_t> ticks;
    std::int64_t now = start;
    int wait = clock.start(now, false);
    for (std::int64_t l : late) {
        now += wait + l;
        clock.fired(now);
        ticks.push_back(now);
        now += work;
        wait = clock.start(now, true);
    }
    return ticks;
}

TEST(TickClock, TicksStayOnTheirStepsWhateverTheWorkTakes) {
    TickClock clock;
    const auto ticks = runTicks(clock, 5000, std::vector<std::int64_t>(50, 0), 7);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], 5000 + 100 * static_cast<std::int64_t>(i + 1)) << "tick " << i;
}

TEST(TickClock, LateTicksAreCaughtUpByShorterWaitsNeverBelowFifty) {
    TickClock clock;
    // Every fifth firing comes 80 ms late; the rest on time.
    std::vector<std::int64_t> late;
    for (int i = 0; i < 100; ++i)
        late.push_back(i % 5 == 0 ? 80 : 0);
    const auto ticks = runTicks(clock, 0, late, 3);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_GE(ticks[i] - ticks[i - 1], 50) << "tick " << i;
    // 100 ticks take 10 s whatever the lateness: nothing is lost.
    EXPECT_EQ(ticks.back(), 100 * 100);
}

TEST(TickClock, AGapOfASecondOrMoreStartsAfreshWithNoBacklog) {
    TickClock clock;
    std::vector<std::int64_t> late(20, 0);
    late[5] = 2500; // the sixth firing comes 2.5 s late
    const auto ticks = runTicks(clock, 0, late, 1);
    EXPECT_EQ(ticks[5], 600 + 2500);
    for (std::size_t i = 6; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 100) << "a burst of overdue ticks at " << i;
}

TEST(TickClock, FiringsAndStartsOutsideTheReckoning) {
    struct Case {
        const char* what;
        std::int64_t due;
        std::int64_t firedAt;
        std::int64_t expectedDue;
    };
    for (const Case& c : std::vector<Case>{
             {"on time", 1000, 1000, 1000},
             {"999 ms late is still caught up", 1000, 1999, 1000},
             {"1000 ms late starts afresh", 1000, 2000, 2000},
             {"99 ms early is still this tick", 1000, 901, 1000},
             {"100 ms early starts afresh", 1000, 900, 900},
         }) {
        TickClock clock;
        clock.start(c.due - 100, false); // due at c.due
        ASSERT_EQ(clock.due(), c.due);
        clock.fired(c.firedAt);
        EXPECT_EQ(clock.due(), c.expectedDue) << c.what;
    }
    TickClock clock;
    clock.start(0, false);
    clock.fired(100);
    EXPECT_EQ(clock.start(130, false), 100)
        << "a start outside a tick (resume, dialog closed) is a fresh step";
    EXPECT_EQ(clock.due(), 230);
    // A tick's work that ends a second or more after the next step was due starts afresh.
    for (const auto& [end, wait, due] :
         std::vector<std::array<std::int64_t, 3>>{{1329, 50, 330}, {1330, 100, 1430}}) {
        TickClock c;
        c.start(130, false);
        c.fired(230);
        EXPECT_EQ(c.start(end, true), wait) << "work ending at " << end;
        EXPECT_EQ(c.due(), due) << "work ending at " << end;
    }
}

// A hidden tab: the browser fires a timer no sooner than it was set, and then only on the next
// multiple of `throttle` ms. Every firing runs the ticks the clock asks for, each taking 1 ms; returns
// how many ticks ran by `end`.
std::int64_t ticksWhileHidden(TickClock& clock, std::int64_t throttle, std::int64_t end) {
    std::int64_t ticks = 0;
    std::int64_t now = 0;
    int wait = clock.start(now, false);
    for (;;) {
        const std::int64_t asked = now + wait;
        now = (asked + throttle - 1) / throttle * throttle;
        if (now > end) return ticks;
        const int count = clock.firedHidden(now);
        for (int i = 0; i < count; ++i) {
            ++ticks;
            now += 1;
            wait = clock.start(now, true);
        }
    }
}

TEST(TickClock, AHiddenTabKeepsRealTimeHoweverSeldomItsTimerFires) {
    for (const auto& [throttle, end] : std::vector<std::array<std::int64_t, 2>>{
             {1, 10'000}, {1000, 10'000}, {1000, 61'000}, {60'000, 600'000}}) {
        TickClock clock;
        const std::int64_t ticks = ticksWhileHidden(clock, throttle, end);
        // The ticks due by the last firing have all run: one per step since the start.
        EXPECT_EQ(ticks, end / throttle * throttle / 100) << "timers every " << throttle << " ms until " << end;
    }
}

TEST(TickClock, HiddenFiringsAndTheWaitsBetween) {
    TickClock clock;
    clock.start(0, false); // due at 100
    EXPECT_EQ(clock.firedHidden(150), 1) << "under a step late is an ordinary firing";
    EXPECT_EQ(clock.start(160, true), 50) << "and its wait is held to 50 ms";
    clock.fired(200);
    clock.start(201, true); // due at 300
    EXPECT_EQ(clock.firedHidden(1250), 10) << "due at 300, 400 ... 1200";
    int wait = 0;
    for (int i = 0; i < 10; ++i)
        wait = clock.start(1251 + i, true);
    EXPECT_EQ(clock.due(), 1300);
    EXPECT_EQ(wait, 40) << "the last catch-up tick waits for the step after the firing";
    EXPECT_EQ(clock.firedHidden(1300), 1);
    EXPECT_EQ(clock.start(1395, true), 50) << "an ordinary firing ends the catch-up: waits are held to 50 ms again";
}

// ---- the outline over the board ----

TEST(Outline, PointerCellIsTheCellThePointLiesIn) {
    struct Case {
        double x, y;
        Cell expected;
    };
    for (const Case& c : std::vector<Case>{{0, 0, {0, -1}},
                                           {19.99, 39.99, {0, 0}},
                                           {20, 40, {1, 1}},
                                           {25.5, 41.25, {1, 1}},
                                           {-0.5, 10, {-1, -1}},
                                           {419.75, 339.5, {20, 15}}}) {
        const Cell got = pointerCell(c.x, c.y);
        EXPECT_EQ(got, c.expected) << c.x << "," << c.y << " gave " << got.c << "," << got.r;
    }
}

TEST(Outline, ShowsOnTheTargetOrUnderThePointerOnlyWhileTheGameRunsOnTheBoard) {
    struct Case {
        const char* what;
        TGameState state;
        bool dialogOpen;
        bool targetShown;
        bool underPointer;
        Cell pointer;
        std::optional<Cell> expected;
    };
    const Cell target{4, 9};
    const std::vector<Case> cases = {
        {"target shown", gsRunning, false, true, false, {}, target},
        {"the target wins over the pointer", gsRunning, false, true, true, {7, 7}, target},
        {"pointer, switched on", gsRunning, false, false, true, {7, 7}, Cell{7, 7}},
        {"pointer, switched off", gsRunning, false, false, false, {7, 7}, std::nullopt},
        {"board's first cell", gsRunning, false, false, true, {1, 1}, Cell{1, 1}},
        {"board's last cell", gsRunning, false, false, true, {20, 15}, Cell{20, 15}},
        {"left of the board", gsRunning, false, false, true, {0, 5}, std::nullopt},
        {"right of the board", gsRunning, false, false, true, {21, 5}, std::nullopt},
        {"above the board", gsRunning, false, false, true, {5, 0}, std::nullopt},
        {"below the board", gsRunning, false, false, true, {5, 16}, std::nullopt},
        {"paused", gsPaused, false, true, true, {7, 7}, std::nullopt},
        {"level end under way", gsBusy, false, true, true, {7, 7}, std::nullopt},
        {"a dialog open", gsRunning, true, true, true, {7, 7}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Game::BoardTarget shown{target.c, target.r, c.targetShown};
        const auto got = outlineCell(c.state, shown, c.dialogOpen, c.underPointer, c.pointer);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.what;
        }
    }
}

// ---- what a key works: a control of the window, or the game itself ----

TEST(KeyControl, EachCommandWorksItsControlAndThePauseKeyGoesOnWhilePaused) {
    struct Case {
        const char* what;
        Command command;
        TGameState state;
        std::optional<Control> expected;
    };
    const std::vector<Case> cases = {
        {"pause while running presses the pause button", Command::Pause, gsRunning, Control::Pause},
        {"pause while paused goes on, as the pause text", Command::Pause, gsPaused, Control::PauseText},
        {"pause after the game is over", Command::Pause, gsOver, Control::Pause},
        {"pause during a level end", Command::Pause, gsBusy, Control::Pause},
        {"sound", Command::Sound, gsRunning, Control::Sound},
        {"sound while paused", Command::Sound, gsPaused, Control::Sound},
        {"background", Command::Background, gsPaused, Control::Back},
        {"outline under the pointer", Command::Outline, gsRunning, Control::Landing},
        {"rules", Command::Rules, gsOver, Control::Rules},
        {"new game", Command::NewGame, gsPaused, Control::New},
        {"best scores", Command::Highscores, gsRunning, Control::Highscore},
        {"quit", Command::Quit, gsPaused, Control::Quit},
        {"the target's step is the game's", Command::TargetLeft, gsRunning, std::nullopt},
        {"the drop is the game's", Command::Drop, gsRunning, std::nullopt},
        {"a function key is the game's", Command::FunctionKey, gsRunning, std::nullopt},
        {"no command", Command::None, gsPaused, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = controlFor(c.command, c.state);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got && c.expected) {
            EXPECT_EQ(static_cast<int>(*got), static_cast<int>(*c.expected)) << c.what;
        }
    }
}

// A window that shows nothing and answers every question with Cancel.
class QuietFrontend : public GameFrontend {
public:
    void PlayCue(int) override {}
    void drawPlace(int, int) override {}
    void drawDiscard() override {}
    void drawReveal() override {}
    void drawSweep() override {}
    void boxPaint() override {}
    void PaintPreview() override {}
    void PaintTimeBar() override {}
    void ShowScore() override {}
    void repaintWindow() override {}
    void repaintGameButtons() override {}
    void setPauseTextVisible(bool) override {}
    void setTimer(bool) override {}
    int showGiveUpDlg() override { return mrCancel; }
    int showEndGameDlg() override { return mrCancel; }
    void showNextLevelDlg() override {}
    void showGameOverDlg() override {}
    void showFreewareDlg() override {}
    void highscoreShowModal(int, int) override {}
};

TEST(KeyControl, TheGamesOwnCommandsRunOnTheGame) {
    QuietFrontend ui;
    SeededRandom random(12345);
    Game game(ui, random);
    game.firstGameSetup();
    ASSERT_EQ(game.m.FState, gsRunning);

    // The first step shows the target where it stands, the next ones move it.
    EXPECT_TRUE(runOnGame(game, {Command::TargetRight}));
    EXPECT_TRUE(game.target.shown);
    const std::vector<std::pair<Command, std::array<int, 2>>> steps = {
        {Command::TargetRight, {11, 8}},
        {Command::TargetDown, {11, 9}},
        {Command::TargetLeft, {10, 9}},
        {Command::TargetUp, {10, 8}},
    };
    for (const auto& [command, at] : steps) {
        EXPECT_TRUE(runOnGame(game, {command}));
        EXPECT_EQ((std::array<int, 2>{game.target.c, game.target.r}), at) << static_cast<int>(command);
    }

    // F6 turns the piece clockwise: one that a turn changes.
    const auto turns = [](const TPiece& p) { return turnedClockwise(p) != p; };
    game.m.FPiece = *std::find_if(PieceTable.begin(), PieceTable.end(), turns);
    const TPiece dealt = game.m.FPiece;
    EXPECT_TRUE(runOnGame(game, {Command::FunctionKey, vkF6}));
    EXPECT_EQ(game.m.FPiece, turnedClockwise(dealt));

    // The drop places the piece at the target, on the empty board: a point for every stone.
    const std::int32_t before = game.m.FScore;
    EXPECT_TRUE(runOnGame(game, {Command::Drop}));
    EXPECT_GT(game.m.FScore, before);
}

TEST(KeyControl, TheControlsCommandsAreLeftToTheWindow) {
    QuietFrontend ui;
    SeededRandom random(12345);
    Game game(ui, random);
    game.firstGameSetup();
    const GameModel before = game.m;
    for (const Command c : {Command::None, Command::Pause, Command::Sound, Command::Background, Command::Outline,
                            Command::Rules, Command::NewGame, Command::Highscores, Command::Quit}) {
        EXPECT_FALSE(runOnGame(game, {c})) << static_cast<int>(c);
    }
    EXPECT_EQ(game.m.FState, before.FState);
    EXPECT_EQ(game.m.FScore, before.FScore);
    EXPECT_EQ(game.m.FPiece, before.FPiece);
    EXPECT_FALSE(game.target.shown);
}

} // namespace
} // namespace parzella::control
