// The level clock, the two ways a level ends, game over, a new game, pause and resume.
#include "GameFixture.h"

#include <algorithm>

namespace parzella::test {
namespace {

// 120 covered, 40 open and 140 removed cells: the next level has 120 open cells and 730 ticks.
const TBoard Board120 = parseBoard({
    "XXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
    "....................",
    "....................",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
});

// A level in which no stone was placed.
const TBoard NothingPlaced = parseBoard({
    "....................",
    "....................",
    "....................",
    "....................",
    "..........##########",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
    "####################",
});

// Every game command but New, each given once, with presses that would place or turn.
void everyCommandButNew(Game& game) {
    game.rightBtnClick();
    game.leftBtnClick();
    game.horizBtnClick();
    game.vertbtnClick();
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
        game.boxMouseDown(button, {}, 107, 127);
    game.BlastBtnClick();
    game.TimerTimer();
    game.GiveUpBtnClick();
    game.PauseBtnClick();
    game.PausentextClick();
    for (int key : {vkF5, vkF6, vkF7, vkF8, vkF9, vkF10})
        game.FormKeyDown(key);
}

class Clock : public GameFixture {};

TEST_F(Clock, ATickSwitchesTheTimerOffCountsDownAndPaints) {
    start(Board120, 5, 4, 100, 900);
    ui.snapshotAt("timer off");
    ui.snapshotAt("PaintTimeBar");
    const GameModel before = game.m;

    game.TimerTimer();

    EXPECT_EQ(ui.log, (Log{"timer off", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(ui.snapshots("timer off").at(0).FTimeLeft, 100);
    EXPECT_EQ(ui.snapshots("PaintTimeBar").at(0).FTimeLeft, 99);
    GameModel expected = before;
    expected.FTimeLeft = 99;
    EXPECT_EQ(modelText(game.m), modelText(expected));
}

TEST_F(Clock, TheThirdOfThreeTicksEndsTheLevel) {
    start(Board120, 5, 4, 3, 900);
    game.TimerTimer();
    game.TimerTimer();
    EXPECT_EQ(game.m.FTimeLeft, 1);
    EXPECT_EQ(game.m.FLevel, 3);
    ui.log.clear();
    game.TimerTimer();
    EXPECT_EQ(game.m.FLevel, 4);
    EXPECT_EQ(game.m.FTimeLeft, 730);
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "drawSweep"), 1);
}

TEST_F(Clock, TicksOutsideAPlayedLevelDoNothing) {
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        ui.log.clear();
        start(Board120, 5, 4, 1, 900);
        game.m.FState = state;
        const GameModel before = game.m;
        game.TimerTimer();
        EXPECT_EQ(ui.log, Log{}) << "state " << int(state) << ": not even the timer is switched";
        EXPECT_EQ(modelText(game.m), modelText(before));
    }
}

class LevelEnd : public GameFixture {
protected:
    void SetUp() override {
        for (const char* call : {"PaintTimeBar", "cue", "drawDiscard", "drawSweep", "dlg", "ShowScore",
                                 "drawReveal", "highscore"})
            ui.snapshotAt(call);
    }
    const GameModel& at(const char* call, std::size_t i = 0) {
        const auto& copies = ui.snapshots(call);
        if (i >= copies.size()) {
            ADD_FAILURE() << "no call " << call << " #" << i;
            static const GameModel none;
            return none;
        }
        return copies[i];
    }
};

TEST_F(LevelEnd, ByTheClockIntoTheNextLevel) {
    start(Board120, 5, 33, 1, 900);
    random.deal(6);

    game.TimerTimer();

    EXPECT_EQ(ui.log, (Log{"timer off", "PaintTimeBar", "cue 2", "drawDiscard", "cue 1", "drawSweep",
                           "dlg NextLevel", "PaintTimeBar", "ShowScore", "drawReveal", "timer on"}));
    EXPECT_EQ(at("PaintTimeBar").FTimeLeft, 0);
    EXPECT_EQ(at("drawDiscard").FState, gsBusy);
    EXPECT_EQ(at("drawDiscard").FPiece, PieceTable[5]);
    EXPECT_EQ(boardText(at("drawSweep").FBoard), boardText(Board120)) << "the sweep draws the old board";
    EXPECT_EQ(at("drawSweep").FPiece, PieceTable[0]);
    EXPECT_EQ(at("drawSweep").FTimeLeft, 0);
    EXPECT_EQ(countCells(at("dlg").FBoard, cellFree), 120);
    EXPECT_EQ(at("dlg").FTimeLeft, 120);
    EXPECT_EQ(at("PaintTimeBar", 1).FTimeLeft, 730) << "the bar shows the new time at once";
    EXPECT_EQ(at("PaintTimeBar", 1).FTimeTotal, 730);
    EXPECT_EQ(at("PaintTimeBar", 1).FLevel, 3) << "before the level number changes";
    EXPECT_EQ(at("ShowScore").FLevel, 4);
    EXPECT_EQ(at("ShowScore").FPiece, PieceTable[0]);
    EXPECT_EQ(at("drawReveal").FPiece, PieceTable[6]);
    EXPECT_EQ(at("drawReveal").FState, gsBusy);

    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(game.m.FScore, 33);
    EXPECT_EQ(random.asked, (std::vector<int>{35}));
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 120);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 180);
}

