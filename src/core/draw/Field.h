#pragma once
#include "core/draw/Raster.h"
#include "core/game/GameModel.h"

#include <functional>

namespace parzella::draw {

// Paints the playing field into a 520 x 360 canvas with block copies from the two art sheets, and
// hands every changed rectangle to the front end at once, to be pushed to the screen.
// The canvas and the sheets are views of pixels the front end owns, all in one pixel order.
class Field {
public:
    static constexpr int Width = 520;
    static constexpr int Height = 360;
    static constexpr int Cell = 20;
    static constexpr Rect PreviewRect{440, 40, 60, 60};
    static constexpr Rect BoardRect{20, 40, 400, 300};

    // Nothing may be painted before the rasters are set.
    explicit Field(const GameModel& model) : m_(model) {}
    Field(const GameModel& model, Raster canvas, Raster backgrounds, Raster cells);
    // The canvas must be 520 x 360, the backgrounds sheet 720 x 60 and the cells sheet 320 x 20 at
    // least, all in the canvas's pixel order; otherwise std::invalid_argument.
    void setRasters(Raster canvas, Raster backgrounds, Raster cells);

    const Raster& canvas() const { return canvas_; }
    const Raster& backgrounds() const { return back_; }
    const Raster& cells() const { return cells_; }
    void setFlush(std::function<void(const Rect&)> flush) { flush_ = std::move(flush); }
    void flush(const Rect& r) {
        if (flush_)
            flush_(r);
    }

    // The whole field: background, time-bar frame, board, preview with marker, time bar.
    void boxPaint();
    void PaintCell(int c, int r);
    // The cell from the model into the canvas only; the caller pushes it to the screen.
    void PaintCellNoFlush(int c, int r);
    void PaintPreview();
    void PaintInsertMarker();
    // Pushes the bar only when its length or colour changed since it was last drawn.
    void PaintTimeBar();

    // Where the source squares of a paint box square lie on the sheets.
    Point backgroundPiece(int i, int a) const; // square (i, a) of the paint box
    Point levelTile() const;
    static constexpr Point openTile() { return {0, 0}; }

    // One frame n (9..0) of the growing square: the centre part of side 20 - 2n of a sheet square.
    void growSquare(int x, int y, const Raster& sheet, Point src, int n);

    // The colour and right end of the time bar for the model's clock.
    static Rgb timeBarColour(std::int32_t timeLeft, std::int32_t timeTotal);
    static int timeBarRight(std::int32_t timeLeft, std::int32_t timeTotal);

private:
    void blit(int x, int y, const Raster& sheet, int sx, int sy, int w, int h);
    void paintPreviewNoFlush();
    void paintMarkerNoFlush();
    void paintTimeBarNoFlush();
    const Raster& backgroundBand();

    const GameModel& m_;
    Raster canvas_;
    Raster back_;
    Raster cells_;
    Image band_; // the pattern repeated across the width of the field
    int bandOffset_ = -1;
    int barRight_ = -1; // the time bar as last drawn
    Rgb barColour_ = 0;
    Raster bandView_;
    std::function<void(const Rect&)> flush_;
};

} // namespace parzella::draw
