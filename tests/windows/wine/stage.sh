#!/usr/bin/env bash
# The Windows test stage around a command (ctest): the prefix, the run's X server with openbox (for
# tests that make windows, and the end-to-end tests, which run one at a time on it), the run's one
# wineserver; all of them gone afterwards, whatever the command's result.
# Wine's desktop process takes the screen of the display it is first started on, and every program
# of the prefix sees that screen: so there is one display for the whole run, not one per test.
#   stage.sh BUILD_DIR COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
bash "$here/prefix.sh" "$build"

xvfb="" wm=""
stop() {
  bash "$here/server.sh" stop "$build" || true
  for p in $wm $xvfb; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
}
trap stop EXIT

if command -v Xvfb >/dev/null; then
  numfile=$(mktemp)
  # Room for the window at twice its size (144 DPI) and for a dialog beside it.
  Xvfb -displayfd 3 -screen 0 "${PARZELLA_WINE_SCREEN:-1600x1200}x24" -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
  rm -f "$numfile"
  if command -v openbox >/dev/null; then
    openbox --sm-disable </dev/null >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
  fi
fi
bash "$here/server.sh" start "$build"
# Wine's own processes (services.exe, the desktop's explorer.exe, COM's rpcss.exe) start with the
# first program that needs them and inherit its output: started by a test, they would hold ctest's
# pipe open until its timeout. So programs of the stage's own, with their output away, bring them
# up (rundll32 loading user32 starts the desktop and rpcss) and keep them up until the stage ends.
(
  . "$here/env.sh" "$build"
  keep="$PARZELLA_WINE_DIR/keepalive"
  rm -f "$keep"
  mkfifo "$keep"
  setsid "$WINELOADER" cmd.exe <"$keep" >/dev/null 2>&1 &
  exec 8>"$keep"
  "$WINELOADER" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
  # The writer's end stays open in a process of its own until the server goes.
  setsid bash -c 'exec 8>"$1"; while kill -0 "$2" 2>/dev/null; do sleep 1; done' _ "$keep" "$(cat "$PARZELLA_WINE_DIR/wineserver.pid")" \
    </dev/null >/dev/null 2>&1 &
)
"$@"
