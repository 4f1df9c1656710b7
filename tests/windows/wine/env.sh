# The Wine environment of one build's test run: a prefix and a HOME of the run's own under the build
# folder, nothing written into the user's menus or desktop, no sound driver unless asked for.
# Source it with the build folder:  . tests/windows/wine/env.sh BUILD_DIR
#   PARZELLA_WINE_SOUND=1 before sourcing keeps Wine's ALSA and Pulse drivers.
# shellcheck shell=bash
PARZELLA_WINE_DIR="$(cd "$1" && pwd)/wine"
export PARZELLA_WINE_DIR
export WINEPREFIX="$PARZELLA_WINE_DIR/prefix"
export HOME="$PARZELLA_WINE_DIR/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export WINEARCH=win64 WINEDEBUG=-all
# Debian's wine64 itself, without the wrapper's shell; this machine runs 64-bit programs only.
export WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
if [ "${PARZELLA_WINE_SOUND:-}" = 1 ]; then
  export WINEDLLOVERRIDES='winemenubuilder.exe=d'
else
  export WINEDLLOVERRIDES='winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d'
fi
PARZELLA_WINE_READY="$WINEPREFIX/.parzella-ready"

# Whether the prefix's server listens: Wine names its folder by the prefix's device and inode, under
# /tmp/.wine-UID (or /tmp/wine-XXXXXX when run as root).
parzella_wine_listening() {
  local dev ino s
  dev=$(stat -c %D "$WINEPREFIX" 2>/dev/null) || return 1
  ino=$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
  for s in /tmp/.wine-"$(id -u)"/server-"$dev-$ino"/socket /tmp/wine-*/server-"$dev-$ino"/socket; do
    [ -S "$s" ] && return 0
  done
  return 1
}
