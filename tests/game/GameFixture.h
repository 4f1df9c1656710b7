#pragma once
#include "Ascii.h"
#include "Recorder.h"
#include "core/game/Game.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace parzella::test {

using Log = std::vector<std::string>;

// Every field of the model in one text, so two models compare with a readable difference.
inline std::string modelText(const GameModel& m) {
    std::ostringstream out;
    out << "state " << int(m.FState) << ", level " << m.FLevel << ", score " << m.FScore << ", time "
        << m.FTimeLeft << "/" << m.FTimeTotal << ", back " << m.FBackIndex << "/" << m.FBackOffset
        << "\npiece:" << pieceText(m.FPiece) << "board:" << boardText(m.FBoard);
    return out.str();
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() { ui.watch(game.m); }

    void TearDown() override { EXPECT_TRUE(ui.answers.empty()) << "scripted answers were never asked for"; }

    // A level in play on the given board, with the given piece and score.
    void start(const TBoard& board, const TPiece& piece, int score = 0, int timeLeft = 500,
               int timeTotal = 1000) {
        game.m.FState = gsRunning;
        game.m.FLevel = 3;
        game.m.FScore = score;
        game.m.FTimeLeft = timeLeft;
        game.m.FTimeTotal = timeTotal;
        game.m.FPiece = piece;
        game.m.FBoard = board;
    }
    void start(const TBoard& board, int entry, int score = 0, int timeLeft = 500, int timeTotal = 1000) {
        start(board, PieceTable[static_cast<std::size_t>(entry)], score, timeLeft, timeTotal);
    }

    Recorder ui;
    ScriptedRandom random;
    Game game{ui, random};
};

} // namespace parzella::test
