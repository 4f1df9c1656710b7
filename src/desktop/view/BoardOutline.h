#pragma once
#include "core/draw/Outline.h"
#include "core/game/GameModel.h"
#include "desktop/view/FieldPainter.h"
#include "desktop/view/RasterView.h"

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <vector>

namespace parzella {

// The keyboard target's outline over the board (draw::Outline) on the desktop's canvas.
class BoardOutline {
public:
    static constexpr QRgb FitColour = draw::Outline::FitColour;
    static constexpr QRgb RefuseColour = draw::Outline::RefuseColour;
    static constexpr QRgb EdgeColour = draw::Outline::EdgeColour;
    static constexpr QRgb InnerColour = draw::Outline::InnerColour;

    explicit BoardOutline(FieldPainter& painter) : outline_(painter.field()) {}

    // The piece with its centre on board cell (c, r); stones off the board are left out.
    void show(const TPiece& piece, int c, int r, bool fits) { outline_.show(piece, c, r, fits); }
    void hide() { outline_.hide(); }
    bool visible() const { return outline_.visible(); }
    // The board cells it lies on now.
    std::vector<QPoint> cells() const {
        std::vector<QPoint> out;
        for (const draw::Point& p : outline_.cells())
            out.emplace_back(p.x, p.y);
        return out;
    }
    void drawnOver(const QRect& r) { outline_.drawnOver(toRect(r)); }

private:
    draw::Outline outline_;
};

} // namespace parzella
