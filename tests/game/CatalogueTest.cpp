// The piece catalogue, dealing, the set-up of a game and the rule that carries the board into the
// next level.
#include "GameFixture.h"

#include <array>
#include <map>
#include <set>

namespace parzella::test {
namespace {

// The catalogue as a player sees it: rows top to bottom, each read left to right.
struct DrawnPiece {
    // The index in PieceTable, the number of stones, and the picture split into its three rows.
    // The stone count is stated separately, so it also catches a slip in the drawing.
    int entry;
    int stones;
    const char* top;
    const char* middle;
    const char* bottom;
};

// A second, hand-readable statement of the catalogue that the table is checked against; a change
// to a piece has to be made in both. Entries 7 and 9 share a picture, as do 17 and 34, and that is
// intended. Entry 34 also breaks the growing order, with 5 stones after the 8 of entry 33.
constexpr std::array<DrawnPiece, 36> Drawn = {{
    {0, 0, "...", "...", "..."},  {1, 1, "...", ".X.", "..."},  {2, 2, "...", "XX.", "..."},
    {3, 3, "...", "XXX", "..."},  {4, 3, ".X.", "XX.", "..."},  {5, 4, "..X", "XXX", "..."},
    {6, 4, ".X.", "XXX", "..."},  {7, 4, "XX.", "XX.", "..."},  {8, 4, "XX.", ".XX", "..."},
    {9, 4, "XX.", "XX.", "..."},  {10, 5, "X..", "X..", "XXX"}, {11, 5, "X..", "XX.", ".XX"},
    {12, 5, "X..", "XXX", "..X"}, {13, 5, ".X.", "XXX", ".X."}, {14, 5, ".XX", "XXX", "..."},
    {15, 5, "X.X", "XXX", "..."}, {16, 5, "X..", "XXX", ".X."}, {17, 5, "X..", "XXX", "X.."},
    {18, 6, "XXX", "XXX", "..."}, {19, 6, "XXX", ".XX", "..X"}, {20, 6, "X..", "XXX", "X.X"},
    {21, 6, ".XX", "XX.", ".XX"}, {22, 6, "XX.", "XXX", "..X"}, {23, 6, "XX.", "XXX", "X.."},
    {24, 6, "XXX", "..X", ".XX"}, {25, 7, "XX.", "XXX", "XX."}, {26, 7, "XX.", "XX.", "XXX"},
    {27, 7, ".XX", "XXX", "X.X"}, {28, 7, ".XX", "XXX", "XX."}, {29, 7, "XXX", "..X", "XXX"},
    {30, 7, "XXX", "X.X", "XX."}, {31, 8, ".XX", "XXX", "XXX"}, {32, 8, "XXX", ".XX", "XXX"},
    {33, 8, "XXX", "X.X", "XXX"}, {34, 5, "X..", "XXX", "X.."}, {35, 9, "XXX", "XXX", "XXX"},
}};

// Returns a copy of one catalogue piece; e must lie between 0 and 35, as nothing here checks it.
TPiece entry(int e) {
    return PieceTable[static_cast<std::size_t>(e)];
}

// ---- the catalogue ----

TEST(Catalogue, EveryEntryMatchesItsDrawing) {
    for (const auto& d : Drawn) {
        SCOPED_TRACE("entry " + std::to_string(d.entry));
        const TPiece drawn = parsePiece({d.top, d.middle, d.bottom});
        EXPECT_EQ(pieceText(entry(d.entry)), pieceText(drawn));
        EXPECT_EQ(entry(d.entry), drawn) << "the bytes differ although the picture may not";
        EXPECT_EQ(stoneCount(entry(d.entry)), d.stones);
    }
}

// The drawings alone cannot pin the byte order, because parsePiece and pieceText both go through
// pieceByte: a table and a pieceByte swapped together would still agree. The literal bytes here
// fix it, using a piece that changes when rows and columns are exchanged.
TEST(Catalogue, StoresColumnsNotRows) {
    // Entry 2 is a bar lying across: its two stones are the left and the middle cell of the middle row,
    // bytes 1 and 4. Read row by row it would stand upright (bytes 3 and 4).
    const TPiece expected{0, 1, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(entry(2), expected);
    EXPECT_EQ(entry(0), TPiece{});
    for (const auto& piece : PieceTable)
        for (auto b : piece)
            EXPECT_TRUE(b == 0 || b == 1);
}

// Comparing only b above a records each pair once and never a piece with itself. The pair 7 and 9
// matters for dealing: it gives the square two chances in each range.
TEST(Catalogue, OnlyTheTwoPairsRepeatAShape) {
    std::set<std::pair<int, int>> equalPairs;
    for (int a = 0; a < 36; ++a)
        for (int b = a + 1; b < 36; ++b)
            if (entry(a) == entry(b)) equalPairs.insert({a, b});
    EXPECT_EQ(equalPairs, (std::set<std::pair<int, int>>{{7, 9}, {17, 34}}));
}

// Byte 4 is the centre cell. The search starts at entry 1 because entry 0 has no stones at all and
// is not dealt.
TEST(Catalogue, FiveDealtEntriesHaveNoCentre) {
    std::set<int> withoutCentre;
    for (int e = 1; e < 36; ++e)
        if (entry(e)[4] == 0) withoutCentre.insert(e);
    EXPECT_EQ(withoutCentre, (std::set<int>{10, 24, 29, 30, 33}));
}

// Equal counts are allowed. This order is what makes a shorter dealing range mean smaller pieces:
// range 9 ends at 4 stones, 17 at 5, 24 at 6 and 30 at 7. The loop stops at 33 because entry 34
// falls back to 5.
TEST(Catalogue, FirstThirtyThreeEntriesGrowInStones) {
    for (int e = 2; e <= 33; ++e)
        EXPECT_LE(stoneCount(entry(e - 1)), stoneCount(entry(e))) << "entry " << e;
}

// ---- dealing ----

// A board with exactly `open` open cells; the rest alternate between covered and removed so neither
// may be mistaken for open.
TBoard boardWithOpenCells(int open) {
    TBoard board;
    // The open cells come first in storage order, then odd indexes are covered and even ones
    // removed. With 37 open, index 37 is covered and 38 removed.
    for (int i = 0; i < BoardCells; ++i)
        board.cells[static_cast<std::size_t>(i)] = i < open ? cellFree : i % 2 ? cellCovered : cellRemoved;
    return board;
}

// An open-cell count and the highest entry that may be dealt at that count.
struct DealRange {
    int open;
    int range; // entries 1..range can be dealt
};

class DealRanges : public ::testing::TestWithParam<DealRange> {};

// Dealing asks for a number below the range and adds one, so the draws range - 1 and 0 give the
// last entry and entry 1. Score, state and board are compared afterwards because dealing may
// change only the piece.
TEST_P(DealRanges, DrawsFromTheRangeOfTheOpenCells) {
    const auto [open, range] = GetParam();
    GameModel m;
    m.FState = gsPaused;
    m.FScore = 17;
    m.FBoard = boardWithOpenCells(open);
    ASSERT_EQ(CountFree(m.FBoard), open);
    const GameModel before = m;

    ScriptedRandom random;
    random.values = {range - 1, 0};
    DealPiece(m, random);
    EXPECT_EQ(m.FPiece, entry(range)) << "the highest draw deals the last entry of the range";
    DealPiece(m, random);
    EXPECT_EQ(m.FPiece, entry(1)) << "the lowest draw deals entry 1, never the empty piece";
    // The same bound is asked for twice, since the first deal leaves the number of open cells as
    // it was.
    EXPECT_EQ(random.asked, (std::vector<int>{range, range}));

    EXPECT_EQ(boardText(m.FBoard), boardText(before.FBoard));
    EXPECT_EQ(m.FScore, 17);
    EXPECT_EQ(m.FState, gsPaused);
}

// Each limit is tested from both sides: 101 open cells give 35 entries but 100 give 30, then 61
// and 60, 38 and 37, 26 and 25. A board with no open cell still uses the smallest range, so the
// range never becomes empty.
INSTANTIATE_TEST_SUITE_P(Thresholds, DealRanges,
                         ::testing::Values(DealRange{300, 35}, DealRange{101, 35}, DealRange{100, 30},
                                           DealRange{61, 30}, DealRange{60, 24}, DealRange{38, 24},
                                           DealRange{37, 17}, DealRange{26, 17}, DealRange{25, 9},
                                           DealRange{1, 9}, DealRange{0, 9}),
                         [](const auto& info) { return "open" + std::to_string(info.param.open); });

// Twenty open cells select entries 1 to 9, so 90000 deals give each entry about 10000. The fixed
// seed repeats the same draws on each run.
TEST(Dealing, TheSquareComesUpTwiceAsOftenInTheSmallestRange) {
    GameModel m;
    m.FBoard = boardWithOpenCells(20);
    SeededRandom random(20240611);
    // Keyed by the piece's bytes, so entries 7 and 9 fall under one key and their counts add up.
    std::map<TPiece, int> shapes;
    const int deals = 90000;
    for (int i = 0; i < deals; ++i) {
        DealPiece(m, random);
        ++shapes[m.FPiece];
    }
    EXPECT_EQ(shapes.count(entry(0)), 0u) << "the empty piece was dealt";
    ASSERT_EQ(shapes.size(), 8u) << "entries 1 to 9 hold eight shapes";
    // Read only after the size check, because the map's index operator would insert a missing
    // shape with a count of 0.
    const int square = shapes[entry(7)];
    for (const auto& [shape, count] : shapes) {
        if (shape == entry(7)) continue;
        // Each other shape is expected 10000 times, the square 20000; the bounds are far outside
        // the spread of a fair draw and far inside the reach of a wrong weight.
        EXPECT_GT(count, 9000) << pieceText(shape);
        EXPECT_LT(count, 11000) << pieceText(shape);
        const double ratio = double(square) / count;
        EXPECT_GT(ratio, 1.7) << pieceText(shape);
        EXPECT_LT(ratio, 2.3) << pieceText(shape);
    }
}

// ---- setting up a game ----

class GameSetUp : public GameFixture {};

// Score, level and board are spoilt first, so the expected values can only come from the set-up
// and not from a fresh model's defaults.
TEST_F(GameSetUp, FirstGameHas1850TicksAndAllCellsOpen) {
    game.m.FScore = 40;
    game.m.FLevel = 7;
    game.m.FBoard = filledBoard(cellRemoved);
    random.deal(35);
    game.firstGameSetup();

    EXPECT_EQ(game.m.FTimeLeft, 1850);
    EXPECT_EQ(game.m.FTimeTotal, 1850);
    EXPECT_EQ(game.m.FScore, 0);
    EXPECT_EQ(game.m.FLevel, 1);
    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
    EXPECT_EQ(game.m.FPiece, entry(35));
    EXPECT_EQ(random.asked, (std::vector<int>{35}));
    EXPECT_EQ(ui.log, Log{}) << "the first game is painted by the window's first paint, not by its set-up";
}

TEST_F(GameSetUp, NewGameHas1810TicksAndAllCellsOpen) {
    // Five rows each are covered, removed and open, which leaves 100 open cells. Dealt from this
    // board the range would be 30, so the 35 asked for below shows that the board is opened before
    // the piece is dealt.
    start(parseBoard({
              "XXXXXXXXXXXXXXXXXXXX",
              "####################",
              "....................",
              "XXXXXXXXXXXXXXXXXXXX",
              "####################",
              "....................",
              "XXXXXXXXXXXXXXXXXXXX",
              "####################",
              "....................",
              "XXXXXXXXXXXXXXXXXXXX",
              "####################",
              "....................",
              "XXXXXXXXXXXXXXXXXXXX",
              "####################",
              "....................",
          }),
          5, 0);
    // Set after start(), which puts the level at 3, so that the return to level 1 is visible.
    game.m.FLevel = 4;
    random.deal(12);
    game.NewBtnClick();

    EXPECT_EQ(game.m.FTimeLeft, 1810);
    EXPECT_EQ(game.m.FTimeTotal, 1810);
    EXPECT_EQ(game.m.FScore, 0);
    EXPECT_EQ(game.m.FLevel, 1);
    EXPECT_EQ(game.m.FState, gsRunning);
    EXPECT_EQ(countCells(game.m.FBoard, cellFree), 300);
    EXPECT_EQ(game.m.FPiece, entry(12));
    EXPECT_EQ(random.asked, (std::vector<int>{35})) << "dealt from the whole catalogue: the board is open";
}

// ---- the level-end rule ----

TEST(LevelEndRule, OpenCellsAreLostAndCoveredCellsOpenAgain) {
    // An open cell becomes removed, a covered one opens, and a removed one stays. The first row
    // shows all three: "X.X#" near its middle turns into ".#.#". The 40 open cells join the 140
    // removed ones to make 180, and the 120 covered cells become the new open ones.
    GameModel m;
    m.FBoard = parseBoard({
        "####XX#X#X.X#.#XX#X.",
        "X##.XX##X#X.#.#XX##X",
        "#X#XXX#.###.##XX.X#X",
        "#X.X#X#XXX##X#X.###.",
        "#.X#####.X#XXXX.X##X",
        "X#X##XX#X..X##X##.#X",
        ".###.#XX.###XX#XX#XX",
        "X##X##.##XXXX.X#.##X",
        "X#XX#.X##X###X##XX..",
        "#...XX#XX#XX###X##X#",
        "##.##X#XX#.XX###XXX#",
        "#X#.##XX#X####X.#XXX",
        "XX#X.XX#####X##X##.X",
        "X.##X.##XX#XX##X###X",
        "#XX##.#XX#X#.###X#XX",
    });
    ASSERT_EQ(countCells(m.FBoard, cellCovered), 120);
    ASSERT_EQ(countCells(m.FBoard, cellFree), 40);
    ASSERT_EQ(countCells(m.FBoard, cellRemoved), 140);
    // Cleared so that the 120 expected below must come from the rule, which sets one tick for each
    // cell it opens again.
    m.FTimeLeft = 0;

    LevelEndRule(m);
    EXPECT_EQ(boardText(m.FBoard), boardText(parseBoard({
                                       "####..#.#.#.###..#.#",
                                       ".###..##.#.####..##.",
                                       "#.#...########..#.#.",
                                       "#.#.#.#...##.#.#####",
                                       "##.######.#....#.##.",
                                       ".#.##..#.##.##.####.",
                                       "######..####..#..#..",
                                       ".##.#####....#.####.",
                                       ".#..##.##.###.##..##",
                                       "####..#..#..###.##.#",
                                       "#####.#..##..###...#",
                                       "#.####..#.####.##...",
                                       "..#.#..#####.##.###.",
                                       ".###.###..#..##.###.",
                                       "#..####..#.#####.#..",
                                   })));
    EXPECT_EQ(m.FTimeLeft, 120);
    EXPECT_EQ(countCells(m.FBoard, cellFree), 120);
    EXPECT_EQ(countCells(m.FBoard, cellRemoved), 180);

    // Run again without a stone placed: the rest is lost, and removed cells never count.
    m.FTimeLeft = 0;
    LevelEndRule(m);
    EXPECT_EQ(countCells(m.FBoard, cellRemoved), 300);
    EXPECT_EQ(m.FTimeLeft, 0);
    // On a board that is already fully removed the rule changes nothing and the time stays 0.
    LevelEndRule(m);
    EXPECT_EQ(countCells(m.FBoard, cellRemoved), 300);
    EXPECT_EQ(m.FTimeLeft, 0);
}

TEST(LevelEndRule, ABoardWithoutCoveredCellsIsLostWhole) {
    GameModel m;
    m.FBoard = boardWithOpenCells(170); // the rest open or removed only
    // The helper leaves 65 of the other 130 cells covered; turning them into removed ones leaves
    // the rule nothing to open again.
    for (auto& cell : m.FBoard.cells)
        if (cell == cellCovered) cell = cellRemoved;
    LevelEndRule(m);
    EXPECT_EQ(countCells(m.FBoard, cellRemoved), 300);
    EXPECT_EQ(m.FTimeLeft, 0);
}

// The opposite extreme: all 300 cells open again, which is also the most time the rule can give.
TEST(LevelEndRule, AFullyCoveredBoardLosesNothing) {
    GameModel m;
    m.FBoard = filledBoard(cellCovered);
    LevelEndRule(m);
    EXPECT_EQ(countCells(m.FBoard, cellFree), 300);
    EXPECT_EQ(m.FTimeLeft, 300);
}

} // namespace
} // namespace parzella::test
