#include "app/Delay.h"
#include "app/MainForm.h"
#include "core/game/Random.h"
#include "windows/dialogs/Libraries.h"
#include "windows/store/RegistryStore.h"

#include <windows.h>
// after windows.h, whose types they use
#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <cwchar>

using namespace parzella;

namespace {

// A whole number from the environment, or nothing.
bool environmentNumber(const wchar_t* name, long long& out) {
    wchar_t buffer[32];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 32);
    if (n == 0 || n >= 32) return false;
    wchar_t* end = nullptr;
    out = std::wcstoll(buffer, &end, 10);
    return end != buffer && *end == L'\0';
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The manifest asks for all of this; said again here for a copy started without it.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // The common controls and COM (the shell's open action wants a single-threaded apartment) are
    // readied after the window first shows: its first frame needs neither (MainForm.cpp).
    // The clock's timer and the effects' waits keep their lengths only under a fine timer period.
    win::FineTimerPeriod period;

    std::uint64_t seed = SeededRandom::clockSeed();
#ifdef PARZELLA_TEST_HOOKS
    // Test builds only: a fixed seed, so a test knows the first piece.
    if (long long v = 0; environmentNumber(L"PARZELLA_TEST_SEED", v) && v >= 0)
        seed = static_cast<std::uint64_t>(v);
#endif

    win::RegistryStore ini;
    int rc = 0;
    bool com = false;
    {
        win::TMainForm MainForm(instance, ini, seed);
        win::Window::guarded([&] { MainForm.create(); });
        if (!MainForm.hwnd()) return 1;
#ifdef PARZELLA_TEST_HOOKS
        // Test builds only: a first level of a few seconds, so a test sees the clock end a level.
        if (long long ticks = 0;
            environmentNumber(L"PARZELLA_TEST_FIRST_LEVEL_TICKS", ticks) && ticks > 0 && ticks < 1000000)
            MainForm.game().m.FTimeLeft = MainForm.game().m.FTimeTotal = static_cast<std::int32_t>(ticks);
#endif
        // The opening effect's pause may be shortened for timing runs.
        long long pause = 6;
        if (long long v = 0; environmentNumber(L"PARZELLA_EXPLODE_PAUSE_MS", v) && v < 1000) pause = v;
        MainForm.showAtStoredPlace(static_cast<int>(pause));

        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (MainForm.preview(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        rc = static_cast<int>(msg.wParam);
        // The settings are written as the window goes; a refused write is shown and the rest skipped.
        win::Window::guarded([&] { MainForm.FormDestroy(); });
        com = MainForm.comStarted();
    }
    if (com) win::lib::coUninitialize();
    return rc;
}
