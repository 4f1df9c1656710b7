// The window's first activation, which greets the player and starts the clock, and the close request.
#include "GameFixture.h"

namespace parzella::test {
namespace {

class Activation : public GameFixture {};

// The greeting comes before the clock starts, and FirstActivation drops to false so that neither
// happens again.
TEST_F(Activation, OnlyTheFirstGreetsThePlayerAndStartsTheClock) {
    game.firstGameSetup();
    EXPECT_EQ(ui.log, Log{}) << "the clock stays off until the first activation";

    game.FormActivate();
    EXPECT_EQ(ui.log, (Log{"dlg Freeware", "timer on"}));
    EXPECT_FALSE(game.FirstActivation);

    // From here the log holds only later steps. All three expected entries come from the pause
    // click, so the activation before it and the one during the pause add none.
    ui.log.clear();
    game.FormActivate();
    game.PauseBtnClick();
    game.FormActivate();
    EXPECT_EQ(ui.log, (Log{"timer off", "boxPaint", "pauseText on"})) << "later activations do nothing";
}

// One close request: the state and score it meets, the scripted reply to the question, the
// complete log in order, and whether the window may close.
struct CloseCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    TGameState state;
    int score;
    int answer;
    Log log;
    bool closes;
};

class CloseRequest : public GameFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, AsksOffersTheScoreAndSaysGoodbye) {
    const CloseCase& cc = GetParam();
    start(filledBoard(cellFree), 5, cc.score);
    // Set after start(), which always puts the game into gsRunning.
    game.m.FState = cc.state;
    // Exactly one reply is queued, for the GiveUp or EndGame question; the fixture's TearDown
    // fails if it was not asked for.
    ui.answers = {cc.answer};
    const GameModel before = game.m;

    EXPECT_EQ(game.FormCloseQuery(), cc.closes);
    EXPECT_EQ(ui.log, cc.log);
    EXPECT_EQ(modelText(game.m), modelText(before)) << "the game goes on from where it was";
}

// GiveUp is asked while running, or paused with points; over, busy and paused at score 0 get
// EndGame. Only a yes to GiveUp with points offers the highscore, so OverWithPointsYes has none
// although its score is 5. Closing the question without a reply (mrNone) counts as a no. The clock
// goes off first and on again last in each row, even when the close is granted.
INSTANTIATE_TEST_SUITE_P(
    States, CloseRequest,
    ::testing::Values(
        CloseCase{"RunningWithPointsYes",
                  gsRunning,
                  5,
                  mrYes,
                  {"timer off", "dlg GiveUp", "highscore 5,1", "dlg Freeware", "timer on"},
                  true},
        CloseCase{"RunningWithoutPointsYes",
                  gsRunning,
                  0,
                  mrYes,
                  {"timer off", "dlg GiveUp", "dlg Freeware", "timer on"},
                  true},
        CloseCase{
            "RunningWithPointsNo", gsRunning, 5, mrCancel, {"timer off", "dlg GiveUp", "timer on"}, false},
        CloseCase{
            "RunningWithPointsClosed", gsRunning, 5, mrNone, {"timer off", "dlg GiveUp", "timer on"}, false},
        CloseCase{"OverWithPointsYes",
                  gsOver,
                  5,
                  mrYes,
                  {"timer off", "dlg EndGame", "dlg Freeware", "timer on"},
                  true},
        CloseCase{"OverWithPointsNo", gsOver, 5, mrCancel, {"timer off", "dlg EndGame", "timer on"}, false},
        CloseCase{"PausedWithoutPointsYes",
                  gsPaused,
                  0,
                  mrYes,
                  {"timer off", "dlg EndGame", "dlg Freeware", "timer on"},
                  true},
        CloseCase{"BusyWithPointsYes",
                  gsBusy,
                  5,
                  mrYes,
                  {"timer off", "dlg EndGame", "dlg Freeware", "timer on"},
                  true},
        CloseCase{"PausedWithPointsYes",
                  gsPaused,
                  7,
                  mrYes,
                  {"timer off", "dlg GiveUp", "highscore 7,1", "dlg Freeware", "timer on"},
                  true},
        CloseCase{
            "PausedWithPointsNo", gsPaused, 7, mrCancel, {"timer off", "dlg GiveUp", "timer on"}, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace parzella::test
