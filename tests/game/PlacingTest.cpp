// Placing and discarding the piece, and the mouse buttons and keys that reach the commands.
#include "GameFixture.h"

#include <array>

namespace parzella::test {
namespace {

// A pixel inside board cell (c, r).
int px(int c) {
    return 20 * c + 7;
}
int py(int r) {
    return 20 * r + 20 + 7;
}

TBoard withStones(TBoard board, const TPiece& piece, int c, int r) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (piece[static_cast<std::size_t>(pieceByte(dx, dy))]) board.at(c + dx, r + dy) = cellCovered;
    return board;
}

Log placedLog(int c, int r) {
    return {"cue 4", "drawPlace " + std::to_string(c) + "," + std::to_string(r), "ShowScore", "drawReveal"};
}

// ---- which pixel addresses which cell ----

struct Press {
    int x, y;
    int c, r; // 0 when the press lies off the board
};

class PressPixels : public GameFixture, public ::testing::WithParamInterface<Press> {};

TEST_P(PressPixels, MapToTheCellUnderThePointer) {
    const Press p = GetParam();
    start(filledBoard(cellFree), 1, 0);
    game.boxMouseDown(MouseButton::Left, {}, p.x, p.y);
    if (p.c == 0) {
        EXPECT_EQ(ui.log, Log{});
        EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
        EXPECT_EQ(game.m.FScore, 0);
    } else {
        EXPECT_EQ(ui.log, placedLog(p.c, p.r));
        EXPECT_EQ(boardText(game.m.FBoard),
                  boardText(withStones(filledBoard(cellFree), PieceTable[1], p.c, p.r)));
        EXPECT_EQ(game.m.FScore, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Borders, PressPixels,
                         ::testing::Values(Press{19, 100, 0, 0}, Press{20, 100, 1, 4}, Press{419, 100, 20, 4},
                                           Press{420, 100, 0, 0}, Press{100, 39, 0, 0}, Press{100, 40, 5, 1},
                                           Press{100, 339, 5, 15}, Press{100, 340, 0, 0}, Press{20, 40, 1, 1},
                                           Press{419, 339, 20, 15}, Press{0, 0, 0, 0}, Press{-1, 100, 0, 0},
                                           Press{-19, 100, 0, 0}, Press{-20, 100, 0, 0},
                                           Press{-21, 100, 0, 0}, Press{100, -1, 0, 0}, Press{100, -19, 0, 0},
                                           Press{100, -21, 0, 0}, Press{-19, -19, 0, 0}, Press{470, 80, 0, 0},
                                           Press{519, 359, 0, 0}));

// ---- the fit test ----

const TBoard Obstacles = parseBoard({
    "....................",
    "....................",
    "...X................",
    "....#...............",
    "....................",
    "....................",
    "....................",
    ".........X...#......",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
});

struct Fit {
    const char* what;
    int entry;
    int c, r;
    bool fits;
};

class FitTest : public GameFixture, public ::testing::WithParamInterface<Fit> {};

TEST_P(FitTest, PlacesOnlyOnOpenCellsOfTheBoard) {
    const Fit f = GetParam();
    start(Obstacles, f.entry, 5);
    const GameModel before = game.m;
    game.boxMouseDown(MouseButton::Left, {}, px(f.c), py(f.r));
    if (f.fits) {
        EXPECT_EQ(ui.log, placedLog(f.c, f.r));
        EXPECT_EQ(boardText(game.m.FBoard), boardText(withStones(Obstacles, before.FPiece, f.c, f.r)));
        EXPECT_EQ(game.m.FScore, 5 + stoneCount(before.FPiece));
    } else {
        EXPECT_EQ(ui.log, Log{"cue 3"});
        EXPECT_EQ(modelText(game.m), modelText(before));
        EXPECT_TRUE(random.asked.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitTest,
    ::testing::Values(Fit{"BarSticksOutLeft", 3, 1, 5, false}, Fit{"BarAtColumn2", 3, 2, 5, true},
                      Fit{"BarSticksOutRight", 3, 20, 5, false}, Fit{"BarAtColumn19", 3, 19, 5, true},
                      Fit{"SticksOutAtTop", 6, 10, 1, false}, Fit{"FitsBelowTop", 6, 10, 2, true},
                      Fit{"SticksOutAtBottom", 10, 5, 15, false}, Fit{"FitsAboveBottom", 10, 5, 14, true},
                      Fit{"CentreOnCovered", 1, 4, 3, false}, Fit{"SideStoneOnCovered", 3, 5, 3, false},
                      Fit{"BesideCovered", 3, 6, 3, true}, Fit{"CentreOnRemoved", 1, 5, 4, false},
                      Fit{"SideStoneOnRemoved", 4, 6, 4, false}, Fit{"NoCentreOverCovered", 33, 10, 8, true},
                      Fit{"NoCentreOverRemoved", 33, 14, 8, true},
                      Fit{"NoCentreButStoneOnRemoved", 33, 4, 3, false}),
    [](const auto& info) { return std::string(info.param.what); });

class Placing : public GameFixture {};

TEST_F(Placing, APieceWithoutCentreLeavesTheCellUnderItsCentreAlone) {
    start(Obstacles, 33, 0);
    game.boxMouseDown(MouseButton::Left, {}, px(10), py(8));
    game.m.FPiece = PieceTable[33];
    game.boxMouseDown(MouseButton::Left, {}, px(14), py(8));
    EXPECT_EQ(game.m.FBoard.at(10, 8), cellCovered);
    EXPECT_EQ(game.m.FBoard.at(14, 8), cellRemoved);
    EXPECT_EQ(game.m.FScore, 16);
}

TEST_F(Placing, RunsCueDrawingBoardScoreThenDealAndReveal) {
    start(filledBoard(cellFree), 35, 2);
    random.deal(4);
    for (const char* call : {"cue", "drawPlace", "ShowScore", "drawReveal"})
        ui.snapshotAt(call);

    game.boxMouseDown(MouseButton::Left, {}, px(10), py(8));

    EXPECT_EQ(ui.log, placedLog(10, 8));
    const TBoard placed = withStones(filledBoard(cellFree), PieceTable[35], 10, 8);
    const GameModel& atCue = ui.snapshots("cue").at(0);
    const GameModel& atDrawing = ui.snapshots("drawPlace").at(0);
    const GameModel& atScore = ui.snapshots("ShowScore").at(0);
    const GameModel& atReveal = ui.snapshots("drawReveal").at(0);
    EXPECT_EQ(countCells(atCue.FBoard, cellCovered), 0);
    EXPECT_EQ(countCells(atDrawing.FBoard, cellCovered), 0) << "the board is covered after the drawing";
    EXPECT_EQ(atDrawing.FPiece, PieceTable[35]) << "the drawing needs the piece";
    EXPECT_EQ(atDrawing.FScore, 2);
    EXPECT_EQ(boardText(atScore.FBoard), boardText(placed));
    EXPECT_EQ(atScore.FScore, 11) << "nine stones, nine points, shown before the next piece";
    EXPECT_EQ(atScore.FPiece, PieceTable[35]) << "the next piece is dealt after the score line";
    EXPECT_EQ(atReveal.FPiece, PieceTable[4]);
    EXPECT_EQ(game.m.FPiece, PieceTable[4]);
    EXPECT_EQ(game.m.FScore, 11);
    EXPECT_EQ(game.m.FState, gsRunning);
}

TEST_F(Placing, DealsForTheOpenCellsLeftAfterThePlacement) {
    TBoard board = filledBoard(cellRemoved);
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 5; ++r)
            board.at(c, r) = cellFree;
    board.at(1, 6) = cellFree; // 101 open cells
    start(board, 1, 0);
    game.boxMouseDown(MouseButton::Left, {}, px(1), py(6));
    EXPECT_EQ(random.asked, (std::vector<int>{30})) << "100 open cells are left";
}

TEST_F(Placing, CoveringTheLastOpenCellEndsTheLevelWithoutCost) {
    // Three open cells in the shape of entry 4 at (6, 6), ten covered cells, the rest lost.
    const TBoard board = parseBoard({
        "####################",
        "##XXXXX#############",
        "####################",
        "##########XXXXX#####",
        "#####.##############",
        "####..##############",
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
    start(board, 4, 7);
    random.deal(2);
    ui.snapshotAt("cue 2");
    ui.snapshotAt("drawSweep");

    game.boxMouseDown(MouseButton::Left, {}, px(6), py(6));

    EXPECT_EQ(ui.log,
              (Log{"cue 4", "drawPlace 6,6", "ShowScore", "timer off", "cue 2", "drawDiscard", "cue 1",
                   "drawSweep", "dlg NextLevel", "ShowScore", "drawReveal", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(ui.snapshots("cue 2").at(0).FPiece, PieceTable[4]) << "the placed piece is discarded";
    EXPECT_EQ(countCells(ui.snapshots("drawSweep").at(0).FBoard, cellCovered), 13);
    EXPECT_EQ(game.m.FScore, 10) << "three points for the stones, none taken for the discard";
    EXPECT_EQ(random.asked, (std::vector<int>{9})) << "one deal, for the next level";
    EXPECT_EQ(game.m.FPiece, PieceTable[2]);
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 13);
    EXPECT_EQ(countCells(game.m.FBoard, cellRemoved), 287);
    EXPECT_EQ(game.m.FTimeLeft, 88);
    EXPECT_EQ(game.m.FTimeTotal, 88);
    EXPECT_EQ(game.m.FLevel, 4);
    EXPECT_EQ(game.m.FState, gsRunning);
}

TEST_F(Placing, EveryButtonButTheRightPlacesWhateverTheModifiers) {
    const std::array<KeyModifiers, 5> modifiers = {
        {{}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}}};
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
        for (const KeyModifiers& mods : modifiers) {
            ui.log.clear();
            start(filledBoard(cellFree), 3, 0);
            game.boxMouseDown(button, mods, px(8), py(9));
            EXPECT_EQ(ui.log, placedLog(8, 9)) << "button " << int(button) << " shift " << mods.shift
                                               << " ctrl " << mods.ctrl << " alt " << mods.alt;
            EXPECT_EQ(countCells(game.m.FBoard, cellCovered), 3);
        }
    }
}

TEST_F(Placing, NothingHappensOutsideAPlayedLevel) {
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        SCOPED_TRACE("state " + std::to_string(int(state)));
        ui.log.clear();
        start(filledBoard(cellFree), 5, 20);
        game.m.FState = state;
        const GameModel before = game.m;
        game.boxMouseDown(MouseButton::Left, {}, px(5), py(5));
        game.boxMouseDown(MouseButton::Middle, {}, px(5), py(5));
        game.boxMouseDown(MouseButton::Left, {}, px(1), py(5)); // would be refused
        game.BlastBtnClick();
        EXPECT_EQ(ui.log, Log{});
        EXPECT_EQ(modelText(game.m), modelText(before));
    }
}

// ---- discarding ----

struct Discard {
    int score;
    bool allowed;
};

class Discarding : public GameFixture, public ::testing::WithParamInterface<Discard> {};

TEST_P(Discarding, CostsAsManyPointsAsThePieceHasStones) {
    const Discard d = GetParam();
    start(filledBoard(cellFree), 5, d.score);
    random.deal(13);
    const GameModel before = game.m;
    game.BlastBtnClick();
    if (d.allowed) {
        EXPECT_EQ(ui.log, (Log{"cue 2", "drawDiscard", "ShowScore", "drawReveal"}));
        EXPECT_EQ(game.m.FScore, d.score - 4);
        EXPECT_EQ(game.m.FPiece, PieceTable[13]);
        EXPECT_EQ(boardText(game.m.FBoard), boardText(before.FBoard));
    } else {
        EXPECT_EQ(ui.log, Log{});
        EXPECT_EQ(modelText(game.m), modelText(before));
        random.values.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, Discarding,
                         ::testing::Values(Discard{0, false}, Discard{3, false}, Discard{4, true},
                                           Discard{10, true}),
                         [](const auto& info) { return "score" + std::to_string(info.param.score); });

class DiscardOrder : public GameFixture {};

TEST_F(DiscardOrder, EmptiesThePieceAfterTheDrawingAndDealsAfterTheScoreLine) {
    // 30 open cells: the next piece comes from entries 1 to 17.
    TBoard board = filledBoard(cellCovered);
    for (int c = 1; c <= 20; ++c)
        board.at(c, 15) = cellFree;
    for (int c = 1; c <= 10; ++c)
        board.at(c, 14) = cellFree;
    start(board, 5, 9);
    random.deal(17);
    for (const char* call : {"cue 2", "drawDiscard", "ShowScore", "drawReveal"})
        ui.snapshotAt(call);

    game.BlastBtnClick();

    EXPECT_EQ(ui.snapshots("cue 2").at(0).FPiece, PieceTable[5]);
    EXPECT_EQ(ui.snapshots("drawDiscard").at(0).FPiece, PieceTable[5]) << "the drawing needs the piece";
    EXPECT_EQ(ui.snapshots("drawDiscard").at(0).FScore, 9);
    EXPECT_EQ(ui.snapshots("ShowScore").at(0).FPiece, PieceTable[0]);
    EXPECT_EQ(ui.snapshots("ShowScore").at(0).FScore, 5);
    EXPECT_EQ(ui.snapshots("drawReveal").at(0).FPiece, PieceTable[17]);
    EXPECT_EQ(random.asked, (std::vector<int>{17}));
}

// ---- the right button and the function keys ----

struct RightPress {
    const char* what;
    KeyModifiers mods;
    TPiece (*operation)(const TPiece&);
};

class RightButton : public GameFixture, public ::testing::WithParamInterface<RightPress> {};

TEST_P(RightButton, TurnsOrMirrorsAndNeverPlaces) {
    const RightPress p = GetParam();
    for (const auto& [x, y] : {std::pair{px(10), py(8)}, std::pair{470, 80}, std::pair{-5, -5}}) {
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
        ui.log.clear();
        start(filledBoard(cellFree), 5, 3);
        game.boxMouseDown(MouseButton::Right, p.mods, x, y);
        EXPECT_EQ(ui.log, (Log{"cue 6", "PaintPreview"}));
        EXPECT_EQ(pieceText(game.m.FPiece), pieceText(p.operation(PieceTable[5])));
        EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
        EXPECT_EQ(game.m.FScore, 3);
    }
}

TEST_P(RightButton, DoesNothingOutsideAPlayedLevel) {
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        ui.log.clear();
        start(filledBoard(cellFree), 5, 3);
        game.m.FState = state;
        game.boxMouseDown(MouseButton::Right, GetParam().mods, px(10), py(8));
        EXPECT_EQ(ui.log, Log{}) << "state " << int(state);
        EXPECT_EQ(game.m.FPiece, PieceTable[5]);
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, RightButton,
                         ::testing::Values(RightPress{"Plain", {}, turnedClockwise},
                                           RightPress{"Shift", {true, false, false}, turnedClockwise},
                                           RightPress{"Alt", {false, false, true}, turnedCounterClockwise},
                                           RightPress{
                                               "ShiftAlt", {true, false, true}, turnedCounterClockwise},
                                           RightPress{"Ctrl", {false, true, false}, mirroredLeftRight},
                                           RightPress{"ShiftCtrl", {true, true, false}, mirroredLeftRight},
                                           RightPress{"CtrlAlt", {false, true, true}, mirroredTopBottom},
                                           RightPress{"ShiftCtrlAlt", {true, true, true}, mirroredTopBottom}),
                         [](const auto& info) { return std::string(info.param.what); });

class FunctionKeys : public GameFixture {};

TEST_F(FunctionKeys, F5ToF8TurnAndMirror) {
    const std::array<std::pair<int, TPiece (*)(const TPiece&)>, 4> keys = {{{vkF5, turnedCounterClockwise},
                                                                            {vkF6, turnedClockwise},
                                                                            {vkF7, mirroredLeftRight},
                                                                            {vkF8, mirroredTopBottom}}};
    for (const auto& [key, operation] : keys) {
        ui.log.clear();
        start(filledBoard(cellFree), 5, 3);
        game.FormKeyDown(key);
        EXPECT_EQ(ui.log, (Log{"cue 6", "PaintPreview"})) << "key " << key;
        EXPECT_EQ(pieceText(game.m.FPiece), pieceText(operation(PieceTable[5]))) << "key " << key;
    }
}

TEST_F(FunctionKeys, F9DiscardsAndF10GivesUp) {
    start(filledBoard(cellFree), 5, 6);
    game.FormKeyDown(vkF9);
    EXPECT_EQ(ui.log, (Log{"cue 2", "drawDiscard", "ShowScore", "drawReveal"}));
    EXPECT_EQ(game.m.FScore, 2);

    ui.log.clear();
    game.FormKeyDown(vkF10);
    EXPECT_EQ(ui.log, (Log{"timer off", "cue 2", "drawDiscard", "cue 1", "drawSweep", "cue 5", "dlg GameOver",
                           "highscore 2,1", "drawReveal", "PaintTimeBar", "timer on"}));
    EXPECT_EQ(game.m.FState, gsOver);
}

TEST_F(FunctionKeys, OtherKeysDoNothing) {
    start(filledBoard(cellFree), 5, 6);
    const GameModel before = game.m;
    // F1 to F4, F11, F12, Escape, Enter, Space, letters and the codes next to F5 and F10.
    for (int key : {0, 13, 27, 32, 65, 112, 113, 114, 115, 122, 123, 127, 0x10000 + vkF5, -vkF6})
        game.FormKeyDown(key);
    EXPECT_EQ(ui.log, Log{});
    EXPECT_EQ(modelText(game.m), modelText(before));
}

TEST_F(FunctionKeys, DoNothingOutsideAPlayedLevel) {
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        ui.log.clear();
        start(filledBoard(cellFree), 5, 6);
        game.m.FState = state;
        const GameModel before = game.m;
        for (int key : {vkF5, vkF6, vkF7, vkF8, vkF9, vkF10})
            game.FormKeyDown(key);
        EXPECT_EQ(ui.log, Log{}) << "state " << int(state);
        EXPECT_EQ(modelText(game.m), modelText(before));
    }
}

} // namespace
} // namespace parzella::test
