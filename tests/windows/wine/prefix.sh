#!/usr/bin/env bash
# Makes the test run's Wine prefix once (about 10 s, 700 MB): wineboot, then the server left to
# settle, the crash dialog off (a crashing test must fail, not wait for a click), and Debian's
# fonts-wine copied in, so "MS Sans Serif" and "Tahoma" are Wine's own and not Liberation Sans.
#   prefix.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh" "$1"
mkdir -p "$PARZELLA_WINE_DIR" "$HOME"
exec 9>"$PARZELLA_WINE_DIR/prefix.lock"
flock 9
[ -f "$PARZELLA_WINE_READY" ] && exit 0

log="$PARZELLA_WINE_DIR/prefix.log"
rm -rf "$WINEPREFIX"
# No display while making it, and no offer to fetch Mono or Gecko.
(
  unset DISPLAY WAYLAND_DISPLAY
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree,mshtml="
  "$WINELOADER" wineboot --init
  "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  "$WINESERVER" -w
) >"$log" 2>&1 || { echo "prefix.sh: making the Wine prefix failed, see $log" >&2; exit 1; }
cp -f /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
touch "$PARZELLA_WINE_READY"
