#pragma once
#include "game/GameModel.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

namespace parzella {

// Paints the playing field into a 520 x 360 canvas with block copies from the two art sheets, and
// pushes every changed rectangle to the screen through the flush callback at once.
class FieldPainter {
public:
    static constexpr int Width = 520;
    static constexpr int Height = 360;

    // The two sheets in the painter's pixel format and a black canvas, made ready on any thread.
    struct Art {
        QImage backgrounds;
        QImage cells;
        QImage canvas;
    };
    static Art prepareArt(const QImage& backgrounds, const QImage& cells);

    FieldPainter(const GameModel& model, const QImage& backgrounds, const QImage& cells);
    // Without art until adopt() is called: nothing may be painted before then. The canvas keeps its
    // identity, so a reference to it taken before stays good.
    explicit FieldPainter(const GameModel& model);
    void adopt(Art art);

    QImage& canvas() { return canvas_; }
    const QImage& canvas() const { return canvas_; }
    void setFlush(std::function<void(const QRect&)> flush) { flush_ = std::move(flush); }

    // The whole field: background, time-bar frame, board, preview with marker, time bar.
    // The score line is the caller's (it lives in the toolbar).
    void boxPaint();
    void PaintCell(int c, int r);
    // The cell from the model into the canvas only; the caller pushes it to the screen.
    void PaintCellNoFlush(int c, int r) { paintCellNoFlush(c, r); }
    void PaintPreview();
    void PaintInsertMarker();
    void PaintTimeBar();

    // Where the source squares of a paint box square lie on the sheets.
    QPoint backgroundPiece(int i, int a) const; // square (i, a) of the paint box
    QPoint levelTile() const;
    static QPoint openTile() { return {0, 0}; }

    // One frame n (9..0) of the growing square: the centre part of side 20 - 2n of a sheet square.
    void growSquare(int x, int y, const QImage& sheet, QPoint src, int n);
    const QImage& backgroundSheet() const { return back_; }
    const QImage& cellSheet() const { return cells_; }

    void flush(const QRect& r) {
        if (flush_)
            flush_(r);
    }

    // The score line in the current language.
    static QString scoreText(std::int32_t score, std::int32_t level);

    // The colour and right end of the time bar for the model's clock.
    static QRgb timeBarColour(std::int32_t timeLeft, std::int32_t timeTotal);
    static int timeBarRight(std::int32_t timeLeft, std::int32_t timeTotal);

private:
    void blit(int x, int y, const QImage& sheet, int sx, int sy, int w, int h);
    void fillRect(int x0, int y0, int x1, int y1, QRgb colour); // x1, y1 exclusive
    void paintCellNoFlush(int c, int r);
    void paintPreviewNoFlush();
    void paintMarkerNoFlush();
    void paintTimeBarNoFlush();

    const GameModel& m_;
    QImage back_;
    QImage cells_;
    QImage canvas_;
    const QImage& backgroundBand();
    QImage band_; // the pattern repeated across the width of the field
    int bandOffset_ = -1;
    int barRight_ = -1; // the time bar as last drawn
    QRgb barColour_ = 0;
    uchar* pixels_ = nullptr;
    qsizetype stride_ = 0;
    std::function<void(const QRect&)> flush_;
};

} // namespace parzella
