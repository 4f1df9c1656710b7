#pragma once

namespace parzella::control {

// A place and a rectangle on the desktop, in the screen's pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Where a dialog goes over the main window: centred across it and, from top to bottom, about centred
// on its client area. All values are outer (frame) pixels on the screen except the client height. Both
// halvings truncate toward zero, and the second halves the sum, not each term.
ScreenPoint placementOver(int mainLeft, int mainTop, int mainWidth, int mainHeight, int mainClientHeight,
                          int dlgWidth, int dlgHeight);

// Where a window of w x h (outer pixels) meant for `at` goes so that the player can reach all of it on
// the work area (the screen without its panels): where it fits there, exactly at `at`; otherwise moved
// the least distance that brings it wholly inside. A window wider or taller than the work area has its
// left or top edge on the work area's, so its title bar stays within reach.
ScreenPoint keptOnWorkArea(ScreenPoint at, int w, int h, const ScreenRect& workArea);

} // namespace parzella::control
