#pragma once
#include <array>
#include <cstdint>

namespace parzella {

class RandomSource;

enum TGameState : std::uint8_t { gsBusy = 0, gsRunning = 1, gsOver = 2, gsPaused = 3 };

constexpr std::uint8_t cellFree = 0;
constexpr std::uint8_t cellCovered = 1;
constexpr std::uint8_t cellRemoved = 255;

constexpr int BoardColumns = 20;
constexpr int BoardRows = 15;
constexpr int BoardCells = BoardColumns * BoardRows;

// A piece is a 3 x 3 mask stored column by column: byte k is cell [x][y] with k = 3(x + 1) + (y + 1),
// x and y in -1..1, x to the right and y downwards. Byte 4 is the centre, the insertion point.
using TPiece = std::array<std::uint8_t, 9>;

constexpr int pieceByte(int x, int y) { return 3 * (x + 1) + (y + 1); }

// The board: 20 columns of 15 cells, addressed [column 1..20][row 1..15].
struct TBoard {
    std::array<std::uint8_t, BoardCells> cells{};

    std::uint8_t& at(int c, int r) { return cells[static_cast<std::size_t>((c - 1) * BoardRows + (r - 1))]; }
    std::uint8_t at(int c, int r) const {
        return cells[static_cast<std::size_t>((c - 1) * BoardRows + (r - 1))];
    }
    void fill(std::uint8_t code) { cells.fill(code); }
    bool operator==(const TBoard&) const = default;
};

extern const std::array<TPiece, 36> PieceTable;

// The state of the one game in progress.
struct GameModel {
    TGameState FState = gsBusy;
    std::int32_t FLevel = 1;
    std::int32_t FScore = 0;
    std::int32_t FTimeLeft = 0;
    std::int32_t FTimeTotal = 0;
    std::int32_t FBackIndex = 0;  // painting only
    std::int32_t FBackOffset = 0; // 60 * FBackIndex, painting only
    TPiece FPiece{};
    TBoard FBoard{};
};

int stoneCount(const TPiece& piece);

// Number of open cells of the board.
int CountFree(const TBoard& board);

// Replaces the piece with a random catalogue entry; the part of the catalogue shrinks with the open area.
void DealPiece(GameModel& m, RandomSource& random);

// Sets up a fresh game with the given number of ticks (1850 at program start, 1810 for New).
void SetUpGame(GameModel& m, RandomSource& random, std::int32_t ticks);

// Carries the board into the next level: open cells are lost, covered cells open again and each adds a tick.
void LevelEndRule(GameModel& m);

// The four permutations of a piece, in screen terms.
TPiece turnedClockwise(const TPiece& p);
TPiece turnedCounterClockwise(const TPiece& p);
TPiece mirroredLeftRight(const TPiece& p);
TPiece mirroredTopBottom(const TPiece& p);

} // namespace parzella
