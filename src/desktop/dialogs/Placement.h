#pragma once

class QWidget;

namespace parzella {

// Where a dialog goes over the main window: centred across it and, from top to bottom, about centred
// on its client area. All values are outer (frame) pixels on the screen except the client height. Both
// halvings truncate toward zero, and the second halves the sum, not each term.
struct PlacedAt {
    int left;
    int top;
};
PlacedAt placementOver(int mainLeft, int mainTop, int mainWidth, int mainHeight, int mainClientHeight,
                       int dlgWidth, int dlgHeight);

// Moves a dialog by that rule. Before its first showing a window's frame is not yet known to the
// desktop; the main window's frame stands in for it then, so the dialog does not jump when it appears.
void placeOverMainWindow(QWidget* dialog, const QWidget* mainForm);

// Centres a window on the screen its main window is on (or the primary screen), outer frame included.
void centreOnScreen(QWidget* window, const QWidget* mainForm);

} // namespace parzella
