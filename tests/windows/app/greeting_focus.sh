#!/usr/bin/env bash
# The game started while another program has the focus: once the player answers the greeting, the
# keyboard is the game's (its window is the active one and F5 turns the piece), not the other
# program's. The other program is an X client and a second Wine program in turn, as the focus goes
# back to either when the game's window never was active before the greeting.
#   greeting_focus.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup_other EXIT

check_with() { # WHAT TITLE COMMAND...
  local what=$1 title=$2 win before
  shift 2
  "$@" >/dev/null 2>&1 </dev/null &
  OTHER_PID=$!
  win=$(e2e_wait_window "$title" 30) || fail "$what did not open"
  xdotool windowmove --sync "$win" 1200 900
  xdotool windowactivate --sync "$win"
  sleep 0.3
  [ "$(xdotool getactivewindow)" = "$win" ] || fail "$what did not take the focus"

  win_reset_store
  PARZELLA_TEST_SEED=1 win_start_and_greet
  win_geometry
  sleep 0.5
  local active
  active=$(xdotool getactivewindow)
  [ "$active" = "$MAIN" ] ||
    fail "after the greeting with $what behind it the focus went to '$(xdotool getwindowname "$active" 2>/dev/null)', not the game's window"
  # F6 without activating anything: it must reach the game. Seed 1's first piece changes at each turn.
  before=$(win_piece) || fail "the field did not come to rest"
  xdotool key F6
  got=$(win_piece_becomes "$(e2e_turn_right "$before")")
  [ "$got" = "$(e2e_turn_right "$before")" ] || fail "F6 after the greeting (with $what behind it) made $got of $before"
  kill "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  kill "$OTHER_PID" 2>/dev/null
  wait "$OTHER_PID" 2>/dev/null
  OTHER_PID=""
}

check_with "an X program" "focus-keeper" xmessage -name focus-keeper -title focus-keeper "another program"
check_with "another Wine program" "Untitled - Notepad" "$WINELOADER" notepad
echo "after the greeting the keyboard was the game's, with an X program and with a Wine program behind it"
