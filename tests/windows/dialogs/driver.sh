#!/bin/sh
# Builds the dialogs' driver (DialogDriver.cpp) against a Windows build folder, for looking at each
# dialog under Wine on a display and pressing its buttons:
#   tests/windows/dialogs/driver.sh build-windows && wine build-windows/dialog-driver.exe info en 144
set -e
B=${1:-build-windows}
here=$(dirname "$0")
root=$here/../../..
rc=$(find "$B/CMakeFiles/parzella_win_rc.dir" -name "*.res" | head -1)
x86_64-w64-mingw32-g++-posix -std=c++20 -Wall -Wextra -Wpedantic -Werror -municode -DUNICODE -D_UNICODE \
    -DNOMINMAX -I"$root/src" "$here/DialogDriver.cpp" "$rc" "$B/libparzella_win.a" "$B/core/draw/libparzella_draw.a" \
    "$B/libparzella_text.a" "$B/libparzella_records.a" "$B/libparzella_control.a" "$B/libparzella_game.a" \
    -luser32 -lgdi32 -lwinmm -lcomctl32 -lshell32 -lshlwapi -lole32 -loleaut32 -luuid -lwindowscodecs \
    -ladvapi32 -limm32 -ldwmapi -luxtheme -loleacc -lshcore -static -o "$B/dialog-driver.exe"
