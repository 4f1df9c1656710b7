#include "OpenAddress.h"

#include <shellapi.h>

namespace parzella::win {

bool openAddress(HWND owner, const std::wstring& address) {
    using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const Execute execute = [] {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell ? reinterpret_cast<Execute>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")))
                     : nullptr;
    }();
    if (!execute) return false;
    const auto result =
        reinterpret_cast<INT_PTR>(execute(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace parzella::win
