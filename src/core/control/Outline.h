#pragma once
#include "core/game/Game.h"

#include <optional>

namespace parzella::control {

struct Cell {
    int c = 0;
    int r = 0;
    bool operator==(const Cell&) const = default;
};

// The board cell under a point of the field, in field pixels (fractional on scaled screens): the
// cell the point lies in. The board starts one row below the field's top; cells off the board come
// out as they are, (0, 0) and below included.
Cell pointerCell(double x, double y);

// Where the outline of the piece stands over the board, or nothing when it is hidden. It shows only
// while the game runs and no dialog is open: on the keyboard's target when that is shown, else under
// the mouse pointer when the player has switched that on (G), and never off the board.
std::optional<Cell> outlineCell(TGameState state, const Game::BoardTarget& target, bool dialogOpen,
                                bool underPointer, Cell pointer);

} // namespace parzella::control
