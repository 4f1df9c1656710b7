// Keeps Wine's desktop up for the whole bench run, as a Windows session always has one. Wine closes
// the desktop (its explorer.exe) a second after the last program with windows has gone; the next
// program then waits for a new one, about 100 ms, which would fall on whichever program happened to
// start after a pause. This program holds one hidden window and waits until it is ended.
//
//   desktop_keeper.exe
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"ParzellaDesktopKeeper";
    if (!RegisterClassExW(&wc)) return 1;
    // Never shown: it only makes this process one of the desktop's users.
    if (!CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr))
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
