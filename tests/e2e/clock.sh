#!/usr/bin/env bash
# The clock in the real window: it stands while one of the game's own dialogs has the focus (the
# language dialog, whose command leaves the stopping to the window), and runs on while the window is
# minimised or another program has the focus. Runs the test build with a first level of 60 s, so the
# bar moves 8 pixels a second.
set -uo pipefail
SOURCE_DIR=${2:?source directory}
PARZELLA_BIN=${3:?path to the game built with test hooks}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT

export PARZELLA_TEST_FIRST_LEVEL_TICKS=600
e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
e2e_geometry "$main"

bar_now() {
  e2e_shot "$E2E_TMP/bar.png"
  e2e_bar_right "$E2E_TMP/bar.png"
}
running() {
  bar=$(bar_now)
  [ "$bar" -lt 500 ]
}
e2e_poll 20 running || fail "the clock did not start"

# The language dialog up: the bar stands. Its right end stays visible beside the dialog.
xdotool mousemove --sync $((WX + 435 + 12)) $((WY + 3 + 12)) click 1
lang=$(e2e_wait_window "Parzella V2.4") || fail "the language dialog did not open"
xdotool windowactivate --sync "$lang"
sleep 0.3 # the last tick before the dialog took the focus may still be painting
before=$(bar_now)
sleep 3
after=$(bar_now)
[ "$after" = "$before" ] || fail "the clock ran while the language dialog was up: bar $before -> $after"
xdotool key Return
e2e_wait_gone "Parzella V2.4" || fail "the language dialog did not close"

# The clock runs (the language command starts it again), and keeps running while the window is
# minimised: about 24 pixels in 3 s.
e2e_poll 10 running || fail "the clock did not run after the language dialog"
xdotool windowactivate --sync "$main"
before=$(bar_now)
xdotool windowminimize --sync "$main"
sleep 3
xdotool windowactivate --sync "$main" || fail "the window did not come back"
viewable() { xwininfo -id "$main" | grep -q 'Map State: IsViewable'; }
e2e_poll 10 viewable || fail "the window is not shown again"
# Mapped again, the window is black until the game has repainted it.
bar_painted() {
  after=$(bar_now)
  [ "$after" -gt 20 ]
}
e2e_poll 10 bar_painted || fail "the field was not painted again after the window came back"
[ $((before - after)) -ge 8 ] || fail "the clock stood while the window was minimised: bar $before -> $after"

# Another program takes the focus: the clock runs on.
xmessage -geometry +0+0 "another program" &
E2E_PIDS+=($!)
other=$(e2e_wait_window "xmessage") || fail "the other program did not open"
xdotool windowactivate --sync "$other"
before=$(bar_now)
sleep 3
after=$(bar_now)
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other program lost the focus"
[ "$after" -gt 20 ] && [ $((before - after)) -ge 8 ] || fail "the clock stood while another program had the focus: bar $before -> $after"
echo "clock: ok"
