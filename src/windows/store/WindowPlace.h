#pragma once
#include <windows.h>

namespace parzella {
class IniStore;
}

namespace parzella::win {

// The main window's place, kept in the value "MainForm" of section "common".
// Before the first show: puts the window where it was, brought back onto the nearest screen when
// the monitor it was on is gone; without a usable stored place the window is centred on the
// primary screen's work area.
void restoreWindowPlace(HWND hwnd, IniStore& ini);
// At the end: writes "MainForm" from GetWindowPlacement.
void storeWindowPlace(HWND hwnd, IniStore& ini);

} // namespace parzella::win
