/*
 * Composes the playing field on the canvas from square copies out of the two sheets and filled
 * rectangles. The NoFlush painters only change canvas pixels, so boxPaint can combine them and
 * push the result once, while their public partners add a flush of their own small area. Two
 * things are remembered between calls: the background pattern widened to a full band, and the time
 * bar as last drawn. setRasters resets both and has to succeed before anything is painted.
 */
#include "Field.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace parzella::draw {

namespace {
constexpr Rgb White = 0xffffffff;
constexpr Rgb Grey = 0xff808080;
constexpr Rgb Black = 0xff000000;
constexpr Rgb Red = 0xffff0000;
} // namespace

Field::Field(const GameModel& model, Raster canvas, Raster backgrounds, Raster cells) : m_(model) {
    setRasters(canvas, backgrounds, cells);
}

void Field::setRasters(Raster canvas, Raster backgrounds, Raster cells) {
    auto fits = [&](const Raster& r, int w, int h) {
        return r.bits != nullptr && r.width >= w && r.height >= h && r.stride >= std::ptrdiff_t{4} * r.width &&
               r.order == canvas.order;
    };
    // Both checks come before the first assignment, so a throw leaves the earlier rasters in
    // place.
    if (!fits(canvas, Width, Height) || canvas.width != Width || canvas.height != Height)
        throw std::invalid_argument("the field's canvas must be 520 x 360 pixels");
    if (!fits(backgrounds, 720, 60) || !fits(cells, 320, 20))
        throw std::invalid_argument("an art sheet is too small or in another pixel order than the canvas");
    canvas_ = canvas;
    back_ = backgrounds;
    cells_ = cells;
    // Forgets what was drawn on the old rasters. A drawn bar ends at 20 or more, so -1 makes the
    // next PaintTimeBar draw.
    bandOffset_ = -1;
    barRight_ = -1;
}

// A rectangle that does not lie wholly inside both sheet and canvas is dropped, not clipped, so
// the row copies cannot leave either buffer.
void Field::blit(int x, int y, const Raster& sheet, int sx, int sy, int w, int h) {
    // A plain block copy; sheets and canvas share one pixel order, so a row is a memcpy.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > sheet.width || sy + h > sheet.height || x < 0 || y < 0 ||
        x + w > Width || y + h > Height)
        return;
    const auto bytes = static_cast<std::size_t>(w) * 4;
    const std::uint8_t* src = sheet.bits + sy * sheet.stride + std::ptrdiff_t{4} * sx;
    std::uint8_t* dst = canvas_.bits + y * canvas_.stride + std::ptrdiff_t{4} * x;
    for (int row = 0; row < h; ++row, src += sheet.stride, dst += canvas_.stride)
        std::memcpy(dst, src, bytes);
}

// The pattern is 3 x 3 squares starting at FBackOffset, so indices repeat every three: square (23,
// 4) lies 40 pixels right of the offset and 20 down.
Point Field::backgroundPiece(int i, int a) const { return {m_.FBackOffset + Cell * (i % 3), Cell * (a % 3)}; }

// Column 0 holds the open tile, so levels start one square to the right: level 1 is at x 20, level
// 14 at 280, and level 15 is back at 20.
Point Field::levelTile() const { return {Cell + Cell * ((m_.FLevel - 1) % 14), 0}; }

const Raster& Field::backgroundBand() {
    // Rebuilt only when the offset has changed, which saves the tiling on each full repaint.
    if (bandOffset_ != m_.FBackOffset) {
        band_ = Image(Width, 60, canvas_.order);
        bandView_ = band_.raster();
        // Keeps the 60 pixel wide copy inside the sheet whatever offset the model holds. The last
        // copy, at x 480, is cut to the 40 pixels left of the band.
        const int offset = std::clamp(m_.FBackOffset, 0, back_.width - 60);
        for (int x = 0; x < Width; x += 60)
            for (int y = 0; y < 60; ++y)
                std::memcpy(bandView_.row(y) + x, back_.row(y) + offset,
                            static_cast<std::size_t>(std::min(60, Width - x)) * 4);
        // The model's own value is kept, not the clamped one, or an offset outside the range would
        // rebuild the band each time.
        bandOffset_ = m_.FBackOffset;
    }
    return bandView_;
}

void Field::growSquare(int x, int y, const Raster& sheet, Point src, int n) {
    // Target and source are inset by the same n, so pixels already shown stay put as the square
    // grows. With n = 9 the side is 2, with n = 0 it is 20.
    const int side = Cell - 2 * n;
    blit(x + n, y + n, sheet, src.x + n, src.y + n, side, side);
}