// A front end keeps the game while the dialog between the levels is open as nextLevelOf gives it
// there: it must be the game as it goes on once the dialog has closed, its piece drawn alike.
class KeptAtTheLevelDialog : public GameFixture {
protected:
    void endTheLevel(void (Game::*end)(), int timeLeft) {
        start(Board120, 5, 33, timeLeft, 900);
        random.deal(6);
        GameModel kept;
        ScriptedRandom keptRandom;
        ui.onCall("dlg NextLevel", [&] {
            keptRandom = random;
            kept = Game::nextLevelOf(game.m, keptRandom);
        });
        (game.*end)();
        EXPECT_EQ(modelText(kept), modelText(game.m));
        EXPECT_EQ(keptRandom.asked, random.asked) << "the piece was drawn otherwise";
    }
};

TEST_F(KeptAtTheLevelDialog, WhenTheClockRanOut) { endTheLevel(&Game::TimerTimer, 1); }
TEST_F(KeptAtTheLevelDialog, WhenTheLevelWasGivenUp) { endTheLevel(&Game::GiveUpBtnClick, 400); }

TEST_F(LevelEnd, ByTheClockIntoGameOver) {
    start(NothingPlaced, 5, 21, 1, 900);

    game.TimerTimer();

    EXPECT_EQ(ui.log, (Log{"timer off", "PaintTimeBar", "cue 2", "drawDiscard", "cue 1", "drawSweep", "cue 5",
                           "dlg GameOver", "highscore 21,1", "timer on"}));
    EXPECT_EQ(at("cue", 2).FState, gsBusy) << "on the clock path the cue comes before the state";
    EXPECT_EQ(at("dlg").FState, gsOver);
    EXPECT_EQ(at("highscore").FScore, 21);
    EXPECT_EQ(game.m.FState, gsOver);
    EXPECT_EQ(game.m.FScore, 21);
    EXPECT_EQ(game.m.FTimeLeft, 0);
    EXPECT_EQ(game.m.FPiece, PieceTable[0]);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 300);
    EXPECT_TRUE(random.asked.empty());
}

