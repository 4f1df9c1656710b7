#!/usr/bin/env bash
# Runs a test program on a private Xvfb display with openbox, on the xcb platform.
#   run_on_xvfb.sh PROGRAM [ARGS...]
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../soak/display.sh
. "$(dirname "$0")/../soak/display.sh"
trap e2e_cleanup EXIT
soak_start_display 1024x768
QT_QPA_PLATFORM=xcb "$@"