void Field::boxPaint() {
    // Every square shows its own piece of the pattern, so the background is the 60 x 60 pattern
    // repeated from the top left corner: copy it a whole row at a time.
    const Raster& band = backgroundBand();
    const auto rowBytes = static_cast<std::size_t>(Width) * 4;
    for (int y = 0; y < Height; ++y)
        std::memcpy(canvas_.row(y), band.row(y % 60), rowBytes);
    // The sunken frame of the time bar: white along the bottom and right, grey along the top and left.
    canvas_.fill(20, 20, 500, 21, White);
    canvas_.fill(500, 11, 501, 21, White);
    canvas_.fill(19, 10, 20, 21, Grey);
    canvas_.fill(19, 9, 500, 10, Grey);
    for (int c = 1; c <= BoardColumns; ++c)
        for (int r = 1; r <= BoardRows; ++r)
            PaintCellNoFlush(c, r);
    paintPreviewNoFlush();
    paintTimeBarNoFlush();
    flush({0, 0, Width, Height});
}

void Field::PaintCellNoFlush(int c, int r) {
    const int x = Cell * c;
    const int y = Cell * r + Cell;
    const std::uint8_t code = m_.FBoard.at(c, r);
    Point src;
    const Raster* sheet = &cells_;
    // While paused the board shows background instead of its cells, whatever their codes. Cell (c,
    // r) is square (c, r + 1) of the paint box, which makes the pattern join up with its
    // surroundings.
    if (m_.FState == gsPaused || code == cellRemoved) {
        src = backgroundPiece(c, r + 1);
        sheet = &back_;
    } else if (code == cellFree) {
        src = openTile();
    } else {
        src = levelTile();
    }
    blit(x, y, *sheet, src.x, src.y, Cell, Cell);
}

void Field::PaintCell(int c, int r) {
    PaintCellNoFlush(c, r);
    flush({Cell * c, Cell * r + Cell, Cell, Cell});
}

void Field::paintPreviewNoFlush() {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = 460 + Cell * dx;
            const int y = 60 + Cell * dy;
            if (m_.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0) {
                const Point t = levelTile();
                blit(x, y, cells_, t.x, t.y, Cell, Cell);
            } else {
                const Point b = backgroundPiece(23 + dx, 3 + dy);
                blit(x, y, back_, b.x, b.y, Cell, Cell);
            }
        }
    // Comes after the squares, since the middle one would paint over it.
    paintMarkerNoFlush();
}

void Field::PaintPreview() {
    paintPreviewNoFlush();
    flush(PreviewRect);
}

void Field::paintMarkerNoFlush() {
    // An empty piece has no marker.
    if (stoneCount(m_.FPiece) == 0)
        return;
    canvas_.fill(460, 60, 479, 61, Red);
    canvas_.fill(460, 78, 479, 79, Red);
    canvas_.fill(460, 60, 461, 79, Red);
    canvas_.fill(478, 60, 479, 79, Red);
}

void Field::PaintInsertMarker() {
    paintMarkerNoFlush();
    flush({460, 60, 19, 19});
}

Rgb Field::timeBarColour(std::int32_t timeLeft, std::int32_t timeTotal) {
    if (timeTotal <= 0)
        return rgb(255, 0, 0);
    // Worked out in 64 bits because the time multiplied by 255 could overflow 32.
    const std::int64_t f = std::int64_t{timeLeft} * 255 / timeTotal;
    // Green turns to yellow in the upper half, yellow to red in the lower. 600 of 1000 gives f =
    // 153 and the colour (205, 255, 0); 250 of 1000 gives f = 63 and (255, 126, 0).
    if (f >= 128)
        return rgb(static_cast<int>(511 - 2 * f), 255, 0);
    return rgb(255, static_cast<int>(2 * f), 0);
}

int Field::timeBarRight(std::int32_t timeLeft, std::int32_t timeTotal) {
    // Without a total there is nothing to divide by; the bar is empty and ends at its left edge.
    if (timeTotal <= 0)
        return 20;
    // Half the time left gives 240 + 20 = 260.
    return static_cast<int>(std::int64_t{480} * timeLeft / timeTotal + 20);
}

void Field::paintTimeBarNoFlush() {
    // A time below zero or above the total would otherwise run over the frame.
    const int xr = std::clamp(timeBarRight(m_.FTimeLeft, m_.FTimeTotal), 20, 500);
    const Rgb colour = timeBarColour(m_.FTimeLeft, m_.FTimeTotal);
    canvas_.fill(20, 10, xr, 20, colour);
    canvas_.fill(xr, 10, 500, 20, Black);
    barRight_ = xr;
    barColour_ = colour;
}

void Field::PaintTimeBar() {
    // Most clock ticks change neither the bar's length nor its colour: nothing to show then. Only
    // boxPaint and this draw on the bar, so what was drawn last is what the screen shows.
    const int xr = std::clamp(timeBarRight(m_.FTimeLeft, m_.FTimeTotal), 20, 500);
    // Both are compared because the colour can change while the rounded length stays the same.
    if (xr == barRight_ && timeBarColour(m_.FTimeLeft, m_.FTimeTotal) == barColour_)
        return;
    paintTimeBarNoFlush();
    // Only the inside of the bar is pushed; its frame is drawn by boxPaint and does not change
    // here.
    flush({20, 10, 480, 10});
}

} // namespace parzella::draw
