#include "Outline.h"

#include "Field.h"

#include <algorithm>

namespace parzella::draw {

namespace {

bool contains(const std::vector<Point>& cells, Point p) {
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

Rect cellRect(int c, int r) { return {20 * c, 20 * r + 20, 20, 20}; }

} // namespace

void Outline::drawRing(const Raster& canvas, int c, int r, Rgb colour) {
    const int x0 = 20 * c;
    const int y0 = 20 * r + 20;
    // From the cell's edge inwards: black, two lines of the colour, white.
    for (int ring = 0; ring < 4; ++ring) {
        const Rgb v = ring == 0 ? EdgeColour : ring == 3 ? InnerColour : colour;
        const int lo = ring;
        const int hi = 19 - ring;
        canvas.fill(x0 + lo, y0 + lo, x0 + hi + 1, y0 + lo + 1, v);
        canvas.fill(x0 + lo, y0 + hi, x0 + hi + 1, y0 + hi + 1, v);
        canvas.fill(x0 + lo, y0 + lo, x0 + lo + 1, y0 + hi + 1, v);
        canvas.fill(x0 + hi, y0 + lo, x0 + hi + 1, y0 + hi + 1, v);
    }
}

void Outline::drawnOver(const Rect& r) {
    if (painting_ || stale_)
        return;
    for (const Point& p : cells_)
        if (r.intersects(cellRect(p.x, p.y)))
            stale_ = true;
}

void Outline::paint(int c, int r) {
    // The cell from the model first, so a ring of the other colour leaves nothing behind.
    field_.PaintCellNoFlush(c, r);
    drawRing(field_.canvas(), c, r, fits_ ? FitColour : RefuseColour);
    field_.flush(cellRect(c, r));
}

void Outline::show(const TPiece& piece, int c, int r, bool fits) {
    std::vector<Point> next;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int cc = c + dx;
            const int rr = r + dy;
            if (piece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0 && cc >= 1 && cc <= BoardColumns &&
                rr >= 1 && rr <= BoardRows)
                next.push_back({cc, rr});
        }
    const bool all = stale_ || fits != fits_;
    painting_ = true;
    for (const Point& p : cells_)
        if (!contains(next, p))
            field_.PaintCell(p.x, p.y);
    fits_ = fits;
    for (const Point& p : next)
        if (all || !contains(cells_, p))
            paint(p.x, p.y);
    painting_ = false;
    stale_ = false;
    cells_ = std::move(next);
}

void Outline::hide() {
    painting_ = true;
    for (const Point& p : cells_)
        field_.PaintCell(p.x, p.y);
    painting_ = false;
    stale_ = false;
    cells_.clear();
}

} // namespace parzella::draw
