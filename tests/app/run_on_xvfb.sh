#!/usr/bin/env bash
# Runs a test program on a private Xvfb display (no window manager), on the xcb platform.
#   run_on_xvfb.sh PROGRAM [ARGS...]
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
trap e2e_cleanup EXIT
numfile=$(mktemp "$E2E_TMP/display.XXXXXX")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" >"$E2E_TMP/xvfb.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    sleep 0.1
done
[ -s "$numfile" ] || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
QT_QPA_PLATFORM=xcb "$@"
