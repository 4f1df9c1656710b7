#!/usr/bin/env bash
# A click places the piece with its middle on the cell under the pointer, at 96 DPI and at 144 DPI,
# where the window is drawn at twice its size: a press on a cell's last device pixel takes that
# cell, a press on the next cell's first device pixel the next one (presses are floored to the cell).
#   click_place.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
restore_dpi() { win_set_dpi 96; win_cleanup; }
trap restore_dpi EXIT

# Places the preview's piece by a press at device pixel (X, Y) of the field and checks that it lies
# with its middle on cell (C, R).
place_at() { # X Y C R
  local piece
  piece=$(win_piece) || fail "the field did not come to rest"
  [ "$piece" != "........." ] || fail "no piece in the preview"
  win_press_device "$1" "$2"
  win_piece_on_board "$piece" "$3" "$4" ||
    fail "at $dpi DPI a press at device pixel ($1,$2) did not put $piece on cell ($3,$4): $BOARD_DIFF pixels differ"
}

for dpi in 96 144; do
  win_reset_store
  win_set_dpi $dpi
  PARZELLA_TEST_SEED=12345 win_start_and_greet
  win_geometry
  want=$((dpi == 144 ? 2 : 1))
  [ "$SCALE" = "$want" ] && [ "$GW" = $((520 * want)) ] && [ "$GH" = $((406 * want)) ] ||
    fail "at $dpi DPI the client is ${GW}x${GH}, expected $((520 * want))x$((406 * want))"
  if [ $dpi = 96 ]; then
    # The middle of cell (10, 8).
    place_at 210 190 10 8
  else
    # Cell (c, r) covers device pixels 40c..40c+39 across and 40(r+1)..40(r+1)+39 down the field.
    place_at $((40 * 6 + 39)) $((40 * 6 + 39)) 6 5
    place_at $((40 * 14)) $((40 * 10)) 14 9
  fi
  kill "$GAME_PID" 2>/dev/null
  e2e_poll 10 e2e_pid_gone "$GAME_PID"
done
echo "presses placed the pieces on the cells under the pointer at 96 and 144 DPI"
