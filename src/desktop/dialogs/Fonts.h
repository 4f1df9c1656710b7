#pragma once
#include <QFont>

namespace parzella {

// The game names the fonts its layouts were drawn with, "MS Sans Serif" for the controls and "Arial"
// for the pause text. Neither exists on a free desktop, so at first use they are mapped to free fonts
// with the same widths (see Fonts.cpp); where those are missing too, Qt picks a font as usual.
void installFontSubstitutes();

// The game's small user-interface font; its layouts are in pixels for this size.
inline QFont uiFont(int pixelSize = 11, bool bold = false) {
    installFontSubstitutes();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

inline QFont arialFont(int pixelSize, bool bold) {
    installFontSubstitutes();
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace parzella
