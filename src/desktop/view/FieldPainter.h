#pragma once
#include "core/draw/Field.h"
#include "core/game/GameModel.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

namespace parzella {

// The desktop's side of the field's drawing: the canvas and the two sheets as QImages, drawn by
// draw::Field straight into their pixels, and the changed rectangles handed on as QRects.
class FieldPainter {
public:
    static constexpr int Width = draw::Field::Width;
    static constexpr int Height = draw::Field::Height;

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
    explicit FieldPainter(const GameModel& model) : field_(model) {}
    void adopt(Art art);

    draw::Field& field() { return field_; }
    QImage& canvas() { return canvas_; }
    const QImage& canvas() const { return canvas_; }
    void setFlush(std::function<void(const QRect&)> flush);

    void boxPaint() { field_.boxPaint(); }
    void PaintCell(int c, int r) { field_.PaintCell(c, r); }
    void PaintPreview() { field_.PaintPreview(); }
    void PaintTimeBar() { field_.PaintTimeBar(); }

    QPoint levelTile() const { return {field_.levelTile().x, field_.levelTile().y}; }
    void growSquare(int x, int y, const QImage& sheet, QPoint src, int n);
    const QImage& backgroundSheet() const { return back_; }
    const QImage& cellSheet() const { return cells_; }
    void flush(const QRect& r);

    // The score line in the current language.
    static QString scoreText(std::int32_t score, std::int32_t level);

    // The colour and right end of the time bar for the model's clock.
    static QRgb timeBarColour(std::int32_t timeLeft, std::int32_t timeTotal) {
        return draw::Field::timeBarColour(timeLeft, timeTotal);
    }
    static int timeBarRight(std::int32_t timeLeft, std::int32_t timeTotal) {
        return draw::Field::timeBarRight(timeLeft, timeTotal);
    }

private:
    QImage back_;
    QImage cells_;
    QImage canvas_;
    draw::Field field_;
};

} // namespace parzella
