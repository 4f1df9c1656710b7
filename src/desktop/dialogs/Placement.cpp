#include "Placement.h"

#include "core/control/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace parzella {

namespace {
// The window's outer size, or its inner size grown by the main window's frame while its own frame is
// still unknown.
QSize outerSize(const QWidget* window, const QWidget* mainForm) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (frame != inner || !mainForm) return frame.size();
    const QRect mainFrame = mainForm->frameGeometry();
    const QRect mainInner = mainForm->geometry();
    return {inner.width() + mainFrame.width() - mainInner.width(),
            inner.height() + mainFrame.height() - mainInner.height()};
}
} // namespace

void placeOverMainWindow(QWidget* dialog, const QWidget* mainForm) {
    if (!dialog || !mainForm) return;
    const QRect main = mainForm->frameGeometry();
    const QSize dlg = outerSize(dialog, mainForm);
    control::ScreenPoint at = control::placementOver(main.x(), main.y(), main.width(), main.height(),
                                                     mainForm->height(), dlg.width(), dlg.height());
    // The screen the main window is on, as Qt follows it; its work area leaves out the panels.
    QScreen* screen = mainForm->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        at = control::keptOnWorkArea(at, dlg.width(), dlg.height(),
                                     {work.x(), work.y(), work.width(), work.height()});
    }
    dialog->move(at.x, at.y); // move() places the outer frame
}

void centreOnScreen(QWidget* window, const QWidget* mainForm) {
    QScreen* screen = mainForm ? mainForm->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QSize outer = outerSize(window, mainForm);
    window->move(s.x() + (s.width() - outer.width()) / 2, s.y() + (s.height() - outer.height()) / 2);
}

} // namespace parzella
