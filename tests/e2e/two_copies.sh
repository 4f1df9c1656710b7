#!/usr/bin/env bash
# Two copies of the game on one settings folder: the second shows its list of best scores first
# (and keeps it in memory), then each places a piece and quits with a best score under its own name.
# Both names end in the list.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
export SDL_AUDIODRIVER=dummy

e2e_start_display

# The visible window of process $1 with the exact title $2, waited for up to 60 s.
window_of() {
  local pid=$1 title=$2 id end=$((SECONDS + 60))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

gone() {
  local pid=$1 title=$2 end=$((SECONDS + 30))
  while [ $SECONDS -lt $end ]; do
    xdotool search --all --onlyvisible --pid "$pid" --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

answer() {
  local id
  id=$(window_of "$1" "$2") || fail "no window '$2' of $1"
  sleep 0.3
  xdotool windowactivate --sync "$id" key "$3"
  gone "$1" "$2" || fail "'$2' of $1 did not close"
}

start_copy() {
  e2e_start_game
  window_of "$GAME_PID" "Parzella V2.4 - Freeware" >/dev/null || fail "copy $GAME_PID did not start"
  answer "$GAME_PID" "Tamorin - Freeware-Info" Return
}

place_and_quit() {
  local pid=$1 name=$2 main id
  main=$(window_of "$pid" "Parzella V2.4 - Freeware") || fail "no main window of $pid"
  xdotool windowactivate --sync "$main"
  e2e_geometry "$main"
  e2e_click_field $((20 * 10 + 10)) $((20 * 8 + 30))
  sleep 0.5
  xdotool windowactivate --sync "$main" key alt+F4
  answer "$pid" "Parzella" Return # give up the running game?
  id=$(window_of "$pid" "Parzella - Bestenliste") || fail "$name: the score was not offered"
  sleep 0.3
  xdotool windowactivate --sync "$id" type --delay 10 "$name"
  xdotool key Return
  gone "$pid" "Parzella - Bestenliste" || fail "$name: the best scores did not close"
  answer "$pid" "Tamorin - Freeware-Info" Return
  local end=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "$name: the game did not end"
    sleep 0.1
  done
  wait "$pid" || fail "$name: the game ended with an error"
}

start_copy
first=$GAME_PID
start_copy
second=$GAME_PID

# The second copy shows its list (the toolbar's best-scores button) and leaves it with OK.
main=$(window_of "$second" "Parzella V2.4 - Freeware")
xdotool windowactivate --sync "$main"
e2e_geometry "$main"
xdotool mousemove --sync $((WX + 128)) $((WY + 15)) click 1
answer "$second" "Parzella - Bestenliste" Return

place_and_quit "$first" "Alpha"
grep -q ",Alpha\$" <(for i in $(seq 0 9); do e2e_ini_value "player$i"; done) || fail "the first copy's score was not written"
place_and_quit "$second" "Beta"

list=$(for i in $(seq 0 9); do e2e_ini_value "player$i"; done)
echo "$list" | grep -q ",Alpha\$" || fail "the first copy's score was lost: $(echo "$list" | tr '\n' '|')"
echo "$list" | grep -q ",Beta\$" || fail "the second copy's score is missing: $(echo "$list" | tr '\n' '|')"
[ "$(e2e_ini_value player)" = "Beta" ] || fail "player is '$(e2e_ini_value player)'"
echo "two copies: ok ($(echo "$list" | grep -v 'Mr. Brain' | tr '\n' ' '))"
