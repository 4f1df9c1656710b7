#!/usr/bin/env bash
# A click on the banner opens the homepage in the desktop's browser. The browser here is a stand-in
# xdg-open on PATH that writes down what it was asked to open.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
HOMEPAGE=${3:?the homepage the build was configured with}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT

mkdir -p "$E2E_TMP/bin"
OPENED="$E2E_TMP/opened.txt"
cat >"$E2E_TMP/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$OPENED"
STUB
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
unset BROWSER DEFAULT_BROWSER

e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
e2e_geometry "$main"

# The banner is the strip under the field (y 391 to 406 of the window).
xdotool mousemove --sync $((WX + 260)) $((WY + 398)) click 1
e2e_poll 10 test -s "$OPENED" || fail "the banner's click opened nothing"
[ "$(cat "$OPENED")" = "$HOMEPAGE" ] || fail "the banner opened '$(cat "$OPENED")', expected '$HOMEPAGE'"
echo "banner link: ok"
