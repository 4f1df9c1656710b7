// The floor of the Windows click figure: an empty window of the game's size that does the least a
// game can do for an input. On each click (at the button's release, as a button acts) and each key
// press it paints a square anew, in the other of two colours, straight to the window's DC as the
// game pushes a changed rectangle (GetDC, FillRect, GdiFlush), and goes back to its message loop.
//
//   floor_click.exe X,Y,W,H      the square, in client pixels (default 430,61,60,60: the preview)
#include "FloorWindow.h"

#include <windows.h>

#include <cwchar>

namespace {

RECT square{430, 61, 490, 121};
bool odd = false;

void answer(HWND hwnd) {
    odd = !odd;
    HDC dc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(odd ? RGB(0, 0, 139) : RGB(0, 100, 0));
    FillRect(dc, &square, brush);
    DeleteObject(brush);
    GdiFlush();
    ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK floorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
        answer(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(odd ? RGB(0, 0, 139) : RGB(0, 100, 0));
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return bench::quitOnDestroy(hwnd, msg, wp, lp);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR cmdLine, int show) {
    int x = 0, y = 0, w = 0, h = 0;
    if (cmdLine && std::swscanf(cmdLine, L"%d,%d,%d,%d", &x, &y, &w, &h) == 4 && w > 0 && h > 0)
        square = {x, y, x + w, y + h};
    if (!bench::openGameSizedWindow(instance, floorProc, L"ParzellaFloorClick", L"Parzella floor", show))
        return 1;
    return bench::runMessages();
}