TEST_F(LevelEnd, ByGivingUpIntoTheNextLevel) {
    start(Board120, 5, 33, 400, 900);
    random.deal(6);

    game.GiveUpBtnClick();

    EXPECT_EQ(ui.log, (Log{"timer off", "cue 2", "drawDiscard", "cue 1", "drawSweep", "dlg NextLevel",
                           "ShowScore", "drawReveal", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(at("cue").FState, gsBusy);
    EXPECT_EQ(at("cue").FTimeLeft, 0);
    EXPECT_EQ(boardText(at("drawSweep").FBoard), boardText(Board120));
    EXPECT_EQ(at("dlg").FTimeLeft, 120);
    EXPECT_EQ(at("ShowScore").FLevel, 4);
    EXPECT_EQ(at("ShowScore").FTimeLeft, 730);
    EXPECT_EQ(at("ShowScore").FTimeTotal, 730);
    EXPECT_EQ(at("drawReveal").FPiece, PieceTable[6]);
    EXPECT_EQ(at("drawReveal").FState, gsRunning);

    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(game.m.FScore, 33);
    EXPECT_EQ(game.m.FTimeLeft, 730);
}

TEST_F(LevelEnd, GivingUpAtOnceInLevelOneEndsTheGameWithoutPoints) {
    random.deal(20);
    game.firstGameSetup();

    game.GiveUpBtnClick();

    EXPECT_EQ(ui.log, (Log{"timer off", "cue 2", "drawDiscard", "cue 1", "drawSweep", "cue 5", "dlg GameOver",
                           "highscore 0,1", "drawReveal", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(at("cue", 2).FState, gsOver) << "on the give-up path the state comes before the cue";
    EXPECT_EQ(at("drawReveal").FPiece, PieceTable[0]) << "the reveal after a game over shows nothing";
    EXPECT_EQ(at("PaintTimeBar").FTimeLeft, 0) << "the empty bar is painted after a game over too";
    EXPECT_EQ(game.m.FState, gsOver);
    EXPECT_EQ(game.m.FScore, 0);
    EXPECT_EQ(game.m.FLevel, 1);
    EXPECT_EQ(game.m.FPiece, PieceTable[0]);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 300);
}

TEST_F(LevelEnd, GameInputDuringTheLevelEndDialogsIsIgnored) {
    ui.onCall("dlg", [this] { everyCommandButNew(game); });
    start(Board120, 5, 33, 400, 900);
    random.deal(6);
    game.GiveUpBtnClick();
    EXPECT_EQ(ui.log, (Log{"timer off", "cue 2", "drawDiscard", "cue 1", "drawSweep", "dlg NextLevel",
                           "ShowScore", "drawReveal", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(game.m.FTimeLeft, 730);
    EXPECT_EQ(game.m.FPiece, PieceTable[6]);

    ui.log.clear();
    start(NothingPlaced, 5, 21, 1, 900);
    game.TimerTimer();
    EXPECT_EQ(ui.log, (Log{"timer off", "PaintTimeBar", "cue 2", "drawDiscard", "cue 1", "drawSweep", "cue 5",
                           "dlg GameOver", "highscore 21,1", "timer on"}));
    EXPECT_EQ(game.m.FScore, 21);
}

struct NextLevelTime {
    int covered;
    int ticks;
};

class NextLevelTimes : public GameFixture, public ::testing::WithParamInterface<NextLevelTime> {};

TEST_P(NextLevelTimes, AreSixTicksPerOpenCellPlusTen) {
    const auto [covered, ticks] = GetParam();
    TBoard board = filledBoard(cellFree);
    for (int i = 0; i < covered; ++i)
        board.cells[static_cast<std::size_t>(i * 7 % BoardCells)] = cellCovered; // 7 and 300 share no factor
    ASSERT_EQ(countCells(board, cellCovered), covered);
    start(board, 1, 0, 50, 900);
    game.GiveUpBtnClick();
    EXPECT_EQ(game.m.FTimeLeft, ticks);
    EXPECT_EQ(game.m.FTimeTotal, ticks);
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), covered);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 300 - covered);
    EXPECT_EQ(game.m.FLevel, 4);
}

INSTANTIATE_TEST_SUITE_P(OpenCells, NextLevelTimes,
                         ::testing::Values(NextLevelTime{1, 16}, NextLevelTime{40, 250},
                                           NextLevelTime{120, 730}, NextLevelTime{300, 1810}));

class GameOver : public GameFixture {};

TEST_F(GameOver, NoStonePlacedByTheClockEndsTheGame) {
    start(NothingPlaced, 5, 12, 2, 900);
    game.TimerTimer();
    EXPECT_EQ(game.m.FState, gsRunning);
    game.TimerTimer();
    EXPECT_EQ(game.m.FState, gsOver);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 300);
    EXPECT_EQ(game.m.FPiece, PieceTable[0]);
}

TEST_F(GameOver, OnlyNewLeavesIt) {
    start(NothingPlaced, 5, 12, 400, 900);
    game.GiveUpBtnClick();
    ASSERT_EQ(game.m.FState, gsOver);
    const GameModel over = game.m;
    ui.log.clear();

    everyCommandButNew(game);
    EXPECT_EQ(ui.log, Log{});
    EXPECT_EQ(modelText(game.m), modelText(over));

    random.deal(3);
    game.NewBtnClick();
    EXPECT_EQ(ui.log, (Log{"timer off", "repaintWindow", "timer on", "pauseText off"}))
        << "no question and no offer after a game over";
    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(game.m.FPiece, PieceTable[3]);
}

// ---- New ----

struct NewCase {
    const char* what;
    TGameState state;
    int score;
    std::vector<int> answers;
    Log log;
    bool fresh; // a new game was set up; otherwise the old one is untouched
};

const Log FreshGame = {"timer off", "repaintWindow", "timer on", "pauseText off"};
const Log Kept = {"timer off", "dlg GiveUp", "timer on"};
const Log OfferedThenFresh = {"timer off",     "dlg GiveUp", "highscore 25,1",
                              "repaintWindow", "timer on",   "pauseText off"};

class NewGame : public GameFixture, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewGame, AsksOnlyWhenPointsWouldBeLost) {
    const NewCase& nc = GetParam();
    start(Board120, 5, nc.score, 345, 900);
    game.m.FState = nc.state;
    if (nc.state == gsOver) {
        game.m.FBoard = filledBoard(cellRemoved);
        game.m.FPiece = PieceTable[0];
        game.m.FTimeLeft = 0;
    }
    ui.answers.assign(nc.answers.begin(), nc.answers.end());
    random.deal(8);
    ui.snapshotAt("highscore");
    ui.snapshotAt("repaintWindow");
    const GameModel before = game.m;

    game.NewBtnClick();

    EXPECT_EQ(ui.log, nc.log);
    if (nc.fresh) {
        EXPECT_EQ(game.m.FState, gsRunning);
        EXPECT_EQ(game.m.FScore, 0);
        EXPECT_EQ(game.m.FLevel, 1);
        EXPECT_EQ(game.m.FTimeLeft, 1810);
        EXPECT_EQ(game.m.FTimeTotal, 1810);
        EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
        EXPECT_EQ(game.m.FPiece, PieceTable[8]);
        EXPECT_EQ(modelText(ui.snapshots("repaintWindow").at(0)), modelText(game.m))
            << "the window is repainted with the new game";
        for (const auto& offered : ui.snapshots("highscore"))
            EXPECT_EQ(modelText(offered), modelText(before)) << "the score is offered before the reset";
    } else {
        EXPECT_EQ(modelText(game.m), modelText(before));
        random.values.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, NewGame,
    ::testing::Values(NewCase{"RunningWithoutPoints", gsRunning, 0, {}, FreshGame, true},
                      NewCase{"OverWithPoints", gsOver, 25, {}, FreshGame, true},
                      NewCase{"PausedWithoutPoints", gsPaused, 0, {}, FreshGame, true},
                      NewCase{"RunningAnsweredNo", gsRunning, 25, {mrCancel}, Kept, false},
                      NewCase{"RunningDialogClosed", gsRunning, 25, {mrNone}, Kept, false},
                      NewCase{"RunningAnsweredOk", gsRunning, 25, {mrOk}, Kept, false},
                      NewCase{"RunningAnsweredYes", gsRunning, 25, {mrYes}, OfferedThenFresh, true},
                      NewCase{"PausedWithPointsAnsweredNo", gsPaused, 25, {mrCancel}, Kept, false},
                      NewCase{"PausedWithPointsAnsweredYes", gsPaused, 25, {mrYes}, OfferedThenFresh, true}),
    [](const auto& info) { return std::string(info.param.what); });

class PausedNewGame : public GameFixture {};

TEST_F(PausedNewGame, AnsweredNoThePausedGameStaysPausedAndResumesWhereItStopped) {
    start(Board120, 5, 25, 345, 900);
    game.PauseBtnClick();
    ui.answers = {mrCancel};
    game.NewBtnClick();
    EXPECT_EQ(game.m.FState, gsPaused);
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "pauseText off"), 0) << "the pause label stays";
    game.PausentextClick();
    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(game.m.FTimeLeft, 345);
    EXPECT_EQ(boardText(game.m.FBoard), boardText(Board120));
}

// ---- pause and resume ----

class Pause : public GameFixture {};

TEST_F(Pause, HidesTheBoardAndResumeShowsItWithTheClockWhereItStopped) {
    start(Board120, 5, 10, 432, 900);
    const GameModel running = game.m;
    ui.snapshotAt("boxPaint");

    game.PauseBtnClick();
    EXPECT_EQ(ui.log, (Log{"timer off", "boxPaint", "pauseText on"}));
    EXPECT_EQ(ui.snapshots("boxPaint").at(0).FState, gsPaused) << "painted paused, so the board is hidden";
    GameModel paused = running;
    paused.FState = gsPaused;
    EXPECT_EQ(modelText(game.m), modelText(paused));

    ui.log.clear();
    game.PausentextClick();
    EXPECT_EQ(ui.log, (Log{"pauseText off", "boxPaint", "repaintGameButtons", "timer on"}));
    EXPECT_EQ(ui.snapshots("boxPaint").at(1).FState, gsRunning);
    EXPECT_EQ(modelText(game.m), modelText(running));
}

TEST_F(Pause, PauseActsOnlyInAPlayedLevelAndResumeOnlyWhenPaused) {
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        ui.log.clear();
        start(Board120, 5, 10, 432, 900);
        game.m.FState = state;
        game.PauseBtnClick();
        EXPECT_EQ(ui.log, Log{}) << "pause in state " << int(state);
        EXPECT_EQ(game.m.FState, state);
    }
    for (TGameState state : {gsBusy, gsOver, gsRunning}) {
        ui.log.clear();
        start(Board120, 5, 10, 432, 900);
        game.m.FState = state;
        game.PausentextClick();
        EXPECT_EQ(ui.log, Log{}) << "resume in state " << int(state);
        EXPECT_EQ(game.m.FState, state);
    }
}

TEST_F(Pause, AClickOnTheBoardResumesWithoutPlacing) {
    start(filledBoard(cellFree), 1, 10, 432, 900);
    game.PauseBtnClick();
    ui.log.clear();
    // The field's press arrives first, while the game is still paused, then the click resumes.
    game.boxMouseDown(MouseButton::Left, {}, 107, 127);
    game.PausentextClick();
    EXPECT_EQ(ui.log, (Log{"pauseText off", "boxPaint", "repaintGameButtons", "timer on"}));
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
    EXPECT_EQ(game.m.FScore, 10);
    EXPECT_EQ(game.m.FPiece, PieceTable[1]);
}

} // namespace
} // namespace parzella::test
