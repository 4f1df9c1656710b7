#pragma once
#include <QFont>

namespace parzella {

// The game's small user-interface font; its layouts are in pixels for this size.
inline QFont uiFont(int pixelSize = 11, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace parzella
