// A stand-in for the game's window with the same effect frames, to check the effect figures against
// a program whose frames are known, and to see which way of waiting between frames lets Wine show
// every frame. It draws into a 32-bit top-down DIB section of the field's size (520 x 360, 31 pixels
// below the client's top) and pushes each frame's changed rectangle to the window's DC (GetDC,
// BitBlt, GdiFlush) before the wait that follows it, as the game's front end does.
//
//   effect_probe.exe [sleep|timer|msgwait|peek|paced]   (or the same in PROBE_WAIT)
//
// A press on the board (20..420 x 71..371) runs the placing (10 frames over the three cells around
// the press and the preview, 10 ms apart) and then the reveal (10 frames on the preview); a press on
// the give-up button's place (471,223 34 x 35) runs the discard (10 preview frames, 10 ms apart) and
// the sweep (three phases of 10 frames on the board, 50 ms apart, with 200 ms after the first); a
// click anywhere else draws the preview anew when the button is let go, as the game's turn buttons do.
// The waits:
//   sleep    Sleep(ms) with timeBeginPeriod(1)
//   timer    a high-resolution waitable timer, WaitForSingleObject
//   msgwait  the same timer, waited for with MsgWaitForMultipleObjectsEx and no wake mask: it wakes
//            for no message, and Wine flushes the window's pending drawing before it waits
//   peek     PeekMessageW(PM_NOREMOVE) after each frame, then the timer
//   paced    as msgwait, but each wait ends its length after the last one was due (not after it
//            began), so the drawing and the timer's lateness do not add up over an effect; after a
//            pause of more than 20 ms the count starts afresh
#include "FloorWindow.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace {

constexpr int FieldTop = 31, FieldW = 520, FieldH = 360;
constexpr RECT Board{20, 40, 420, 340}; // field pixels
constexpr RECT Preview{440, 40, 500, 100};

enum class Wait { Sleep, Timer, MsgWait, Peek, Paced };
Wait waitKind = Wait::MsgWait;
HANDLE timer = nullptr;
HDC canvasDc = nullptr;
std::uint32_t* pixels = nullptr;
int shade = 0;
LARGE_INTEGER frequency, lastDue;

LONGLONG now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

void waitMs(int ms) {
    if (waitKind == Wait::Sleep) {
        Sleep(static_cast<DWORD>(ms));
        return;
    }
    if (waitKind == Wait::Peek) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    LARGE_INTEGER due;
    due.QuadPart = -10000LL * ms; // relative, in 100 ns
    if (waitKind == Wait::Paced) {
        const LONGLONG t = now(), step = frequency.QuadPart * ms / 1000;
        lastDue.QuadPart =
            t - lastDue.QuadPart > frequency.QuadPart / 50 ? t + step : lastDue.QuadPart + step;
        if (lastDue.QuadPart <= t) return;
        due.QuadPart = -((lastDue.QuadPart - t) * 10000000LL / frequency.QuadPart);
    }
    SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
    if (waitKind == Wait::MsgWait || waitKind == Wait::Paced)
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, 0, 0);
    else
        WaitForSingleObject(timer, INFINITE);
}

void fill(const RECT& r, std::uint32_t colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels[y * FieldW + x] = colour;
}

// One frame: paint the rectangle (field pixels) in a new shade and push the changed one to the screen.
void frame(HWND hwnd, const RECT& paint, const RECT& changed) {
    shade = (shade + 23) & 0xff;
    fill(paint, 0xff000000u | (static_cast<std::uint32_t>(shade) << 8) | 0x40u);
    HDC dc = GetDC(hwnd);
    BitBlt(dc, changed.left, changed.top + FieldTop, changed.right - changed.left,
           changed.bottom - changed.top, canvasDc, changed.left, changed.top, SRCCOPY);
    GdiFlush();
    ReleaseDC(hwnd, dc);
}

void place(HWND hwnd, int fx, int fy) {
    const int c = fx / 20, r = fy / 20 - 1;
    RECT target{20 * (c - 1), 20 * r, 20 * (c + 2), 20 * (r + 3)};
    RECT changed;
    UnionRect(&changed, &target, &Preview);
    for (int n = 0; n < 10; ++n) {
        fill(Preview, 0xff303030u + static_cast<std::uint32_t>(n));
        frame(hwnd, target, changed);
        waitMs(10);
    }
    for (int n = 0; n < 10; ++n) {
        frame(hwnd, Preview, Preview);
        waitMs(10);
    }
}

void sweep(HWND hwnd) {
    for (int n = 0; n < 10; ++n) {
        frame(hwnd, Preview, Preview);
        waitMs(10);
    }
    for (int phase = 0; phase < 3; ++phase) {
        for (int n = 0; n < 10; ++n) {
            frame(hwnd, Board, Board);
            waitMs(50);
        }
        if (phase == 0) waitMs(200);
    }
}

LRESULT CALLBACK probeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN: {
        const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp)) - FieldTop;
        if (x >= 471 && x < 505 && y + FieldTop >= 223 && y + FieldTop < 258)
            sweep(hwnd);
        else if (x >= Board.left + 20 && x < Board.right - 20 && y >= Board.top + 20 && y < Board.bottom - 20)
            place(hwnd, x, y);
        return 0;
    }
    case WM_LBUTTONUP: {
        const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
        const bool onBoard =
            x >= Board.left && x < Board.right && y >= Board.top + FieldTop && y < Board.bottom + FieldTop;
        const bool onGiveUp = x >= 471 && x < 505 && y >= 223 && y < 258;
        if (!onBoard && !onGiveUp) frame(hwnd, Preview, Preview);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        BitBlt(dc, 0, FieldTop, FieldW, FieldH, canvasDc, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return bench::quitOnDestroy(hwnd, msg, wp, lp);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR cmdLine, int show) {
    static wchar_t fromEnv[16];
    if ((!cmdLine || !*cmdLine) && GetEnvironmentVariableW(L"PROBE_WAIT", fromEnv, 16) > 0) cmdLine = fromEnv;
    if (cmdLine && std::wcscmp(cmdLine, L"sleep") == 0) waitKind = Wait::Sleep;
    if (cmdLine && std::wcscmp(cmdLine, L"timer") == 0) waitKind = Wait::Timer;
    if (cmdLine && std::wcscmp(cmdLine, L"peek") == 0) waitKind = Wait::Peek;
    if (cmdLine && std::wcscmp(cmdLine, L"paced") == 0) waitKind = Wait::Paced;
    QueryPerformanceFrequency(&frequency);
    timeBeginPeriod(1);
    // Windows 10 1803 and later know the high-resolution flag; elsewhere a plain timer.
    timer = CreateWaitableTimerExW(nullptr, nullptr, 0x2 /* CREATE_WAITABLE_TIMER_HIGH_RESOLUTION */,
                                   TIMER_ALL_ACCESS);
    if (!timer) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (!timer) return 1;

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = FieldW;
    bi.bmiHeader.biHeight = -FieldH; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return 1;
    pixels = static_cast<std::uint32_t*>(bits);
    fill(RECT{0, 0, FieldW, FieldH}, 0xff202020u);
    canvasDc = CreateCompatibleDC(nullptr);
    SelectObject(canvasDc, dib);

    if (!bench::openGameSizedWindow(instance, probeProc, L"ParzellaEffectProbe", L"Parzella effect probe",
                                    show))
        return 1;
    const int code = bench::runMessages();
    timeEndPeriod(1);
    return code;
}
