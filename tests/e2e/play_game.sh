#!/usr/bin/env bash
# A scripted game through the real window: turn with F6 and the right button, place a piece where it
# fits, see it on the board and the next piece in the preview, give the level up with the hammer,
# answer the next-level message, see the new board; then quit with points and enter a best score.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
BACKS="$SOURCE_DIR/resources/art/backgrounds.png"

e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
e2e_geometry "$main"

# The preview read from a fresh screenshot once the field is still. Level 1 uses tile 1 (x 20 of the
# cell sheet).
preview() {
  e2e_wait_still "$E2E_TMP/pv.png" || { echo "restless"; return 1; }
  e2e_read_piece "$E2E_TMP/pv.png" 20 "$CELLS"
}
# Polls the preview for up to ten seconds until it shows the wanted piece; prints what it last saw.
preview_becomes() {
  local want=$1 got end
  end=$(($(date +%s) + 10))
  while :; do
    got=$(preview)
    [ "$got" = "$want" ] || [ "$(date +%s)" -ge "$end" ] && break
  done
  echo "$got"
}

# A symmetric piece looks the same turned or mirrored, so a key that does nothing would pass with
# it. Start new games (no points yet, so no question) until the piece changes under both commands.
piece=$(preview) || fail "the field did not come to rest"
for try in $(seq 1 30); do
  [ "$piece" != "........." ] || fail "no piece in the preview"
  turned=$(e2e_turn_right "$piece")
  [ "$turned" != "$piece" ] && [ "$(e2e_mirror_lr "$turned")" != "$turned" ] && break
  xdotool mousemove --sync $((WX + 16)) $((WY + 15)) click 1
  piece=$(preview) || fail "the field did not come to rest after New"
done
[ "$turned" != "$piece" ] && [ "$(e2e_mirror_lr "$turned")" != "$turned" ] ||
  fail "no piece that turning and mirroring both change in $try new games"

xdotool windowactivate --sync "$main" key F6
want=$(e2e_turn_right "$piece")
got=$(preview_becomes "$want")
[ "$got" = "$want" ] || fail "F6 turned $piece into $got, expected $want"

# A right click with Ctrl mirrors left to right.
xdotool mousemove --sync $((WX + 200)) $((WY + 31 + 200)) keydown ctrl click 3 keyup ctrl
want=$(e2e_mirror_lr "$got")
piece=$(preview_becomes "$want")
[ "$piece" = "$want" ] || fail "Ctrl+right click made $piece of $got, expected $want"

# Drop pieces with their middles on cells spaced apart, so each fits on the fresh board; each one
# shows on the board in the level tile and the next piece comes up. Enough stones keep the next
# level long enough for the checks below.
declare -A covered
stones=0
n=0
for spot in "10 8" "4 4" "8 4" "12 4" "16 4" "4 12" "8 12" "12 12" "16 12"; do
  read -r pc pr <<<"$spot"
  if [ $n -gt 0 ]; then
    piece=$(preview) || fail "the field did not come to rest"
    [ "$piece" != "........." ] || fail "no next piece after placing"
  fi
  if [ $n = 0 ]; then
    # A second press while the piece is still being placed is not taken as another drop: it comes
    # after the effect, finds the cells covered and is refused. Placed twice, the stones would count
    # twice in the score checked at the end.
    xdotool mousemove --sync $((WX + 20 * pc + 10)) $((WY + 31 + 20 * pr + 30)) click --repeat 2 --delay 30 1
  else
    e2e_click_field $((20 * pc + 10)) $((20 * pr + 30))
  fi
  # The board shows the piece in the level tile once the placing is over; the cells of the 3 x 3
  # square without a stone stay open.
  : >"$E2E_TMP/cells.txt"
  for k in $(seq 0 8); do
    c=$((pc + k / 3 - 1)); r=$((pr + k % 3 - 1))
    if [ "${piece:$k:1}" = X ]; then
      echo "$c $r $CELLS 20 0" >>"$E2E_TMP/cells.txt"
    else
      echo "$c $r $CELLS 0 0" >>"$E2E_TMP/cells.txt"
    fi
  done
  placed() {
    e2e_wait_still "$E2E_TMP/p3.png" || return 1
    d=$(e2e_board_diff "$E2E_TMP/p3.png" "$E2E_TMP/cells.txt")
    [ "$d" = 0 ]
  }
  d="the field did not come to rest"
  e2e_poll 10 placed || fail "piece $piece at ($pc,$pr) is not on the board as placed ($d pixels differ)"
  for k in $(seq 0 8); do
    if [ "${piece:$k:1}" = X ]; then
      stones=$((stones + 1))
      covered[$((pc + k / 3 - 1)),$((pr + k % 3 - 1))]=1
    fi
  done
  n=$((n + 1))
done

# Give the level up with the hammer; after the sweep the next-level message comes.
xdotool mousemove --sync $((WX + 471 + 17)) $((WY + 223 + 17)) click 1
e2e_answer "Parzella" Return
e2e_wait_gone "Parzella" || fail "the next-level message did not close"
e2e_wait_still "$E2E_TMP/p4.png" || fail "the field did not come to rest in level 2"
# Level 2: the covered cells are open again, every other cell is lost and shows the background.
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
d=$(e2e_board_diff "$E2E_TMP/p4.png" "$E2E_TMP/cells.txt")
[ "$d" = 0 ] || fail "the level 2 board differs from the formerly covered cells open and the rest lost in $d pixels"

# Quit with points: the give-up question, then the best scores take a name, then the farewell.
xdotool windowactivate --sync "$main" key alt+F4
e2e_answer "Parzella" Return
hs=$(e2e_wait_window "Parzella - Bestenliste") || fail "the score was not offered to the best scores"
sleep 0.3
xdotool windowactivate --sync "$hs" type --delay 20 "Tester"
xdotool key Return
e2e_answer "Tamorin - Freeware-Info" Return
for i in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
wait "$GAME_PID" || fail "the game ended with an error"
[ "$(e2e_ini_value player0)" = "$stones,Tester" ] ||
  fail "player0 is '$(e2e_ini_value player0)', expected '$stones,Tester' (a piece placed twice scores twice)"
[ "$(e2e_ini_value player)" = "Tester" ] || fail "player is '$(e2e_ini_value player)'"
[ "$(e2e_ini_value player1)" = "0,Mr. Brain" ] || fail "player1 is '$(e2e_ini_value player1)'"
echo "play game: ok ($stones stones)"
