// Shows one of the game's dialogs over a stand-in main window, for looking at it and pressing its
// buttons under a display: dialog-driver KIND [en|de] [DPI] [SCORE] [refuse]
// KIND: giveup endgame gameover nextlevel tongue rules rules-twice info scores error. It prints the modal
// result (and the language, or the stored best scores) on stdout once the dialog has closed.
#include "core/game/GameModel.h"
#include "core/game/Tongue.h"
#include "core/records/IniStore.h"
#include "windows/dialogs/Dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

using namespace parzella;

namespace {
using SetContext = BOOL(WINAPI*)(HANDLE);
}

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring kind = argv[1];
    const bool english = argc > 2 && std::wstring(argv[2]) == L"en";
    const unsigned dpi = argc > 3 ? static_cast<unsigned>(std::wcstoul(argv[3], nullptr, 10)) : 0;
    const int score = argc > 4 ? static_cast<int>(std::wcstol(argv[4], nullptr, 10)) : 0;
    const bool refuse = argc > 5 && std::wstring(argv[5]) == L"refuse";

    if (auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4))); // per monitor, version 2

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = instance;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"DriverMain";
    RegisterClassExW(&wc);
    RECT r{0, 0, 520, 420};
    AdjustWindowRectEx(&r, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
    HWND main = CreateWindowExW(0, L"DriverMain", L"Parzella", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40,
                                30, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);

    Tongue = english ? 0 : 1;
    GameModel model{};
    MemoryIniStore ini;
    ini.values["common/player0"] = "120,Anna";
    ini.values["common/player1"] = "80,Bernd, der Zweite";
    ini.values["common/player"] = "Jörg";
    ini.refuseWrites = refuse;
    win::Dialogs dialogs(instance, main, model, ini);
    if (dpi) dialogs.setDpi(dpi);

    int result = -1;
    if (kind == L"giveup") result = dialogs.showGiveUp();
    if (kind == L"endgame") result = dialogs.showEndGame();
    if (kind == L"gameover") dialogs.showGameOver();
    if (kind == L"nextlevel") dialogs.showNextLevel();
    if (kind == L"tongue") dialogs.showTongue();
    if (kind == L"rules") dialogs.showRules();
    if (kind == L"rules-twice") {
        dialogs.showRules();
        dialogs.showRules();
    }
    if (kind == L"info") dialogs.showFreeware();
    if (kind == L"scores") dialogs.showHighscore(score, score > 0 ? 1 : 0);
    if (kind == L"error") dialogs.showError("Der Wert \"player0\" kann nicht geschrieben werden.");
    std::printf("result %d tongue %d\n", result, static_cast<int>(Tongue));
    for (const auto& [key, value] : ini.values)
        std::printf("%s=%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
    DestroyWindow(main);
    return 0;
}
