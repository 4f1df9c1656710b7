#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace parzella {
class IniStore;
}

namespace parzella::win {

// The main window's place, kept in the value "MainForm" of section "common": seven numbers joined
// by commas, the tag 200, the placement's flags and show state as the system reports them, and the
// left, top, right and bottom of the normal rectangle in the system's placement coordinates. Only
// the left and top are applied when the window comes back; its size is its own.
inline constexpr const char* PlaceSection = "common";
inline constexpr const char* PlaceKey = "MainForm";

// Before the first show: puts the window where it was, moved into the work area of the screen that
// shows most of it, or of the nearest screen when the monitor it was on is gone. Without a usable
// stored place the window is centred on the primary screen. The window stays hidden.
void restoreWindowPlace(HWND hwnd, IniStore& ini);
// At the end: writes "MainForm" from GetWindowPlacement, then deletes its "Color" and "Font"
// companions (the window keeps its position only).
void storeWindowPlace(HWND hwnd, IniStore& ini);

// The text "MainForm" holds for a placement.
std::string placementText(const WINDOWPLACEMENT& place);
// The stored left and top, when the text is usable: exactly seven fields (two commas in a row give
// an empty field, a trailing comma none), the first "200", fields 4 to 7 whole numbers.
std::optional<POINT> storedTopLeft(const std::string& text);
// The top left that moves a rectangle, keeping its size, into an area: right, bottom, then left, top
// (control::keptOnWorkArea, the rule that keeps the dialogs on the screen too).
POINT clampInto(const RECT& rect, const RECT& area);

} // namespace parzella::win
