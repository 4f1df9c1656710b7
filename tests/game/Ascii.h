#pragma once
// Boards and pieces written as ASCII grids, as a player would draw them:
// `X` a covered cell or a stone, `.` an open cell or no stone, `#` a removed cell.
#include "core/game/GameModel.h"

#include <string>
#include <vector>

namespace parzella::test {

// 15 rows of 20 characters, top row first.
TBoard parseBoard(const std::vector<std::string>& rows);
// The board as 15 lines of 20 characters, so a failing comparison shows both boards.
std::string boardText(const TBoard& board);

// 3 rows of 3 characters, top row first, each row read left to right (columns -1, 0, 1).
TPiece parsePiece(const std::vector<std::string>& rows);
std::string pieceText(const TPiece& piece);

// A board filled with one code.
TBoard filledBoard(std::uint8_t code);
int countCells(const TBoard& board, std::uint8_t code);

} // namespace parzella::test
