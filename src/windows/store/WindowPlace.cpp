#include "WindowPlace.h"

namespace parzella::win {

void restoreWindowPlace(HWND, IniStore&) {}
void storeWindowPlace(HWND, IniStore&) {}

} // namespace parzella::win
