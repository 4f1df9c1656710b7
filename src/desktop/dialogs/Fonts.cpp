#include "Fonts.h"

#include <QStringList>

namespace parzella {

void installFontSubstitutes() {
    static const bool installed = [] {
        // Liberation Sans (Debian's fonts-liberation2) has Arial's widths, so the pause text breaks
        // where it was laid out to break; in DejaVu Sans, the usual fallback, it runs to four lines
        // and loses its first and last. It also stands in for "MS Sans Serif" at 11 pixels: both keep
        // every text of the window and the dialogs inside its control, but the tightest one, the
        // best-scores list's clear button, keeps 16 pixels to spare in Liberation Sans and 3 in
        // DejaVu Sans.
        const QStringList liberation{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
        QFont::insertSubstitutions(QStringLiteral("Arial"), liberation);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), liberation);
        return true;
    }();
    (void)installed;
}

} // namespace parzella
