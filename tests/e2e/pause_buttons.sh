#!/usr/bin/env bash
# Pause paints over the six game buttons on the field; they stay where they are and take no click:
# a click where one of them lies leaves the game paused. A click on the field itself resumes, and
# the buttons come back.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT

e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
sleep 0.5
e2e_geometry "$main"
xdotool mousemove --sync $((WX + 300)) $((WY + 380))
sleep 0.3
e2e_shot "$E2E_TMP/running.png"

# The buttons in window coordinates: x y w h.
BUTTONS=("436 152 33 33" "471 152 34 33" "436 187 33 34" "471 187 34 34" "436 223 33 35" "471 223 34 35")

# Pause with the toolbar button.
xdotool mousemove --sync $((WX + 44)) $((WY + 15)) click 1
sleep 0.6
e2e_shot "$E2E_TMP/paused.png"
for b in "${BUTTONS[@]}"; do
  read -r x y w h <<<"$b"
  d=$(e2e_region_diff "$E2E_TMP/paused.png" $((WX + x)) $((WY + y)) "$E2E_TMP/running.png" $((WX + x)) $((WY + y)) "$w" "$h")
  [ "$d" != 0 ] || fail "the button at $x,$y is not painted over while paused"
done
d=$(e2e_region_diff "$E2E_TMP/paused.png" $((WX + 140)) $((WY + 162)) "$E2E_TMP/running.png" $((WX + 140)) $((WY + 162)) 209 77)
[ "$d" != 0 ] || fail "no pause text"

# A click on each painted-over button changes nothing: still paused, nothing repainted.
for b in "${BUTTONS[@]}"; do
  read -r x y w h <<<"$b"
  xdotool mousemove --sync $((WX + x + w / 2)) $((WY + y + h / 2)) click 1
  sleep 0.4
done
xdotool mousemove --sync $((WX + 300)) $((WY + 380))
sleep 0.4
e2e_shot "$E2E_TMP/clicked.png"
d=$(e2e_region_diff "$E2E_TMP/clicked.png" "$WX" $((WY + 31)) "$E2E_TMP/paused.png" "$WX" $((WY + 31)) 520 360)
[ "$d" = 0 ] || fail "a click on a painted-over button changed the paused field ($d pixels differ)"

# A click on the field resumes: the board and the buttons come back as before the pause.
e2e_click_field 200 200
xdotool mousemove --sync $((WX + 300)) $((WY + 380))
sleep 0.6
e2e_shot "$E2E_TMP/resumed.png"
for b in "${BUTTONS[@]}"; do
  read -r x y w h <<<"$b"
  d=$(e2e_region_diff "$E2E_TMP/resumed.png" $((WX + x)) $((WY + y)) "$E2E_TMP/running.png" $((WX + x)) $((WY + y)) "$w" "$h")
  [ "$d" = 0 ] || fail "the button at $x,$y did not come back after resuming ($d pixels differ)"
done
d=$(e2e_region_diff "$E2E_TMP/resumed.png" "$WX" $((WY + 51)) "$E2E_TMP/running.png" "$WX" $((WY + 51)) 420 300)
[ "$d" = 0 ] || fail "the board did not come back after resuming ($d pixels differ)"
echo "pause buttons: ok"
