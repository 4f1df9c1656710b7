#pragma once
#include "game/GameModel.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <vector>

namespace parzella {

class FieldPainter;

// Where the piece would land: a ring around each of its stones' cells, drawn over the board. Green
// where the piece fits, red where it does not, between a black line outside and a white one inside,
// so it reads on every tile. It is taken off by painting its cells anew from the model, so the field is
// always the model plus at most this outline. Only the cells it leaves or newly covers are painted.
class BoardOutline {
public:
    static constexpr QRgb FitColour = 0xff00c828;
    static constexpr QRgb RefuseColour = 0xffff2828;
    static constexpr QRgb EdgeColour = 0xff000000;  // the outer line
    static constexpr QRgb InnerColour = 0xffffffff; // the inner line

    explicit BoardOutline(FieldPainter& painter) : painter_(painter) {}

    // The piece with its centre on board cell (c, r); stones off the board are left out.
    void show(const TPiece& piece, int c, int r, bool fits);
    void hide();
    bool visible() const { return !cells_.empty(); }
    // The board cells it lies on now.
    const std::vector<QPoint>& cells() const { return cells_; }
    // Something else drew this rectangle of the field (an effect, a full repaint): cells of the
    // outline under it are painted anew at the next show.
    void drawnOver(const QRect& r);

    // The outline drawn into the canvas at one board cell, without pushing it to the screen.
    static void drawRing(QImage& canvas, int c, int r, QRgb colour);

private:
    void paint(int c, int r);

    FieldPainter& painter_;
    std::vector<QPoint> cells_;
    bool fits_ = false;
    bool stale_ = false;
    bool painting_ = false;
};

} // namespace parzella
