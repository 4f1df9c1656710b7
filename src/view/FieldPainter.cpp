#include "FieldPainter.h"

#include "core/text/Texts.h"

#include <algorithm>
#include <cstring>

namespace parzella {

namespace {
constexpr int Cell = 20;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Grey = 0xff808080;
constexpr QRgb Black = 0xff000000;
constexpr QRgb Red = 0xffff0000;

const QRect PreviewRect(440, 40, 60, 60);
} // namespace

FieldPainter::Art FieldPainter::prepareArt(const QImage& backgrounds, const QImage& cells) {
    Art art{backgrounds.convertToFormat(QImage::Format_RGB32), cells.convertToFormat(QImage::Format_RGB32),
            QImage(Width, Height, QImage::Format_RGB32)};
    art.canvas.fill(Qt::black);
    return art;
}

FieldPainter::FieldPainter(const GameModel& model, const QImage& backgrounds, const QImage& cells)
    : m_(model) {
    adopt(prepareArt(backgrounds, cells));
}

FieldPainter::FieldPainter(const GameModel& model) : m_(model) {}

void FieldPainter::adopt(Art art) {
    back_ = std::move(art.backgrounds);
    cells_ = std::move(art.cells);
    canvas_ = std::move(art.canvas);
    // The canvas is never shared, so its pixels stay where they are.
    pixels_ = canvas_.bits();
    stride_ = canvas_.bytesPerLine();
}

void FieldPainter::blit(int x, int y, const QImage& sheet, int sx, int sy, int w, int h) {
    // A plain block copy; sheets and canvas are 32-bit, so a row is a memcpy.
    if (w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + w > sheet.width() || sy + h > sheet.height() || x < 0 ||
        y < 0 || x + w > Width || y + h > Height)
        return;
    const auto bytes = static_cast<std::size_t>(w) * 4;
    const qsizetype srcStride = sheet.bytesPerLine();
    const uchar* src = sheet.constBits() + sy * srcStride + static_cast<qsizetype>(sx) * 4;
    uchar* dst = pixels_ + y * stride_ + static_cast<qsizetype>(x) * 4;
    for (int row = 0; row < h; ++row, src += srcStride, dst += stride_)
        std::memcpy(dst, src, bytes);
}

void FieldPainter::fillRect(int x0, int y0, int x1, int y1, QRgb colour) {
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels_ + y * stride_);
        std::fill(line + x0, line + x1, colour);
    }
}

QPoint FieldPainter::backgroundPiece(int i, int a) const {
    return {m_.FBackOffset + Cell * (i % 3), Cell * (a % 3)};
}

const QImage& FieldPainter::backgroundBand() {
    if (bandOffset_ != m_.FBackOffset || band_.isNull()) {
        band_ = QImage(Width, 60, QImage::Format_RGB32);
        for (int x = 0; x < Width; x += 60)
            for (int y = 0; y < 60; ++y)
                std::memcpy(band_.scanLine(y) + x * 4, back_.constScanLine(y) + m_.FBackOffset * 4,
                            static_cast<std::size_t>(std::min(60, Width - x)) * 4);
        bandOffset_ = m_.FBackOffset;
    }
    return band_;
}

QPoint FieldPainter::levelTile() const { return {Cell + Cell * ((m_.FLevel - 1) % 14), 0}; }

void FieldPainter::growSquare(int x, int y, const QImage& sheet, QPoint src, int n) {
    const int side = Cell - 2 * n;
    blit(x + n, y + n, sheet, src.x() + n, src.y() + n, side, side);
}

void FieldPainter::boxPaint() {
    // Every square shows its own piece of the pattern, so the background is the 60 x 60 pattern
    // repeated from the top left corner: copy it a whole row at a time.
    const QImage& band = backgroundBand();
    const auto rowBytes = static_cast<std::size_t>(Width) * 4;
    for (int y = 0; y < Height; ++y)
        std::memcpy(pixels_ + y * stride_, band.constScanLine(y % 60), rowBytes);
    // The sunken frame of the time bar: white along the bottom and right, grey along the top and left.
    fillRect(20, 20, 500, 21, White);
    fillRect(500, 11, 501, 21, White);
    fillRect(19, 10, 20, 21, Grey);
    fillRect(19, 9, 500, 10, Grey);
    for (int c = 1; c <= BoardColumns; ++c)
        for (int r = 1; r <= BoardRows; ++r)
            paintCellNoFlush(c, r);
    paintPreviewNoFlush();
    paintTimeBarNoFlush();
    flush(QRect(0, 0, Width, Height));
}

