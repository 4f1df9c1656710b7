/*
 * Converts boards and pieces between text grids and the model's own layout, so tests can state and
 * compare them as pictures. Parsing is strict: a wrong size or an unknown character throws
 * std::invalid_argument, so a mistyped grid cannot pass as a different board. Writing never
 * rejects a value and shows an unknown code as a question mark. The text starts with a newline and
 * is one string, so it is meant for comparison and not for parsing back.
 */
#include "Ascii.h"

#include <stdexcept>

namespace parzella::test {

// Text positions count from 0 and board cells from 1, column before row: the fourth character of
// the first string becomes at(4, 1).
TBoard parseBoard(const std::vector<std::string>& rows) {
    if (rows.size() != BoardRows) throw std::invalid_argument("a board has 15 rows");
    TBoard board;
    for (int r = 1; r <= BoardRows; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r - 1)];
        if (row.size() != BoardColumns) throw std::invalid_argument("a board row has 20 cells: " + row);
        for (int c = 1; c <= BoardColumns; ++c) {
            switch (row[static_cast<std::size_t>(c - 1)]) {
            case '.':
                board.at(c, r) = cellFree;
                break;
            case 'X':
                board.at(c, r) = cellCovered;
                break;
            case '#':
                board.at(c, r) = cellRemoved;
                break;
            default:
                throw std::invalid_argument("unknown cell in board row: " + row);
            }
        }
    }
    return board;
}

std::string boardText(const TBoard& board) {
    std::string out = "\n";
    for (int r = 1; r <= BoardRows; ++r) {
        for (int c = 1; c <= BoardColumns; ++c) {
            const auto cell = board.at(c, r);
            // Different unknown codes give the same question mark, so equal text proves equal
            // boards only where no question mark appears.
            out += cell == cellFree ? '.' : cell == cellCovered ? 'X' : cell == cellRemoved ? '#' : '?';
        }
        out += '\n';
    }
    return out;
}

// The text is read row by row, but pieceByte stores by column: a middle row of "XX." sets bytes 1
// and 4, not 3 and 4.
TPiece parsePiece(const std::vector<std::string>& rows) {
    if (rows.size() != 3) throw std::invalid_argument("a piece has 3 rows");
    TPiece piece{};
    for (int y = -1; y <= 1; ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y + 1)];
        if (row.size() != 3) throw std::invalid_argument("a piece row has 3 cells: " + row);
        for (int x = -1; x <= 1; ++x) {
            const char ch = row[static_cast<std::size_t>(x + 1)];
            if (ch != 'X' && ch != '.') throw std::invalid_argument("unknown cell in piece row: " + row);
            piece[static_cast<std::size_t>(pieceByte(x, y))] = ch == 'X' ? 1 : 0;
        }
    }
    return piece;
}

std::string pieceText(const TPiece& piece) {
    std::string out = "\n";
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            const auto b = piece[static_cast<std::size_t>(pieceByte(x, y))];
            out += b == 0 ? '.' : b == 1 ? 'X' : '?';
        }
        out += '\n';
    }
    return out;
}

TBoard filledBoard(std::uint8_t code) {
    TBoard board;
    board.fill(code);
    return board;
}

int countCells(const TBoard& board, std::uint8_t code) {
    int n = 0;
    for (auto cell : board.cells)
        n += cell == code ? 1 : 0;
    return n;
}

} // namespace parzella::test
