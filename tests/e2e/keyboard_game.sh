#!/usr/bin/env bash
# A game played with the keyboard alone: the arrow keys move the target over the board and Enter
# drops the piece there; F6 turns, P pauses and resumes, Ctrl+Q quits with the usual questions,
# and the score goes into the best scores.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"

e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
sleep 0.5
e2e_geometry "$main"
# The pointer stays off the window all game.
xdotool mousemove --sync 5 5

keys() { xdotool windowactivate --sync "$main" key --delay 40 "$@"; sleep 0.6; }
# Top left of board cell (c, r) on the screen.
cx() { echo $((WX + 20 * $1)); }
cy() { echo $((WY + 31 + 20 * $1 + 20)); }
# Whether the middle of a board cell (inside any outline) shows the level 1 tile.
tile_inside() {
  local d
  d=$(e2e_region_diff "$1" $(($(cx "$2") + 4)) $(($(cy "$3") + 4)) "$CELLS" 24 4 12 12)
  [ "$d" = 0 ]
}

# Whether a pixel shows one of the outline's two colours (fits: 0,200,40; refused: 255,40,40).
is_outline() {
  e2e_pixel "$@" | awk -F, '{
    fit = $1 ^ 2 + ($2 - 200) ^ 2 + ($3 - 40) ^ 2 < 12
    refused = ($1 - 255) ^ 2 + ($2 - 40) ^ 2 + ($3 - 40) ^ 2 < 12
    exit !(fit || refused) }'
}

stones=0
# A board cell known to hold a stone (pieces are random: the centre of a drop may stay open).
stone_cell=
drop_and_check() {
  local c=$1 r=$2 shot=$E2E_TMP/drop$1.png piece dx dy k
  e2e_shot "$E2E_TMP/before$1.png"
  piece=$(e2e_read_piece "$E2E_TMP/before$1.png" 20 "$CELLS")
  keys Return
  e2e_shot "$shot"
  for dx in -1 0 1; do
    for dy in -1 0 1; do
      k=$((3 * (dx + 1) + (dy + 1)))
      if [ "${piece:$k:1}" = X ]; then
        stones=$((stones + 1))
        stone_cell="$((c + dx)) $((r + dy))"
        tile_inside "$shot" $((c + dx)) $((r + dy)) || fail "no stone at ($((c + dx)),$((r + dy))) after Enter on ($c,$r)"
      else
        tile_inside "$shot" $((c + dx)) $((r + dy)) && fail "a stone at ($((c + dx)),$((r + dy))) that the piece did not have"
      fi
    done
  done
  # The next piece's outline stands on the target at once.
  local ring=0
  for dx in -1 0 1; do
    for dy in -1 0 1; do
      is_outline "$shot" $(($(cx $((c + dx))) + 1)) $(($(cy $((r + dy))) + 1)) && ring=$((ring + 1))
    done
  done
  [ "$ring" -gt 0 ] || fail "no outline at the target ($c,$r) after the drop"
}

# The first arrow key shows the target at the board's centre (10, 8).
keys Right
drop_and_check 10 8
keys Left Left Left Left Left Left
drop_and_check 4 8

# F6 turns the piece in the preview.
e2e_shot "$E2E_TMP/t0.png"
before=$(e2e_read_piece "$E2E_TMP/t0.png" 20 "$CELLS")
keys F6
e2e_shot "$E2E_TMP/t1.png"
got=$(e2e_read_piece "$E2E_TMP/t1.png" 20 "$CELLS")
[ "$got" = "$(e2e_turn_right "$before")" ] || fail "F6 turned $before into $got"

keys Right Right Right Right Right Right Right Right Right Right Right Right
drop_and_check 16 8

# P pauses: the board and the outline are gone; P again brings the board back.
[ -n "$stone_cell" ] || fail "no drop placed a stone"
keys p
# shellcheck disable=SC2086 # stone_cell is two numbers
board_hidden() { e2e_shot "$E2E_TMP/paused.png" && ! tile_inside "$E2E_TMP/paused.png" $stone_cell; }
e2e_poll 10 board_hidden || fail "the board still shows while paused"
for dx in -1 0 1; do
  for dy in -1 0 1; do
    is_outline "$E2E_TMP/paused.png" $(($(cx $((16 + dx))) + 1)) $(($(cy $((8 + dy))) + 1)) &&
      fail "the outline stayed on the paused board"
  done
done
keys p
# shellcheck disable=SC2086
board_shown() { e2e_shot "$E2E_TMP/resumed.png" && tile_inside "$E2E_TMP/resumed.png" $stone_cell; }
e2e_poll 10 board_shown || fail "P did not resume the game"

# Ctrl+Q asks as the close box does; with points the best scores take a name.
xdotool windowactivate --sync "$main" key ctrl+q
e2e_answer "Parzella" Return
hs=$(e2e_wait_window "Parzella - Bestenliste") || fail "the score was not offered to the best scores"
sleep 0.3
xdotool windowactivate --sync "$hs" type --delay 20 "Keys"
xdotool key Return
e2e_answer "Tamorin - Freeware-Info" Return
for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
wait "$GAME_PID" || fail "the game ended with an error"
e2e_wait_ini player0 "$stones,Keys" || fail "player0 is '$(e2e_ini_value player0)', expected '$stones,Keys'"
echo "keyboard game: ok ($stones stones)"
