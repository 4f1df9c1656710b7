// Turning and mirroring the piece before it is placed.
#include "GameFixture.h"

#include <array>

namespace parzella::test {
namespace {

using Command = void (Game::*)();

struct Turn {
    const char* name;
    Command command;
    TPiece (*operation)(const TPiece&);
    std::array<int, 9> destination;    // where the byte at position k goes
    std::array<const char*, 3> entry5; // catalogue entry 5 (..X / XXX / ...) afterwards
};

const std::array<Turn, 4> Turns = {{
    {"clockwise", &Game::rightBtnClick, turnedClockwise, {6, 3, 0, 7, 4, 1, 8, 5, 2}, {".X.", ".X.", ".XX"}},
    {"counterclockwise",
     &Game::leftBtnClick,
     turnedCounterClockwise,
     {2, 5, 8, 1, 4, 7, 0, 3, 6},
     {"XX.", ".X.", ".X."}},
    {"leftright",
     &Game::horizBtnClick,
     mirroredLeftRight,
     {6, 7, 8, 3, 4, 5, 0, 1, 2},
     {"X..", "XXX", "..."}},
    {"topbottom", &Game::vertbtnClick, mirroredTopBottom, {2, 1, 0, 5, 4, 3, 8, 7, 6}, {"...", "XXX", "..X"}},
}};

class Turning : public GameFixture, public ::testing::WithParamInterface<Turn> {};

TEST_P(Turning, Entry5LooksAsDrawn) {
    const Turn& turn = GetParam();
    start(filledBoard(cellFree), 5, 12);
    const GameModel before = game.m;
    ui.snapshotAt("cue");
    ui.snapshotAt("PaintPreview");

    (game.*turn.command)();

    EXPECT_EQ(pieceText(game.m.FPiece),
              pieceText(parsePiece({turn.entry5[0], turn.entry5[1], turn.entry5[2]})));
    EXPECT_EQ(ui.log, (Log{"cue 6", "PaintPreview"}));
    ASSERT_EQ(ui.snapshots("cue").size(), 1u);
    EXPECT_EQ(ui.snapshots("cue")[0].FPiece, before.FPiece) << "the cue sounds before the piece turns";
    EXPECT_EQ(ui.snapshots("PaintPreview")[0].FPiece, game.m.FPiece) << "the preview shows the turned piece";
    // Nothing but the piece changes.
    GameModel expected = before;
    expected.FPiece = game.m.FPiece;
    EXPECT_EQ(modelText(game.m), modelText(expected));
}

TEST_P(Turning, MovesEveryByteAlongItsCycle) {
    const Turn& turn = GetParam();
    for (int k = 0; k < 9; ++k) {
        TPiece single{};
        single[static_cast<std::size_t>(k)] = 1;
        TPiece expected{};
        expected[static_cast<std::size_t>(turn.destination[static_cast<std::size_t>(k)])] = 1;
        EXPECT_EQ(pieceText(turn.operation(single)), pieceText(expected)) << "byte " << k;
    }
}

TEST_P(Turning, DoesNothingOutsideAPlayedLevel) {
    const Turn& turn = GetParam();
    for (TGameState state : {gsBusy, gsOver, gsPaused}) {
        SCOPED_TRACE("state " + std::to_string(int(state)));
        ui.log.clear();
        start(filledBoard(cellFree), 5, 12);
        game.m.FState = state;
        const GameModel before = game.m;
        (game.*turn.command)();
        EXPECT_EQ(ui.log, Log{});
        EXPECT_EQ(modelText(game.m), modelText(before));
    }
}

INSTANTIATE_TEST_SUITE_P(FourWays, Turning, ::testing::ValuesIn(Turns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurningIdentities, TurnsAndMirrorsUndoThemselves) {
    for (std::size_t e = 1; e < PieceTable.size(); ++e) {
        SCOPED_TRACE("entry " + std::to_string(e));
        const TPiece p = PieceTable[e];
        EXPECT_EQ(turnedClockwise(turnedClockwise(turnedClockwise(turnedClockwise(p)))), p);
        EXPECT_EQ(turnedCounterClockwise(turnedClockwise(p)), p);
        EXPECT_EQ(turnedClockwise(turnedCounterClockwise(p)), p);
        EXPECT_EQ(mirroredLeftRight(mirroredLeftRight(p)), p);
        EXPECT_EQ(mirroredTopBottom(mirroredTopBottom(p)), p);
        EXPECT_EQ(mirroredTopBottom(mirroredLeftRight(p)), turnedClockwise(turnedClockwise(p)));
    }
}

class TurningCommands : public GameFixture {};

TEST_F(TurningCommands, FourClockwiseTurnsThroughTheButtonsGiveThePieceBack) {
    start(filledBoard(cellFree), 12, 0);
    for (int i = 0; i < 4; ++i)
        game.rightBtnClick();
    EXPECT_EQ(pieceText(game.m.FPiece), pieceText(PieceTable[12]));
    EXPECT_EQ(ui.log.size(), 8u);
}

TEST_F(TurningCommands, ASymmetricPieceStillCuesAndRepaints) {
    start(filledBoard(cellFree), 35, 0);
    game.horizBtnClick();
    game.rightBtnClick();
    EXPECT_EQ(game.m.FPiece, PieceTable[35]);
    EXPECT_EQ(ui.log, (Log{"cue 6", "PaintPreview", "cue 6", "PaintPreview"}));
}

} // namespace
} // namespace parzella::test
