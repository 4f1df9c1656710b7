#pragma once
#include "core/game/GameModel.h"

namespace parzella::testing {

// The field's usual test position: a running first level on an open board, the clock full and
// entry 5 (top row ..X, middle row XXX) to place.
inline GameModel freshGame() {
    GameModel m;
    m.FState = gsRunning;
    m.FLevel = 1;
    m.FTimeLeft = m.FTimeTotal = 1850;
    m.FPiece = PieceTable[5];
    m.FBoard.fill(cellFree);
    return m;
}

} // namespace parzella::testing
