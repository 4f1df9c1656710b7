// What a screen reader gets from a window through Windows' own calls: the texts of a top-level
// window's controls, one line each ("class<TAB>text", in creation order, visible ones only), in
// UTF-8. The end-to-end tests read the game's dialogs with it, as Wine draws their texts itself.
//     parzella-wintext.exe "window title"
//     parzella-wintext.exe --rects "window title"
// prints instead where Windows has the window: "window LEFT TOP RIGHT BOTTOM" (its outer frame on
// the screen), "client WIDTH HEIGHT" and "work LEFT TOP RIGHT BOTTOM" (the work area of the monitor
// nearest it), for the checks of where a dialog opens.
// Exits 1 when there is no visible window of that title.
#include <windows.h>

#include <string>

namespace {

void put(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
              nullptr);
}

// A control's text as its window answers WM_GETTEXT (the same as a screen reader's name for it).
std::wstring textOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &got);
    text.resize(got);
    return text;
}

BOOL CALLBACK child(HWND hwnd, LPARAM) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    put(std::wstring(cls) + L"\t" + textOf(hwnd));
    return TRUE;
}

void putRect(const wchar_t* name, const RECT& r) {
    put(std::wstring(name) + L" " + std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
        std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool rects = argc == 3 && std::wstring(argv[1]) == L"--rects";
    if (argc != 2 && !rects) return 2;
    HWND window = FindWindowW(nullptr, argv[argc - 1]);
    if (!window || !IsWindowVisible(window)) return 1;
    if (!rects) {
        EnumChildWindows(window, child, 0);
        return 0;
    }
    RECT outer{};
    RECT client{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return 1;
    putRect(L"window", outer);
    put(L"client " + std::to_wstring(client.right) + L" " + std::to_wstring(client.bottom));
    putRect(L"work", monitor.rcWork);
    return 0;
}
