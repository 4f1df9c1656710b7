#include "FieldPainter.h"

#include "RasterView.h"
#include "core/text/Texts.h"

namespace parzella {

FieldPainter::Art FieldPainter::prepareArt(const QImage& backgrounds, const QImage& cells) {
    Art art{backgrounds.convertToFormat(QImage::Format_RGB32), cells.convertToFormat(QImage::Format_RGB32),
            QImage(Width, Height, QImage::Format_RGB32)};
    art.canvas.fill(Qt::black);
    return art;
}

FieldPainter::FieldPainter(const GameModel& model, const QImage& backgrounds, const QImage& cells)
    : field_(model) {
    adopt(prepareArt(backgrounds, cells));
}

void FieldPainter::adopt(Art art) {
    back_ = std::move(art.backgrounds);
    cells_ = std::move(art.cells);
    canvas_ = std::move(art.canvas);
    // The canvas is never shared, so its pixels stay where they are.
    field_.setRasters(rasterOf(canvas_), rasterOf(std::as_const(back_)), rasterOf(std::as_const(cells_)));
}

void FieldPainter::setFlush(std::function<void(const QRect&)> flush) {
    if (!flush) {
        field_.setFlush(nullptr);
        return;
    }
    field_.setFlush([f = std::move(flush)](const draw::Rect& r) { f(toQRect(r)); });
}

void FieldPainter::flush(const QRect& r) { field_.flush(toRect(r)); }

void FieldPainter::growSquare(int x, int y, const QImage& sheet, QPoint src, int n) {
    field_.growSquare(x, y, rasterOf(sheet), {src.x(), src.y()}, n);
}

QString FieldPainter::scoreText(std::int32_t score, std::int32_t level) {
    return QString::fromStdString(text::scoreLine(score, level));
}

} // namespace parzella
