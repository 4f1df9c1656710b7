/*
 * Turns pointer positions into board cells and decides where, if anywhere, the piece's outline
 * stands.
 */
#include "Outline.h"

#include <cmath>

namespace parzella::control {

Cell pointerCell(double x, double y) {
    // Floor, unlike a cast, puts x = -5 in column -1 and not 0. The point (45, 65) gives column 2
    // and row 3 - 1 = 2.
    return {static_cast<int>(std::floor(x / 20)), static_cast<int>(std::floor(y / 20)) - 1};
}

std::optional<Cell> outlineCell(TGameState state, const Game::BoardTarget& target, bool dialogOpen,
                                bool underPointer, Cell pointer) {
    if (state != gsRunning || dialogOpen) return std::nullopt;
    Cell at;
    if (target.shown)
        at = {target.c, target.r};
    else if (underPointer)
        at = pointer;
    else
        return std::nullopt;
    // Tested last so that it holds for the keyboard's target as well as for the pointer.
    if (at.c < 1 || at.c > BoardColumns || at.r < 1 || at.r > BoardRows) return std::nullopt;
    return at;
}

} // namespace parzella::control
