#!/usr/bin/env bash
# ctest's emulator for the Windows tests: runs a test exe under Wine in the build's prefix.
#   run.sh BUILD_DIR EXE [ARGS...]
# The prefix is made first if there is none; `make test-windows` (stage.sh) also starts the run's
# wineserver, without which each test waits for the last test's server to go.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
. "$here/env.sh" "$build"
[ -f "$PARZELLA_WINE_READY" ] || bash "$here/prefix.sh" "$build"
exec "$WINELOADER" "$@"
