#include "GameModel.h"

#include "Random.h"

namespace parzella {

// Stored column by column (bytes 0-2 the left column top to bottom, 3-5 the middle, 6-8 the right).
// Entries 7 and 9, and 17 and 34, are the same shapes on purpose: they are dealt twice as often.
const std::array<TPiece, 36> PieceTable = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, // 0: the empty piece, never dealt
    {0, 0, 0, 0, 1, 0, 0, 0, 0}, // 1
    {0, 1, 0, 0, 1, 0, 0, 0, 0}, // 2
    {0, 1, 0, 0, 1, 0, 0, 1, 0}, // 3
    {0, 1, 0, 1, 1, 0, 0, 0, 0}, // 4
    {0, 1, 0, 0, 1, 0, 1, 1, 0}, // 5
    {0, 1, 0, 1, 1, 0, 0, 1, 0}, // 6
    {1, 1, 0, 1, 1, 0, 0, 0, 0}, // 7
    {1, 0, 0, 1, 1, 0, 0, 1, 0}, // 8
    {1, 1, 0, 1, 1, 0, 0, 0, 0}, // 9
    {1, 1, 1, 0, 0, 1, 0, 0, 1}, // 10
    {1, 1, 0, 0, 1, 1, 0, 0, 1}, // 11
    {1, 1, 0, 0, 1, 0, 0, 1, 1}, // 12
    {0, 1, 0, 1, 1, 1, 0, 1, 0}, // 13
    {0, 1, 0, 1, 1, 0, 1, 1, 0}, // 14
    {1, 1, 0, 0, 1, 0, 1, 1, 0}, // 15
    {1, 1, 0, 0, 1, 1, 0, 1, 0}, // 16
    {1, 1, 1, 0, 1, 0, 0, 1, 0}, // 17
    {1, 1, 0, 1, 1, 0, 1, 1, 0}, // 18
    {1, 0, 0, 1, 1, 0, 1, 1, 1}, // 19
    {1, 1, 1, 0, 1, 0, 0, 1, 1}, // 20
    {0, 1, 0, 1, 1, 1, 1, 0, 1}, // 21
    {1, 1, 0, 1, 1, 0, 0, 1, 1}, // 22
    {1, 1, 1, 1, 1, 0, 0, 1, 0}, // 23
    {1, 0, 0, 1, 0, 1, 1, 1, 1}, // 24
    {1, 1, 1, 1, 1, 1, 0, 1, 0}, // 25
    {1, 1, 1, 1, 1, 1, 0, 0, 1}, // 26
    {0, 1, 1, 1, 1, 0, 1, 1, 1}, // 27
    {0, 1, 1, 1, 1, 1, 1, 1, 0}, // 28
    {1, 0, 1, 1, 0, 1, 1, 1, 1}, // 29
    {1, 1, 1, 1, 0, 1, 1, 1, 0}, // 30
    {0, 1, 1, 1, 1, 1, 1, 1, 1}, // 31
    {1, 0, 1, 1, 1, 1, 1, 1, 1}, // 32
    {1, 1, 1, 1, 0, 1, 1, 1, 1}, // 33
    {1, 1, 1, 0, 1, 0, 0, 1, 0}, // 34
    {1, 1, 1, 1, 1, 1, 1, 1, 1}, // 35
}};

int stoneCount(const TPiece& piece) {
    int n = 0;
    for (auto b : piece)
        n += b != 0 ? 1 : 0;
    return n;
}

int CountFree(const TBoard& board) {
    int n = 0;
    for (auto cell : board.cells)
        n += cell == cellFree ? 1 : 0;
    return n;
}

void DealPiece(GameModel& m, RandomSource& random) {
    const int n = CountFree(m.FBoard);
    int range = 9;
    if (n > BoardCells / 3)
        range = 35;
    else if (n > BoardCells / 5)
        range = 30;
    else if (n > BoardCells / 8)
        range = 24;
    else if (n > BoardCells / 12)
        range = 17;
    m.FPiece = PieceTable[static_cast<std::size_t>(random.below(range) + 1)];
}

void SetUpGame(GameModel& m, RandomSource& random, std::int32_t ticks) {
    m.FTimeLeft = m.FTimeTotal = ticks;
    m.FBoard.fill(cellFree);
    DealPiece(m, random);
    m.FScore = 0;
    m.FLevel = 1;
    m.FState = gsRunning;
}

void LevelEndRule(GameModel& m) {
    for (int r = 1; r <= BoardRows; ++r) {
        for (int c = 1; c <= BoardColumns; ++c) {
            auto& cell = m.FBoard.at(c, r);
            if (cell == cellFree) {
                cell = cellRemoved;
            } else if (static_cast<std::int8_t>(cell) > 0) {
                cell = cellFree;
                ++m.FTimeLeft;
            }
        }
    }
}

namespace {
template <typename F> TPiece permuted(const TPiece& old, F source) {
    TPiece out{};
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            auto [sx, sy] = source(x, y);
            out[static_cast<std::size_t>(pieceByte(x, y))] = old[static_cast<std::size_t>(pieceByte(sx, sy))];
        }
    return out;
}
struct XY {
    int x, y;
};
} // namespace

TPiece turnedClockwise(const TPiece& p) {
    return permuted(p, [](int x, int y) { return XY{y, -x}; });
}
TPiece turnedCounterClockwise(const TPiece& p) {
    return permuted(p, [](int x, int y) { return XY{-y, x}; });
}
TPiece mirroredLeftRight(const TPiece& p) {
    return permuted(p, [](int x, int y) { return XY{-x, y}; });
}
TPiece mirroredTopBottom(const TPiece& p) {
    return permuted(p, [](int x, int y) { return XY{x, -y}; });
}

} // namespace parzella
