// A build without X11: no drawing over the screen, no frame to ask for. Qt still places top-level
// windows where the window system lets it.
#include "desktop/app/Desktop.h"
#include "desktop/app/ScreenOutlines.h"

#include <QGuiApplication>

namespace parzella::desktop {

std::unique_ptr<ScreenOutlines> openScreenOutlines() {
    return nullptr;
}

void askFrameMarginsEarly(QWidget*) {}

std::optional<QMargins> frameMarginsBeforeShow(QWidget*, int) {
    return std::nullopt;
}

bool placesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace parzella::desktop
