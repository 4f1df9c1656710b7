// The keyboard's target cell: where it starts, how it moves and stops at the edges, when it hides,
// and that a drop on it is the same placement as a left press on that cell.
#include "GameFixture.h"

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace parzella::test {
namespace {

struct Moves {
    const char* name;
    std::vector<std::pair<int, int>> steps; // each one arrow key
    int c, r;                               // where the target ends
};

class TargetMoves : public GameFixture, public ::testing::WithParamInterface<Moves> {};

TEST_P(TargetMoves, StartAtTheCentreAndStopAtTheEdges) {
    const Moves& m = GetParam();
    start(filledBoard(cellFree), 1);
    EXPECT_FALSE(game.target.shown);
    for (auto [dc, dr] : m.steps)
        game.moveTarget(dc, dr);
    EXPECT_TRUE(game.target.shown);
    EXPECT_EQ(game.target.c, m.c);
    EXPECT_EQ(game.target.r, m.r);
    EXPECT_EQ(ui.log, Log{}); // moving draws nothing through the core and changes no model field
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
}

std::vector<std::pair<int, int>> repeat(std::pair<int, int> step, int n) {
    return std::vector<std::pair<int, int>>(static_cast<std::size_t>(n), step);
}
std::vector<std::pair<int, int>> then(std::vector<std::pair<int, int>> a,
                                      const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(Table, TargetMoves,
                         ::testing::Values(
                             // The first key only shows the target where it is.
                             Moves{"first key shows the centre", {{1, 0}}, 10, 8},
                             Moves{"then each key steps", {{1, 0}, {1, 0}, {0, 1}}, 11, 9},
                             Moves{"left and up", {{-1, 0}, {-1, 0}, {0, -1}}, 9, 7},
                             Moves{"left edge", then({{-1, 0}}, repeat({-1, 0}, 30)), 1, 8},
                             Moves{"right edge", then({{1, 0}}, repeat({1, 0}, 30)), 20, 8},
                             Moves{"top edge", then({{0, -1}}, repeat({0, -1}, 30)), 10, 1},
                             Moves{"bottom edge", then({{0, 1}}, repeat({0, 1}, 30)), 10, 15},
                             Moves{"corner and back",
                                   then(then({{0, 1}}, repeat({1, 1}, 30)), {{-1, 0}, {0, -1}}), 19, 14}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A drop on the target and a left press on the same cell run the same steps with the same result:
// placing, refusal, covering the last open cell, and nothing at all off the running state.
struct Drop {
    const char* name;
    std::vector<std::string> board;
    int entry;
    int c, r;
    TGameState state;
};

class DropIsAPress : public ::testing::TestWithParam<Drop> {};

TEST_P(DropIsAPress, SameStepsAndModel) {
    const Drop& d = GetParam();
    auto run = [&](bool byKeyboard) {
        Recorder ui;
        ScriptedRandom random;
        random.deal(3);
        Game game{ui, random};
        game.m.FState = gsRunning;
        game.m.FLevel = 2;
        game.m.FScore = 5;
        game.m.FTimeLeft = 100;
        game.m.FTimeTotal = 200;
        game.m.FPiece = PieceTable[static_cast<std::size_t>(d.entry)];
        game.m.FBoard = parseBoard(d.board);
        if (byKeyboard) {
            game.moveTarget(0, 0);
            game.target.c = d.c;
            game.target.r = d.r;
        }
        game.m.FState = d.state;
        if (byKeyboard)
            game.dropAtTarget();
        else
            game.boxMouseDown(MouseButton::Left, {}, 20 * d.c + 3, 20 * d.r + 20 + 17);
        return std::make_pair(ui.log, modelText(game.m));
    };
    const auto pressed = run(false);
    auto dropped = run(true);
    // Only the window's outline of the target differs: a level end takes it away.
    std::erase(dropped.first, "hideOutline");
    EXPECT_EQ(dropped.first, pressed.first);
    EXPECT_EQ(dropped.second, pressed.second);
}

const std::vector<std::string> OpenBoard(15, std::string(20, '.'));

std::vector<std::string> lastCellOpenAt(int c, int r) {
    std::vector<std::string> rows(15, std::string(20, 'X'));
    rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = '.';
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropIsAPress,
    ::testing::Values(Drop{"fits", OpenBoard, 35, 10, 8, gsRunning},
                      Drop{"at the edge, fits", OpenBoard, 1, 20, 15, gsRunning},
                      Drop{"over the edge, refused", OpenBoard, 35, 20, 15, gsRunning},
                      Drop{"on a covered cell, refused", lastCellOpenAt(4, 4), 1, 5, 5, gsRunning},
                      Drop{"covers the last open cell", lastCellOpenAt(4, 4), 1, 4, 4, gsRunning},
                      Drop{"paused", OpenBoard, 1, 10, 8, gsPaused},
                      Drop{"over", OpenBoard, 1, 10, 8, gsOver}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using TargetLife = GameFixture;

TEST_F(TargetLife, HiddenTargetDropsNothingAndMovesOnlyWhileRunning) {
    start(filledBoard(cellFree), 1);
    game.dropAtTarget();
    EXPECT_EQ(ui.log, Log{});
    EXPECT_EQ(game.m.FScore, 0);
    game.m.FState = gsPaused;
    game.moveTarget(1, 0);
    EXPECT_FALSE(game.target.shown);
}

TEST_F(TargetLife, HidesAtAPressPauseLevelEndAndNewGameAndTellsTheWindow) {
    struct Case {
        const char* name;
        std::function<void()> act;
        Log firstSteps;
    };
    const std::vector<Case> cases = {
        {"right press on the board",
         [&] { game.boxMouseDown(MouseButton::Right, {}, 100, 100); },
         {"hideOutline", "cue 6"}},
        {"left press on the board",
         [&] { game.boxMouseDown(MouseButton::Left, {}, 100, 100); },
         {"hideOutline", "cue 4"}},
        {"pause", [&] { game.PauseBtnClick(); }, {"hideOutline", "timer off", "boxPaint"}},
        {"give up", [&] { game.GiveUpBtnClick(); }, {"timer off", "hideOutline", "cue 2"}},
        {"clock runs out",
         [&] {
             game.m.FTimeLeft = 1;
             game.TimerTimer();
         },
         {"timer off", "PaintTimeBar", "hideOutline", "cue 2"}},
        {"new game", [&] { game.NewBtnClick(); }, {"timer off", "hideOutline", "repaintWindow"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui.log.clear();
        start(filledBoard(cellFree), 1);
        random.deal(1);
        game.moveTarget(0, 0);
        game.moveTarget(1, 1);
        ASSERT_TRUE(game.target.shown);
        k.act();
        EXPECT_FALSE(game.target.shown);
        ASSERT_GE(ui.log.size(), k.firstSteps.size());
        EXPECT_EQ(Log(ui.log.begin(), ui.log.begin() + static_cast<long>(k.firstSteps.size())), k.firstSteps);
        ui.answers.clear();
    }
    // A new game also brings the target back to the centre.
    EXPECT_EQ(game.target.c, 10);
    EXPECT_EQ(game.target.r, 8);
}

TEST_F(TargetLife, StaysAfterADropTurnsAndDiscards) {
    start(filledBoard(cellFree), 1, 3);
    random.deal(2);
    random.deal(2);
    game.moveTarget(0, 0);
    game.dropAtTarget();
    game.rightBtnClick();
    game.FormKeyDown(vkF9);
    EXPECT_TRUE(game.target.shown);
    EXPECT_EQ(game.m.FBoard.at(10, 8), cellCovered);
}

} // namespace
} // namespace parzella::test
