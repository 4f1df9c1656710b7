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
# With many tests starting at once, Wine now and then fails to start a program at all: it ends at
# once, having written nothing. Such a start is tried once more. A program that ran and failed has
# written something (a test's name, at the least) and is not run again.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for try in 1 2; do
  status=0
  "$WINELOADER" "$@" >"$out" 2>&1 || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ]; then break; fi
  [ "$try" -eq 2 ] || echo "run.sh: $1 ended with status $status before writing anything; starting it again" >&2
done
cat "$out"
exit "$status"
