/*
 * Draws and removes the landing outline while repainting as few cells as it can. show works out
 * the cells the piece covers, restores those it has left and paints those newly covered; hide
 * restores them all. cells_ and fits_ describe what is on the screen now, and stale_ records that
 * something else has drawn over it, which makes the next show repaint every cell.
 */
#include "BoardOutline.h"

#include "FieldPainter.h"

#include <algorithm>

namespace parzella {

namespace {

bool contains(const std::vector<QPoint>& cells, QPoint p) {
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

} // namespace

void BoardOutline::drawRing(QImage& canvas, int c, int r, QRgb colour) {
    const int x0 = 20 * c;
    const int y0 = 20 * r + 20;
    // From the cell's edge inwards: black, two lines of the colour, white.
    for (int ring = 0; ring < 4; ++ring) {
        const QRgb v = ring == 0 ? EdgeColour : ring == 3 ? InnerColour : colour;
        const int lo = ring;
        // Each ring lies one pixel further in: ring 0 spans 0 to 19, ring 3 spans 3 to 16.
        const int hi = 19 - ring;
        for (int i = lo; i <= hi; ++i) {
            canvas.setPixel(x0 + i, y0 + lo, v);
            canvas.setPixel(x0 + i, y0 + hi, v);
            canvas.setPixel(x0 + lo, y0 + i, v);
            canvas.setPixel(x0 + hi, y0 + i, v);
        }
    }
}

void BoardOutline::drawnOver(const QRect& r) {
    // Reports that come in while the outline itself is painting are ignored, or its own drawing
    // could mark it stale.
    if (painting_ || stale_) return;
    for (const QPoint& p : cells_)
        if (r.intersects(QRect(20 * p.x(), 20 * p.y() + 20, 20, 20))) stale_ = true;
}

void BoardOutline::paint(int c, int r) {
    // The cell from the model first, so a ring of the other colour leaves nothing behind.
    painter_.PaintCellNoFlush(c, r);
    drawRing(painter_.canvas(), c, r, fits_ ? FitColour : RefuseColour);
    painter_.flush(QRect(20 * c, 20 * r + 20, 20, 20));
}

void BoardOutline::show(const TPiece& piece, int c, int r, bool fits) {
    std::vector<QPoint> next;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int cc = c + dx;
            const int rr = r + dy;
            if (piece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0 && cc >= 1 && cc <= BoardColumns &&
                rr >= 1 && rr <= BoardRows)
                next.emplace_back(cc, rr);
        }
    // A changed colour or a damaged outline affects cells that stay covered too, so comparing old
    // and new cells is not enough.
    const bool all = stale_ || fits != fits_;
    painting_ = true;
    for (const QPoint& p : cells_)
        if (!contains(next, p)) painter_.PaintCell(p.x(), p.y());
    // paint picks the ring colour from fits_, so it must be set before the loop.
    fits_ = fits;
    for (const QPoint& p : next)
        if (all || !contains(cells_, p)) paint(p.x(), p.y());
    painting_ = false;
    stale_ = false;
    // Replaced last, because both loops above compare against the old cells.
    cells_ = std::move(next);
}

void BoardOutline::hide() {
    painting_ = true;
    for (const QPoint& p : cells_)
        painter_.PaintCell(p.x(), p.y());
    painting_ = false;
    stale_ = false;
    cells_.clear();
}

} // namespace parzella
