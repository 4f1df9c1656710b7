#!/usr/bin/env bash
# What a screen reader finds in the game: the tree of accessible objects walked over AT-SPI, on a
# private session bus, while xdotool plays as a player would. Each dialog's Tab order, the main
# window's names and roles in German and, after the language button, in English (the field with
# its level, score and target, the time bar's value, the preview's stones), the pause text in both
# languages, and the list of best scores as a table with its name field and Tab order.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?path to the source tree}
if [ -z "${PARZELLA_PRIVATE_BUS:-}" ]; then
  PARZELLA_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
WALK=(/usr/bin/python3 "$(dirname "$0")/screen_reader.py")

# The bridge is on whether or not a screen reader runs, as on a desktop where one was started.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_wait_window "Tamorin - Freeware-Info" >/dev/null || fail "no greeting"
"${WALK[@]}" greeting || fail "the greeting, walked"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "the greeting did not close"
e2e_geometry "$main"
xdotool mousemove --sync $((WX + 300)) $((WY + 380))
e2e_wait_still "$E2E_TMP/start.png" || fail "the field did not come to rest"
piece=$(e2e_read_piece "$E2E_TMP/start.png" 20 "$CELLS")
[ "$piece" != "........." ] || fail "no piece in the preview"
"${WALK[@]}" play "$piece" "$WX" "$WY" || fail "the game, walked"
echo "screen reader: ok"
