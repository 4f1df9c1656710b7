#pragma once
#include "core/game/GameModel.h"

#include <cstdint>
#include <string>

namespace parzella {

class Game;

namespace text {

// What a screen reader says about the playing field, in the current language (Tongue). Both front
// ends speak these words: the desktop through its accessibility bridge, the browser page through
// its labels and live region.

// The piece in the preview: how many stones and where, row by row ("3 stones: top left, centre,
// bottom right").
std::string pieceDescription(const TPiece& piece);
// The field: level, score, open cells, the keyboard's target cell and the state of the game.
std::string fieldDescription(const Game& game);
// The time bar in words: the seconds left of the level's seconds, each rounded up.
std::string timeDescription(std::int32_t ticksLeft, std::int32_t ticksTotal);
// The whole seconds the time bar stands for, rounded up: the bar shows time left until the last
// tick has gone.
int wholeSeconds(std::int32_t ticks);

} // namespace text
} // namespace parzella
