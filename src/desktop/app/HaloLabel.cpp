#include "HaloLabel.h"

#include <QPainter>

namespace parzella {

void HaloLabel::setHaloColour(const QColor& c) {
    halo_ = c;
    update();
}

void HaloLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QRect box = contentsRect();
    int flags = static_cast<int>(alignment());
    if (wordWrap()) flags |= Qt::TextWordWrap;
    // The rim: the text itself, and copies of it shifted by up to the radius in every direction, so
    // the rim lies under every pixel of the text and reaches past its edges.
    p.setPen(halo_);
    for (int dy = -HaloRadius; dy <= HaloRadius; ++dy)
        for (int dx = -HaloRadius; dx <= HaloRadius; ++dx)
            if (dx * dx + dy * dy <= HaloRadius * HaloRadius + 1)
                p.drawText(box.translated(dx, dy), flags, text());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, flags, text());
}

} // namespace parzella
