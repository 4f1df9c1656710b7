#pragma once

class QWidget;

namespace parzella {

// Moves a dialog over the main window by control::placementOver, kept on the work area of the main
// window's screen (control::keptOnWorkArea). Before its first showing a window's frame is not yet known
// to the desktop; the main window's frame stands in for it then, so the dialog does not jump when it
// appears.
void placeOverMainWindow(QWidget* dialog, const QWidget* mainForm);

// Centres a window on the screen its main window is on (or the primary screen), outer frame included.
void centreOnScreen(QWidget* window, const QWidget* mainForm);

} // namespace parzella
