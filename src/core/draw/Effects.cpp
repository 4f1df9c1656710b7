/*
 * Plays the piece and board animations as loops of ten frames in which n falls from 9 to 0, so
 * that growSquare's centred square widens from 2 to 20 pixels. A frame draws its squares on the
 * field's canvas, flushes one rectangle covering them, then waits. Piece and board are read again
 * for each frame, so both must stay unchanged until the call returns.
 */
#include "Effects.h"

#include "Field.h"

#include <cstdint>

namespace parzella::draw {

namespace {
constexpr int Cell = Field::Cell;

bool hasStone(const GameModel& m, int dx, int dy) {
    return m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
}
} // namespace

void Effects::drawPlace(int c, int r) {
    // The 3 x 3 cells around (c, r); the top is Cell * r because the board starts one row down and
    // the block one cell above r.
    const Rect target{Cell * (c - 1), Cell * r, 3 * Cell, 3 * Cell};
    const Rect changed = Field::PreviewRect.united(target);
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!hasStone(m_, dx, dy))
                    continue;
                // The stone leaves the preview while its tile grows on the board. The preview's
                // middle, (460, 60), is square (23, 3) of the paint box, which picks the matching
                // piece of pattern.
                f_.growSquare(460 + Cell * dx, 60 + Cell * dy, f_.backgrounds(), f_.backgroundPiece(23 + dx, 3 + dy),
                              n);
                f_.growSquare(Cell * (c + dx), Cell * (r + dy) + Cell, f_.cells(), f_.levelTile(), n);
            }
        f_.flush(changed);
        wait(10);
    }
}

void Effects::drawDiscard() {
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hasStone(m_, dx, dy))
                    f_.growSquare(460 + Cell * dx, 60 + Cell * dy, f_.backgrounds(),
                                  f_.backgroundPiece(23 + dx, 3 + dy), n);
        f_.flush(Field::PreviewRect);
        wait(10);
    }
}

// The new piece must already be in the model, since its stones are what is drawn.
void Effects::drawReveal() {
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hasStone(m_, dx, dy))
                    f_.growSquare(460 + Cell * dx, 60 + Cell * dy, f_.cells(), f_.levelTile(), n);
        f_.flush(Field::PreviewRect);
        wait(10);
    }
    // The growing middle tile would cover the marker, so it is painted after the last frame.
    f_.PaintInsertMarker();
}

// The waits add up to 3 * 10 * 50 + 200 = 1700 ms.
void Effects::drawSweep() {
    // Open cells vanish, then the covered ones, then those come back as open cells. The board itself
    // changes only after the last frame.
    auto phase = [this](auto selected, bool toOpenTile) {
        for (int n = 9; n >= 0; --n) {
            for (int r = 1; r <= BoardRows; ++r)
                for (int c = 1; c <= BoardColumns; ++c) {
                    if (!selected(m_.FBoard.at(c, r)))
                        continue;
                    const int x = Cell * c;
                    const int y = Cell * r + Cell;
                    if (toOpenTile)
                        f_.growSquare(x, y, f_.cells(), Field::openTile(), n);
                    else
                        f_.growSquare(x, y, f_.backgrounds(), f_.backgroundPiece(c, r + 1), n);
                }
            f_.flush(Field::BoardRect);
            wait(50);
        }
    };
    auto open = [](std::uint8_t code) { return code == cellFree; };
    // Read as signed, codes from 128 up are negative and so, like 0, not covered.
    auto covered = [](std::uint8_t code) { return static_cast<std::int8_t>(code) > 0; };
    phase(open, false);
    wait(200);
    phase(covered, false);
    phase(covered, true);
}

} // namespace parzella::draw
