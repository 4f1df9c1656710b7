// A game kept as text while the player is away: read back it is the same game, it deals on as it
// would have, and a text that is damaged, foreign or holds a game the rules cannot reach is refused.
#include "core/game/SavedGame.h"

#include "GameFixture.h"
#include "core/game/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace parzella::test {
namespace {

// Level 4: 46 cells lost at earlier level ends, so the level started with 254 open cells.
SavedGame levelFour() {
    SavedGame g;
    g.level = 4;
    g.score = 187;
    g.timeLeft = 1203;
    g.timeTotal = 6 * 254 + 10;
    g.piece = turnedClockwise(PieceTable[12]);
    g.board = parseBoard({
        "####################",
        "##..........XXX...##",
        "....................",
        "..XX.........X......",
        "..XX........XXX.....",
        "....................",
        "....................",
        "........X...........",
        "........XX..........",
        "........X...........",
        "....................",
        "....................",
        "....................",
        "##................##",
        "##################..",
    });
    g.random = RandomState{3141592653u, 97};
    return g;
}

SavedGame firstGame() {
    SavedGame g;
    g.level = 1;
    g.score = 0;
    g.timeLeft = g.timeTotal = 1850;
    g.piece = PieceTable[35];
    g.board = filledBoard(cellFree);
    g.random = RandomState{12345, 1};
    return g;
}

// The text with its check line made anew, for damage that the check alone would catch: so the test
// shows that the reader refuses the content itself.
std::string resigned(std::string text) {
    const auto at = text.rfind("check ");
    text.resize(at);
    char check[16];
    std::snprintf(check, sizeof check, "%08x", savedGameCheck(text));
    return text + "check " + check + "\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the fixture has no \"" << from << "\"";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SavedGame, ReadsBackTheGameItWasWrittenFrom) {
    SavedGame edges = levelFour();
    edges.score = 2147483647;
    edges.timeLeft = 1;
    edges.random = RandomState{4294967295u, MaxRandomWords};
    SavedGame allCovered = levelFour();
    allCovered.board = filledBoard(cellCovered);
    allCovered.board.at(20, 15) = cellFree;
    allCovered.timeTotal = 1810;
    allCovered.timeLeft = 1810;
    SavedGame newGame = firstGame();
    newGame.timeLeft = 9;
    newGame.timeTotal = 1810;
    newGame.piece = mirroredLeftRight(PieceTable[10]);
    for (const auto& [name, game] : std::vector<std::pair<const char*, SavedGame>>{
             {"level 4 with lost cells", levelFour()},
             {"the first game", firstGame()},
             {"a new game's first level, a mirrored piece", newGame},
             {"the highest values", edges},
             {"a later level with no cell lost", allCovered}}) {
        SCOPED_TRACE(name);
        const std::string text = savedGameText(game);
        const auto back = readSavedGame(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(boardText(back->board), boardText(game.board));
        EXPECT_EQ(pieceText(back->piece), pieceText(game.piece));
        EXPECT_TRUE(*back == game);
        EXPECT_EQ(savedGameText(*back), text);
    }
}

// A kept game must still read after an update of the game: the form is version 1's.
TEST(SavedGame, WritesTheFormOfVersionOne) {
    SavedGame g = firstGame();
    g.board.at(1, 1) = cellCovered;
    g.board.at(20, 1) = cellCovered;
    g.score = 2;
    g.timeLeft = 1700;
    g.piece = PieceTable[4];
    std::string expected = "Parzella game 1\nlevel 1\nscore 2\ntime 1700 1850\npiece .X. XX. ...\nboard\n"
                           "X..................X\n";
    for (int r = 2; r <= BoardRows; ++r)
        expected += "....................\n";
    expected += "random 12345 1\n";
    const std::string text = savedGameText(g);
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(text.size(), expected.size() + 15) << "one line \"check\" and eight hex digits after it";
    EXPECT_TRUE(readSavedGame(text).has_value());
}

TEST(SavedGame, OnlyALevelInPlayIsKept) {
    GameModel m;
    m.FLevel = 2;
    m.FScore = 5;
    m.FTimeLeft = 100;
    m.FTimeTotal = 200;
    m.FPiece = PieceTable[3];
    m.FBoard = filledBoard(cellFree);
    for (const auto& [state, kept] :
         {std::pair{gsRunning, true}, {gsPaused, true}, {gsBusy, false}, {gsOver, false}}) {
        m.FState = state;
        const auto g = SavedGame::of(m, RandomState{7, 9});
        EXPECT_EQ(g.has_value(), kept) << "state " << int(state);
        if (g) {
            EXPECT_EQ((std::vector<int>{g->level, g->score, g->timeLeft, g->timeTotal}),
                      (std::vector<int>{2, 5, 100, 200}));
            EXPECT_TRUE(g->piece == m.FPiece && g->board == m.FBoard && g->random == (RandomState{7, 9}));
        }
    }
}

TEST(SavedGame, ComesBackPausedWithThePatternChosenNow) {
    GameModel m;
    m.FState = gsRunning;
    m.FBackIndex = 7;
    m.FBackOffset = 420;
    const SavedGame g = levelFour();
    g.restoreInto(m);
    EXPECT_EQ(m.FState, gsPaused);
    EXPECT_EQ((std::vector<int>{m.FLevel, m.FScore, m.FTimeLeft, m.FTimeTotal, m.FBackIndex, m.FBackOffset}),
              (std::vector<int>{4, 187, 1203, 1534, 7, 420}));
    EXPECT_EQ(boardText(m.FBoard), boardText(g.board));
    EXPECT_EQ(pieceText(m.FPiece), pieceText(g.piece));
}

TEST(SavedGame, RefusesDamagedForeignAndUnreachableTexts) {
    const std::string good = savedGameText(levelFour());
    const std::string first = savedGameText(firstGame());
    ASSERT_TRUE(readSavedGame(good).has_value());
    ASSERT_TRUE(readSavedGame(first).has_value());
    const std::string openRow = "....................\n";
    struct Case {
        const char* why;
        std::string text;
    };
    const std::vector<Case> cases = {
        // Damage and other texts, caught as a whole.
        {"nothing", ""},
        {"a settings value", "1"},
        {"a settings file", "[common]\nsound=1\nback=3\n"},
        {"the last line cut off", good.substr(0, good.rfind("check "))},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"without its last line feed", good.substr(0, good.size() - 1)},
        {"a line after the check", good + "level 5\n"},
        {"a changed digit the check does not match", replaced(good, "score 187", "score 188")},
        {"a changed check", replaced(good, "check ", "check 0")},
        {"Windows line ends", resigned(replaced(good, "level 4\n", "level 4\r\n"))},
        {"another version", resigned(replaced(good, "Parzella game 1", "Parzella game 2"))},
        {"lines in another order",
         resigned(replaced(replaced(good, "level 4\n", ""), "score 187\n", "score 187\nlevel 4\n"))},
        {"a misspelt key", resigned(replaced(good, "score 187", "scores 187"))},
        {"two blanks", resigned(replaced(good, "score 187", "score  187"))},
        // Numbers as the writer never writes them.
        {"a sign", resigned(replaced(good, "score 187", "score +187"))},
        {"a leading zero", resigned(replaced(good, "score 187", "score 0187"))},
        {"a negative score", resigned(replaced(good, "score 187", "score -1"))},
        {"a score beyond 32 bits", resigned(replaced(good, "score 187", "score 2147483648"))},
        {"level 0", resigned(replaced(good, "level 4", "level 0"))},
        {"a level beyond 32 bits", resigned(replaced(good, "level 4", "level 99999999999999999999"))},
        {"one time only", resigned(replaced(good, "time 1203 1534", "time 1203"))},
        // Games the rules cannot reach.
        {"no time left", resigned(replaced(good, "time 1203 1534", "time 0 1534"))},
        {"more time left than the level had", resigned(replaced(good, "time 1203 1534", "time 1535 1534"))},
        {"level ticks that are not six a cell and ten",
         resigned(replaced(good, "time 1203 1534", "time 1203 1535"))},
        {"level ticks for other lost cells", resigned(replaced(good, "time 1203 1534", "time 1203 1528"))},
        {"the first level with a lost cell", resigned(replaced(first, openRow, "#...................\n"))},
        {"the first level with a later level's ticks",
         resigned(replaced(first, "time 1850 1850", "time 700 1534"))},
        {"the first game's ticks on a later level",
         resigned(replaced(good, "time 1203 1534", "time 1203 1850"))},
        {"a piece of no catalogue entry",
         resigned(replaced(first, "piece XXX XXX XXX", "piece X.X ... X.X"))},
        {"a piece without stones", resigned(replaced(first, "piece XXX XXX XXX", "piece ... ... ..."))},
        {"a piece with other marks", resigned(replaced(first, "piece XXX XXX XXX", "piece XXX XOX XXX"))},
        {"a piece row too short", resigned(replaced(first, "piece XXX XXX XXX", "piece XXX XXX XX"))},
        {"a board row too short", resigned(replaced(first, openRow, "...................\n"))},
        {"a board row too long", resigned(replaced(first, openRow, ".....................\n"))},
        {"an unknown cell", resigned(replaced(first, openRow, "......o.............\n"))},
        {"a board row missing", resigned(replaced(first, openRow, ""))},
        {"a board with no open cell",
         [&] {
             std::string t = first;
             for (std::size_t at; (at = t.find(openRow)) != std::string::npos;)
                 t.replace(at, openRow.size(), "XXXXXXXXXXXXXXXXXXXX\n");
             return resigned(t);
         }()},
        {"a seed beyond 32 bits", resigned(replaced(good, "random 3141592653", "random 4294967296"))},
        {"a generator that dealt less than a piece a level",
         resigned(replaced(good, "random 3141592653 97", "random 3141592653 3"))},
        {"a generator moved on too far",
         resigned(replaced(good, "random 3141592653 97", "random 3141592653 10000001"))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(readSavedGame(c.text).has_value()) << c.why << ":\n" << c.text;
}

// Plays in a fixed way: the piece goes into the first cell it fits, column by column, in the first of
// its turns that fits somewhere; a piece that fits nowhere is thrown away with the bomb.
void placeFirstFitting(Game& game) {
    for (int turn = 0; turn < 4; ++turn) {
        for (int c = 1; c <= BoardColumns; ++c)
            for (int r = 1; r <= BoardRows; ++r)
                if (game.fits(c, r)) {
                    game.boxMouseDown(MouseButton::Left, {}, 20 * c + 10, 20 * r + 30);
                    return;
                }
        game.rightBtnClick();
    }
    game.BlastBtnClick();
}

// The pieces dealt by `moves` placements, and the model after them.
std::vector<std::string> dealsOf(Game& game, int moves) {
    std::vector<std::string> seen;
    for (int i = 0; i < moves && (game.m.FState == gsRunning); ++i) {
        placeFirstFitting(game);
        seen.push_back(pieceText(game.m.FPiece));
    }
    seen.push_back("level " + std::to_string(game.m.FLevel) + " score " + std::to_string(game.m.FScore) +
                   "\n" + boardText(game.m.FBoard));
    return seen;
}

TEST(SavedGame, TheSameSeedDealsOnAsWithoutTheBreak) {
    Recorder ui;
    SeededRandom random(20240611);
    Game game(ui, random);
    game.firstGameSetup();
    game.FormActivate();
    for (int i = 0; i < 40; ++i)
        placeFirstFitting(game);
    game.GiveUpBtnClick(); // on to the next level, some cells lost
    ASSERT_EQ(game.m.FState, gsRunning);
    ASSERT_GE(game.m.FLevel, 2);
    for (int i = 0; i < 5; ++i)
        placeFirstFitting(game);
    ASSERT_EQ(game.m.FState, gsRunning) << modelText(game.m);
    const auto saved = SavedGame::of(game.m, random.state());
    ASSERT_TRUE(saved.has_value());
    const std::string text = savedGameText(*saved);

    // The game played on without a break, and the same game read back from its text.
    const std::vector<std::string> straight = dealsOf(game, 60);
    const RandomState straightAfter = random.state();

    const auto back = readSavedGame(text);
    ASSERT_TRUE(back.has_value()) << text;
    // As the browser does it: the page's own first game is set up, then the kept one put in its place.
    Recorder ui2;
    SeededRandom random2(1);
    Game game2(ui2, random2);
    game2.firstGameSetup();
    game2.FirstActivation = false;
    back->restoreInto(game2.m);
    random2 = SeededRandom(back->random);
    ASSERT_EQ(game2.m.FState, gsPaused);
    game2.PausentextClick();
    EXPECT_EQ(dealsOf(game2, 60), straight);
    EXPECT_TRUE(random2.state() == straightAfter);
}

} // namespace
} // namespace parzella::test