void FieldPainter::paintCellNoFlush(int c, int r) {
    const int x = Cell * c;
    const int y = Cell * r + Cell;
    const std::uint8_t code = m_.FBoard.at(c, r);
    QPoint src;
    const QImage* sheet = &cells_;
    if (m_.FState == gsPaused || code == cellRemoved) {
        src = backgroundPiece(c, r + 1);
        sheet = &back_;
    } else if (code == cellFree) {
        src = openTile();
    } else {
        src = levelTile();
    }
    blit(x, y, *sheet, src.x(), src.y(), Cell, Cell);
}

void FieldPainter::PaintCell(int c, int r) {
    paintCellNoFlush(c, r);
    flush(QRect(Cell * c, Cell * r + Cell, Cell, Cell));
}

void FieldPainter::paintPreviewNoFlush() {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = 460 + Cell * dx;
            const int y = 60 + Cell * dy;
            if (m_.FPiece[static_cast<std::size_t>(pieceByte(dx, dy))] != 0) {
                const QPoint t = levelTile();
                blit(x, y, cells_, t.x(), t.y(), Cell, Cell);
            } else {
                const QPoint b = backgroundPiece(23 + dx, 3 + dy);
                blit(x, y, back_, b.x(), b.y(), Cell, Cell);
            }
        }
    paintMarkerNoFlush();
}

void FieldPainter::PaintPreview() {
    paintPreviewNoFlush();
    flush(PreviewRect);
}

void FieldPainter::paintMarkerNoFlush() {
    if (stoneCount(m_.FPiece) == 0)
        return;
    fillRect(460, 60, 479, 61, Red);
    fillRect(460, 78, 479, 79, Red);
    fillRect(460, 60, 461, 79, Red);
    fillRect(478, 60, 479, 79, Red);
}

void FieldPainter::PaintInsertMarker() {
    paintMarkerNoFlush();
    flush(QRect(460, 60, 19, 19));
}

QRgb FieldPainter::timeBarColour(std::int32_t timeLeft, std::int32_t timeTotal) {
    if (timeTotal <= 0)
        return qRgb(255, 0, 0);
    const std::int64_t f = std::int64_t{timeLeft} * 255 / timeTotal;
    if (f >= 128)
        return qRgb(static_cast<int>(511 - 2 * f), 255, 0);
    return qRgb(255, static_cast<int>(2 * f), 0);
}

int FieldPainter::timeBarRight(std::int32_t timeLeft, std::int32_t timeTotal) {
    if (timeTotal <= 0)
        return 20;
    return static_cast<int>(std::int64_t{480} * timeLeft / timeTotal + 20);
}

void FieldPainter::paintTimeBarNoFlush() {
    const int xr = std::clamp(timeBarRight(m_.FTimeLeft, m_.FTimeTotal), 20, 500);
    const QRgb colour = timeBarColour(m_.FTimeLeft, m_.FTimeTotal);
    fillRect(20, 10, xr, 20, colour);
    fillRect(xr, 10, 500, 20, Black);
    barRight_ = xr;
    barColour_ = colour;
}

void FieldPainter::PaintTimeBar() {
    // Most clock ticks change neither the bar's length nor its colour: nothing to show then. Only
    // boxPaint and this draw on the bar, so what was drawn last is what the screen shows.
    const int xr = std::clamp(timeBarRight(m_.FTimeLeft, m_.FTimeTotal), 20, 500);
    if (xr == barRight_ && timeBarColour(m_.FTimeLeft, m_.FTimeTotal) == barColour_)
        return;
    paintTimeBarNoFlush();
    flush(QRect(20, 10, 480, 10));
}

QString FieldPainter::scoreText(std::int32_t score, std::int32_t level) {
    return QString::fromStdString(text::scoreLine(score, level));
}

} // namespace parzella
