#include "StartAhead.h"

#include "desktop/dialogs/Fonts.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <system_error>

namespace parzella {

std::future<void> startWorkAhead() {
    // Qt's font database is shared between threads behind a lock; the substitutes (Fonts.h) are not,
    // so they are installed here, before the other thread reads them.
    installFontSubstitutes();
    const auto work = [] {
        // The same shared connection the bridge asks for; made here, it is there when asked.
        (void)QDBusConnection::sessionBus().isConnected();
        (void)QFontDatabase::families();
        // The score line's font, drawn in the first frame, and the banner's, from its next step.
        (void)QFontMetrics(uiFont(11, true)).height();
        (void)QFontMetrics(arialFont(13, false)).height();
    };
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        // No thread to be had: each piece is done where it is first needed, as it would be anyway.
        return {};
    }
}

} // namespace parzella
