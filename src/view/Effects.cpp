/*
 * Plays the animations for placing, discarding and revealing a piece and for sweeping the board.
 * Each one counts n down from 9 to 0, has the painter draw every affected cell at that step,
 * flushes the changed rectangle and waits. Which cells take part is read from the model in every
 * frame, so the model must not change until the animation has returned. The calls block for their
 * whole length.
 */
#include "Effects.h"

#include "FieldPainter.h"
#include "game/GameModel.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace parzella {

void Delay(int ms) {
    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    const auto span = std::chrono::milliseconds(ms);
    // Sleeps for all but the last half millisecond and spins through the rest, as a sleep may
    // overrun. For 10 ms that is a sleep of 9.5 ms; for 1 ms or less it only spins.
    if (ms > 1)
        std::this_thread::sleep_for(span - std::chrono::microseconds(500));
    while (clock::now() - t0 <= span) {
    }
}

namespace {
constexpr int Cell = 20;
// Three by three cells around the middle one at (460, 60), the origin used for the preview stones
// below.
const QRect PreviewRect(440, 40, 60, 60);
const QRect BoardRect(20, 40, 400, 300);

bool hasStone(const GameModel& m, int dx, int dy) {
    return m.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0;
}
} // namespace

void Effects::drawPlace(int c, int r) {
    // The stone at dy = -1 has its top at 20 * (r - 1) + 20, which is 20 * r. For c = 5, r = 4 the
    // target starts at (80, 80).
    const QRect target(Cell * (c - 1), Cell * r, 3 * Cell, 3 * Cell);
    const QRect changed = PreviewRect.united(target);
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!hasStone(m_, dx, dy))
                    continue;
                // The preview stone gives way to the background that belongs there: pixel (460,
                // 60) is background cell (23, 3).
                p_.growSquare(460 + Cell * dx, 60 + Cell * dy, p_.backgroundSheet(),
                              p_.backgroundPiece(23 + dx, 3 + dy), n);
                p_.growSquare(Cell * (c + dx), Cell * (r + dy) + Cell, p_.cellSheet(), p_.levelTile(), n);
            }
        p_.flush(changed);
        wait_(10);
    }
}

void Effects::drawDiscard() {
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hasStone(m_, dx, dy))
                    p_.growSquare(460 + Cell * dx, 60 + Cell * dy, p_.backgroundSheet(),
                                  p_.backgroundPiece(23 + dx, 3 + dy), n);
        p_.flush(PreviewRect);
        wait_(10);
    }
}

void Effects::drawReveal() {
    for (int n = 9; n >= 0; --n) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hasStone(m_, dx, dy))
                    p_.growSquare(460 + Cell * dx, 60 + Cell * dy, p_.cellSheet(), p_.levelTile(), n);
        p_.flush(PreviewRect);
        wait_(10);
    }
    // Drawn after the last frame, so the growing tiles cannot cover it.
    p_.PaintInsertMarker();
}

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
                        p_.growSquare(x, y, p_.cellSheet(), FieldPainter::openTile(), n);
                    else
                        p_.growSquare(x, y, p_.backgroundSheet(), p_.backgroundPiece(c, r + 1), n);
                }
            p_.flush(BoardRect);
            wait_(50);
        }
    };
    auto open = [](std::uint8_t code) { return code == cellFree; };
    // Read as signed, so codes 1 to 127 count as covered, while 0 and codes from 128 up do not.
    auto covered = [](std::uint8_t code) { return static_cast<std::int8_t>(code) > 0; };
    phase(open, false);
    wait_(200);
    phase(covered, false);
    // Selects the same cells as the phase before, because the model still holds their old codes.
    // With the default wait the three phases of ten 50 ms frames and the pause take at least 1.7
    // seconds.
    phase(covered, true);
}

} // namespace parzella
