#!/usr/bin/env bash
# The clock runs ten ticks a second while the game has the focus, stands while one of the game's own
# dialogs has it (the rules, whose command switches it off; the language dialog, whose command does
# not: the window's losing the focus to it stops the clock), goes on once they close, and keeps
# running while another program has the focus (Wine's notepad). Read off the time bar of a first level of 1200 ticks: 0.4 pixels a tick,
# 12 pixels in three seconds.
#   clock_focus.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup_other EXIT

bar() { win_shot "$E2E_TMP/bar.png" && e2e_bar_right "$E2E_TMP/bar.png"; }
# The bar over three seconds: prints how many pixels it lost.
lost_in_3s() {
  local a b
  a=$(bar)
  sleep 3
  b=$(bar)
  echo $((a - b))
}
# Moves a window off the game's, to the screen's right edge.
aside() { xdotool windowmove --sync "$1" $((GX + GW + 40)) 0; }

win_reset_store
PARZELLA_TEST_FIRST_LEVEL_TICKS=1200 win_start_and_greet
win_geometry
lost=$(lost_in_3s)
[ "$lost" -ge 9 ] && [ "$lost" -le 15 ] || fail "with the game in front the bar lost $lost pixels in 3 s, expected about 12"

xdotool windowactivate --sync "$MAIN" key F1
rules=$(e2e_wait_window "Parzella") || fail "F1 showed no rules"
aside "$rules"
sleep 0.3
lost=$(lost_in_3s)
[ "$lost" = 0 ] || fail "the clock ran while the game's own rules dialog had the focus: $lost pixels"

xdotool windowactivate --sync "$rules" key Return
e2e_wait_gone "Parzella" || fail "the rules did not close"
lost=$(lost_in_3s)
[ "$lost" -ge 9 ] || fail "the clock did not go on after the rules closed: $lost pixels"

# The language button, in window pixels at 435, 3 (25 x 25).
xdotool mousemove --sync $((GX + 447 * SCALE)) $((GY + 15 * SCALE)) click 1
tongue=$(e2e_wait_window "Parzella V2.4") || fail "the language button showed no dialog"
aside "$tongue"
xdotool mousemove --sync $((GX + GW + 20)) $((GY + GH + 20))
sleep 0.3
lost=$(lost_in_3s)
[ "$lost" = 0 ] || fail "the clock ran while the language dialog had the focus: $lost pixels"
xdotool windowactivate --sync "$tongue" key alt+F4
e2e_wait_gone "Parzella V2.4" || fail "the language dialog did not close"
lost=$(lost_in_3s)
[ "$lost" -ge 9 ] || fail "the clock did not go on after the language dialog closed: $lost pixels"

"$WINELOADER" notepad >/dev/null 2>&1 </dev/null &
OTHER_PID=$!
pad=$(e2e_wait_window "Untitled - Notepad" 30) || fail "notepad did not open"
aside "$pad"
xdotool windowactivate --sync "$pad"
sleep 0.3
lost=$(lost_in_3s)
[ "$(xdotool getactivewindow)" = "$pad" ] || fail "notepad lost the focus"
[ "$lost" -ge 9 ] || fail "the clock stood while another program had the focus: $lost pixels"
echo "the clock ran in front and behind another program, and stood while the rules and the language dialog were up"
