// The floor of the Windows start-up figure: the least a Win32 program of the game's size costs.
// One empty window with the main window's client size (520 x 406) and frame, nothing else: no
// manifest, no resources, no controls.
//
//   floor_empty.exe
#include "FloorWindow.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    if (!bench::openGameSizedWindow(instance, bench::quitOnDestroy, L"ParzellaFloor", L"Parzella floor",
                                    show))
        return 1;
    return bench::runMessages();
}
