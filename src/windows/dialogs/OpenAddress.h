#pragma once
#include <windows.h>

#include <string>

namespace parzella::win {

// Opens an address (a web page, a mail address) with the shell's open action, never through a
// command line; false when it could not. The shell's library is loaded at the first call only: the
// game needs it for the links alone, and loading it at the start costs milliseconds.
bool openAddress(HWND owner, const std::wstring& address);

} // namespace parzella::win
