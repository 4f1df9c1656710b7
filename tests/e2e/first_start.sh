#!/usr/bin/env bash
# The real game on a fresh desktop: it opens centred with the info dialog over it, shows the new game,
# starts the clock once the greeting is closed, quits through its questions, stores its settings and opens at the stored place next time.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
BACKS="$SOURCE_DIR/resources/art/backgrounds.png"

e2e_start_display
# The short first level of the test builds: the binary players get must not take it.
export PARZELLA_TEST_FIRST_LEVEL_TICKS=20
e2e_start_game

main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
info=$(e2e_wait_window "Tamorin - Freeware-Info") || fail "the info dialog did not greet the player"
e2e_geometry "$main"
[ "$WW" = 520 ] && [ "$WH" = 406 ] || fail "client size ${WW}x${WH}, expected 520x406"
# Centred on the 1024 x 768 screen (the frame adds a little above).
centre_x=$((WX + WW / 2))
[ $((centre_x - 512)) -le 8 ] && [ $((512 - centre_x)) -le 8 ] || fail "not centred across: client at x $WX"
centre_y=$((WY + WH / 2))
[ $((centre_y - 384)) -le 30 ] && [ $((384 - centre_y)) -le 30 ] || fail "not centred down: client at y $WY"

# While the info dialog is up the clock stands: the bar is full. The dialog covers the middle of the
# window; the left and right strips show the board's first columns, the bar's start and the preview.
e2e_shot "$E2E_TMP/start.png"
bx=$WX; by=$((WY + 31))
px=$(e2e_pixel "$E2E_TMP/start.png" $((bx + 30)) $((by + 15)))
[ "$px" = "1,255,0" ] || fail "time bar at start is $px, expected 1,255,0"
for r in 1 8 15; do
  d=$(e2e_region_diff "$E2E_TMP/start.png" $((bx + 20)) $((by + 20 * r + 20)) "$CELLS" 0 0 20 20)
  [ "$d" = 0 ] || fail "board cell (1,$r) differs from the open tile in $d pixels"
done
d=$(e2e_region_diff "$E2E_TMP/start.png" $bx $((by + 60)) "$BACKS" 0 0 20 20)
[ "$d" = 0 ] || fail "background square (0,3) differs from pattern 0 in $d pixels"
px=$(e2e_pixel "$E2E_TMP/start.png" $((bx + 470)) $((by + 60)))
[ "$px" = "255,0,0" ] || fail "insertion marker top edge is $px"
px=$(e2e_pixel "$E2E_TMP/start.png" $((bx + 478)) $((by + 70)))
[ "$px" = "255,0,0" ] || fail "insertion marker right edge is $px"

# Still full a while later: the clock waits for the greeting to close.
sleep 1.5
e2e_shot "$E2E_TMP/later.png"
px=$(e2e_pixel "$E2E_TMP/later.png" $((bx + 30)) $((by + 15)))
[ "$px" = "1,255,0" ] || fail "time bar ran while the info dialog was open: $px"
px=$(e2e_pixel "$E2E_TMP/later.png" $((bx + 499)) $((by + 15)))
[ "$px" = "1,255,0" ] || fail "time bar end ran while the info dialog was open: $px"

# Once the greeting is closed the clock runs: the bar shrinks, at the pace of the full first level
# (1850 ticks: a pixel in less than half a second), not of a short one.
xdotool windowactivate --sync "$info" key Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
bar_shrinks() {
  e2e_shot "$E2E_TMP/running.png"
  bar=$(e2e_bar_right "$E2E_TMP/running.png")
  [ "$bar" -lt 500 ]
}
e2e_poll 20 bar_shrinks || fail "the clock did not run after the greeting closed (bar at $bar)"
[ "$bar" -ge 480 ] || fail "the first level is short: the bar fell to $bar at once"

# Quit: the give-up question (Yes), the farewell, the end.
xdotool windowactivate --sync "$main" key alt+F4
q=$(e2e_wait_window "Parzella") || fail "no question on quitting"
sleep 0.3
xdotool windowactivate --sync "$q" key Return
bye=$(e2e_wait_window "Tamorin - Freeware-Info") || fail "no farewell info dialog"
sleep 0.3
xdotool windowactivate --sync "$bye" key Return
for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
wait "$GAME_PID" || fail "the game ended with an error"

[ -f "$SETTINGS" ] || fail "no settings file at $SETTINGS"
[ "$(e2e_ini_value sound)" = 1 ] || fail "sound is '$(e2e_ini_value sound)'"
[ "$(e2e_ini_value back)" = 0 ] || fail "back is '$(e2e_ini_value back)'"
left=$(e2e_ini_value left); top=$(e2e_ini_value top)
[[ "$left" =~ ^-?[0-9]+$ && "$top" =~ ^-?[0-9]+$ ]] || fail "left/top are '$left'/'$top'"
placement=$(e2e_ini_value MainForm)
IFS=, read -r -a fields <<<"$placement"
[ "${#fields[@]}" = 7 ] && [ "${fields[0]}" = 200 ] || fail "MainForm is '$placement'"

# Move the stored place and start again: the window opens there.
sed -i "s/^MainForm=.*/MainForm=\"200,0,1,100,80,${fields[5]},${fields[6]}\"/" "$SETTINGS"
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear again"
info=$(e2e_wait_window "Tamorin - Freeware-Info") || fail "no greeting on the second start"
at_stored_place() {
  e2e_geometry "$main"
  frame=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$')
  IFS=', ' read -r fl fr ft fb <<<"$frame"
  [ $((WX - ${fl:-0})) = 100 ] && [ $((WY - ${ft:-0})) = 80 ]
}
e2e_poll 10 at_stored_place || fail "second start at $WX,$WY (frame $frame), expected 100,80"
# Asked to end by the system (SIGTERM), the game ends.
kill -TERM "$GAME_PID"
for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game ignored SIGTERM"
echo "first start: ok"
