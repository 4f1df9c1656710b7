#!/usr/bin/env bash
# The clock ends the level in the real window: the next-level message, level 2 with the new time
# (6 ticks per open cell plus 10), then a level with no stone placed ends the game: the game-over
# message, the score offered to the best scores, and afterwards only New does anything.
# Runs the test build of the game with a short first level.
set -uo pipefail
SOURCE_DIR=${2:?source directory}
PARZELLA_BIN=${3:?path to the game built with test hooks}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
BACKS="$SOURCE_DIR/resources/art/backgrounds.png"

export PARZELLA_TEST_FIRST_LEVEL_TICKS=300
e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
e2e_geometry "$main"

cell_is() { # shot column row sheet sx sy: the board cell shows that square of a sheet
  [ "$(e2e_region_diff "$1" $((WX + 20 * $2)) $((WY + 31 + 20 * $3 + 20)) "$4" "$5" "$6" 20 20)" = 0 ]
}

# Level 1: place pieces, spaced apart, until at least eight stones lie on the board, so level 2 lasts
# a few seconds.
declare -A covered
stones=0
for spot in "4 4" "10 4" "16 4" "4 12" "10 12" "16 12"; do
  [ $stones -ge 8 ] && break
  read -r pc pr <<<"$spot"
  e2e_wait_still "$E2E_TMP/before.png" || fail "the field did not come to rest"
  piece=$(e2e_read_piece "$E2E_TMP/before.png" 20 "$CELLS")
  e2e_click_field $((20 * pc + 10)) $((20 * pr + 30))
  : >"$E2E_TMP/cells.txt"
  for k in $(seq 0 8); do
    [ "${piece:$k:1}" = X ] && echo "$((pc + k / 3 - 1)) $((pr + k % 3 - 1)) $CELLS 20 0" >>"$E2E_TMP/cells.txt"
  done
  on_board() {
    e2e_wait_still "$E2E_TMP/placed.png" || return 1
    [ "$(e2e_board_diff "$E2E_TMP/placed.png" "$E2E_TMP/cells.txt")" = 0 ]
  }
  e2e_poll 10 on_board || fail "piece $piece was not placed at ($pc,$pr)"
  for k in $(seq 0 8); do
    if [ "${piece:$k:1}" = X ]; then
      stones=$((stones + 1))
      covered[$((pc + k / 3 - 1)),$((pr + k % 3 - 1))]=1
    fi
  done
done
e2e_shot "$E2E_TMP/placed.png"
bar=$(e2e_bar_right "$E2E_TMP/placed.png")
[ "$bar" -gt 20 ] || fail "the first level ran out while the pieces were placed"

# Nothing pressed: the clock ends level 1 and the next-level message comes.
msg=$(e2e_wait_window "Parzella" 90) || fail "no next-level message after the first level's time ran out"
xdotool windowactivate --sync "$msg" key Return
e2e_wait_gone "Parzella" || fail "the next-level message did not close"
t_level2=$(date +%s%N)

# Level 2: the new time fills the bar again. The field is read at once and checked after the level,
# so the checks' own time does not count in the level's measured length.
e2e_shot "$E2E_TMP/level2.png"
bar=$(e2e_bar_right "$E2E_TMP/level2.png")
[ "$bar" -ge 200 ] || fail "the bar is at $bar at the start of level 2, expected it filled again"
e2e_wait_still "$E2E_TMP/level2.png" 5 || fail "the field did not come to rest in level 2"

# No stone in level 2: when its time runs out the game is over. Its time is 6 ticks of 100 ms per
# open cell plus 10, and the sweep takes 1.7 s before the message, so the message cannot come much
# sooner than both (the timer may fire a little early; a busy machine only makes it later).
level2_ms=$(((6 * stones + 10) * 100))
over=$(e2e_wait_window "Parzella" 60) || fail "no game-over message after level 2"
spent_ms=$((($(date +%s%N) - t_level2) / 1000000))
[ "$spent_ms" -ge $((level2_ms * 85 / 100 + 1000)) ] ||
  fail "the game-over message came $spent_ms ms into level 2, whose time is $level2_ms ms"

