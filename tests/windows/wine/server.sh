#!/usr/bin/env bash
# One wineserver for a whole test run. Without it each test's wine starts a server that lingers for
# seconds after the test (holding ctest's output pipe), and the next test waits for it to go.
#   server.sh start BUILD_DIR   starts it in the foreground mode, persistent, its output in a log
#   server.sh stop BUILD_DIR    ends it and every Wine process of the prefix
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh" "$2"
pidfile="$PARZELLA_WINE_DIR/wineserver.pid"
case "$1" in
start)
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
    exit 0
  fi
  # Away from the caller's pipes, in a session of its own: ctest and make must not wait for it.
  setsid "$WINESERVER" -f -p </dev/null >"$PARZELLA_WINE_DIR/wineserver.log" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 100); do
    parzella_wine_listening && exit 0
    kill -0 "$(cat "$pidfile")" 2>/dev/null || break
    sleep 0.05
  done
  echo "server.sh: the wineserver did not start, see $PARZELLA_WINE_DIR/wineserver.log" >&2
  exit 1
  ;;
stop)
  [ -f "$pidfile" ] || exit 0
  pid=$(cat "$pidfile")
  "$WINESERVER" -k 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  rm -f "$pidfile"
  ;;
*)
  echo "usage: server.sh start|stop BUILD_DIR" >&2
  exit 2
  ;;
esac
