#include "FontLoading.h"

#include "desktop/dialogs/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <system_error>

namespace parzella {

std::future<void> startLoadingFonts() {
    // Qt's font database is shared between threads behind a lock; the substitutes (Fonts.h) are not,
    // so they are installed here, before the other thread reads them.
    installFontSubstitutes();
    const auto load = [] {
        (void)QFontDatabase::families();
        (void)QFontMetrics(uiFont(11, true)).height();
        (void)QFontMetrics(arialFont(13, false)).height();
    };
    try {
        return std::async(std::launch::async, load);
    } catch (const std::system_error&) {
        // No thread to be had: the first text drawn loads the fonts, as it would anyway.
        return {};
    }
}

} // namespace parzella