# Level 2 as it was: the piece in level 2's tile (x 40 of the cell sheet), the formerly covered cells
# open, every other cell lost.
piece=$(e2e_read_piece "$E2E_TMP/level2.png" 40 "$CELLS")
[ "$piece" != "........." ] || fail "no piece in level 2's tile in the preview"
: >"$E2E_TMP/cells.txt"
for c in $(seq 1 20); do
  for r in $(seq 1 15); do
    if [ -n "${covered[$c,$r]:-}" ]; then
      echo "$c $r $CELLS 0 0" >>"$E2E_TMP/cells.txt"
    else
      echo "$c $r $BACKS $((20 * (c % 3))) $((20 * ((r + 1) % 3)))" >>"$E2E_TMP/cells.txt"
    fi
  done
done
d=$(e2e_board_diff "$E2E_TMP/level2.png" "$E2E_TMP/cells.txt")
[ "$d" = 0 ] || fail "the level 2 board differs from the formerly covered cells open and the rest lost in $d pixels"

xdotool windowactivate --sync "$over" key Return
hs=$(e2e_wait_window "Parzella - Bestenliste") || fail "the score was not offered to the best scores"
sleep 0.3
xdotool windowactivate --sync "$hs" type --delay 20 "Tester"
xdotool key Return
e2e_wait_gone "Parzella - Bestenliste" || fail "the best scores did not close"
e2e_wait_ini player0 "$stones,Tester" || fail "player0 is '$(e2e_ini_value player0)', expected '$stones,Tester'"

# Game over: turning, placing, the bomb, the hammer and pause do nothing; the field stays as it is.
e2e_wait_still "$E2E_TMP/over.png" || fail "the field did not come to rest after the game ended"
convert "$E2E_TMP/over.png" -crop "480x300+$((WX + 20))+$((WY + 31 + 40))" +repage "$E2E_TMP/over-field.png"
xdotool windowactivate --sync "$main" key F6 key F9 key F10
e2e_click_field 210 190
xdotool mousemove --sync $((WX + 436 + 16)) $((WY + 223 + 17)) click 1  # bomb
xdotool mousemove --sync $((WX + 471 + 17)) $((WY + 223 + 17)) click 1  # hammer
xdotool mousemove --sync $((WX + 32 + 12)) $((WY + 3 + 12)) click 1     # pause
sleep 1 # nothing is expected to happen; give a wrong reaction the time to show
e2e_window_shown "Parzella" && fail "a dialog came up after the game was over"
e2e_wait_still "$E2E_TMP/after.png" || fail "the field did not come to rest"
convert "$E2E_TMP/after.png" -crop "480x300+$((WX + 20))+$((WY + 31 + 40))" +repage "$E2E_TMP/after-field.png"
d=$(compare -metric AE "$E2E_TMP/over-field.png" "$E2E_TMP/after-field.png" null: 2>&1 | cut -d' ' -f1)
[ "$d" = 0 ] || fail "the field changed after the game was over ($d pixels)"

# New starts level 1 again without a question: an open board and a piece in level 1's tile.
xdotool mousemove --sync $((WX + 16)) $((WY + 15)) click 1
fresh() {
  e2e_wait_still "$E2E_TMP/new.png" || return 1
  cell_is "$E2E_TMP/new.png" 1 1 "$CELLS" 0 0 && cell_is "$E2E_TMP/new.png" 20 15 "$CELLS" 0 0 &&
    [ "$(e2e_read_piece "$E2E_TMP/new.png" 20 "$CELLS")" != "........." ]
}
e2e_poll 10 fresh || fail "New did not start a fresh game after the game was over"
e2e_window_shown "Parzella" && fail "New asked a question after the game was over"
echo "level end: ok ($stones stones, level 2 of $level2_ms ms)"
