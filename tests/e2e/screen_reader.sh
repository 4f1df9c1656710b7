#!/usr/bin/env bash
# What a screen reader finds in the game: the tree of accessible objects walked over AT-SPI, on a
# private session bus, while xdotool plays as a player would. The greeting's Tab order, the main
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
"${WALK[@]}" german "$piece" || fail "the main window in German, walked"

# English, chosen with the language button as a player does.
xdotool mousemove --sync $((WX + 447)) $((WY + 15)) click 1
e2e_answer "Parzella V2.4" Return
e2e_wait_gone "Parzella V2.4" || fail "the language dialog did not close"
"${WALK[@]}" english "$piece" || fail "the main window in English, walked"

# A point on the board, then a new game: the list of best scores offers the score a place.
xdotool key --delay 100 Right Return
sleep 0.5
xdotool key ctrl+n
e2e_answer "Parzella" Return
e2e_wait_window "Parzella - Highscore" >/dev/null || fail "no list of best scores"
sleep 0.3
"${WALK[@]}" highscore || fail "the list of best scores, walked"
xdotool key Return
e2e_wait_gone "Parzella - Highscore" || fail "the list of best scores did not close"
echo "screen reader: ok"
