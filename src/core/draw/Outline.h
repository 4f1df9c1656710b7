#pragma once
#include "core/draw/Raster.h"
#include "core/game/GameModel.h"

#include <vector>

namespace parzella::draw {

class Field;

// Where the piece would land: a ring around each of its stones' cells, drawn over the board. Green
// where the piece fits, red where it does not, between a black line outside and a white one inside,
// so it reads on every tile. It is taken off by painting its cells anew from the model, so the field is
// always the model plus at most this outline. Only the cells it leaves or newly covers are painted.
class Outline {
public:
    static constexpr Rgb FitColour = 0xff00c828;
    static constexpr Rgb RefuseColour = 0xffff2828;
    static constexpr Rgb EdgeColour = 0xff000000;  // the outer line
    static constexpr Rgb InnerColour = 0xffffffff; // the inner line

    explicit Outline(Field& field) : field_(field) {}

    // The piece with its centre on board cell (c, r); stones off the board are left out.
    void show(const TPiece& piece, int c, int r, bool fits);
    void hide();
    bool visible() const { return !cells_.empty(); }
    // The board cells (column, row) it lies on now.
    const std::vector<Point>& cells() const { return cells_; }
    // Something else drew this rectangle of the field (an effect, a full repaint): cells of the
    // outline under it are painted anew at the next show.
    void drawnOver(const Rect& r);

    // The outline drawn into the canvas at one board cell, without pushing it to the screen.
    static void drawRing(const Raster& canvas, int c, int r, Rgb colour);

private:
    void paint(int c, int r);

    Field& field_;
    std::vector<Point> cells_;
    bool fits_ = false;
    bool stale_ = false;
    bool painting_ = false;
};

} // namespace parzella::draw
