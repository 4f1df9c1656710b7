#!/usr/bin/env bash
# The main window is placed by its outer frame, as the window manager (openbox) draws it: a first start
# centres the frame on the screen, and a stored place off the screen brings the whole frame back
# inside, where it is also stored again at the end.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
# shellcheck source=../soak/display.sh
. "$(dirname "$0")/../soak/display.sh"
trap e2e_cleanup EXIT
SW=1024
SH=768
soak_start_display ${SW}x${SH}

# The window's frame, and openbox must have drawn one.
frame_of() {
  e2e_frame_of "$1"
  [ "$((FT + FB))" -gt 0 ] || fail "openbox drew no frame ($FL, $FR, $FT, $FB)"
}

# Starts the game, measures its frame once the greeting is up, and ends it with SIGTERM.
run_game() {
  local main i
  e2e_start_game
  main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "$1: main window did not appear"
  e2e_wait_window "Tamorin - Freeware-Info" >/dev/null || fail "$1: no greeting"
  sleep 0.5
  frame_of "$main"
  kill -TERM "$GAME_PID"
  for i in $(seq 1 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "$1: the game did not end on SIGTERM"
  wait "$GAME_PID" || fail "$1: the game ended with an error"
}

inside() {
  [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le $SW ] && [ $((FY + FH)) -le $SH ]
}

near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }

# First start: the frame centred on the screen.
rm -f "$SETTINGS"
run_game "first start"
near "$FX" $(((SW - FW) / 2)) && near "$FY" $(((SH - FH) / 2)) ||
  fail "first start: frame ${FW}x${FH} at $FX,$FY, expected $(((SW - FW) / 2)),$(((SH - FH) / 2))"
echo "first start: frame ${FW}x${FH} at $FX,$FY"

# Stored places off the screen. Each row: name, stored left and top, where the frame must then lie
# (R: flush with the right edge, B: flush with the bottom, a number: exactly there).
while read -r name left top want_x want_y; do
  mkdir -p "$(dirname "$SETTINGS")"
  printf '[common]\nMainForm="200,0,1,%s,%s,%s,%s"\n' "$left" "$top" $((left + 530)) $((top + 437)) >"$SETTINGS"
  run_game "$name"
  inside || fail "$name: frame ${FW}x${FH} at $FX,$FY sticks out of the ${SW}x${SH} screen"
  [ "$want_x" = R ] && want_x=$((SW - FW))
  [ "$want_y" = B ] && want_y=$((SH - FH))
  [ "$FX" = "$want_x" ] && [ "$FY" = "$want_y" ] || fail "$name: frame at $FX,$FY, expected $want_x,$want_y"
  IFS=, read -r -a f <<<"$(e2e_ini_value MainForm)"
  [ "${#f[@]}" = 7 ] && [ "${f[0]}" = 200 ] || fail "$name: stored '$(e2e_ini_value MainForm)'"
  [ "${f[3]}" = "$FX" ] && [ "${f[4]}" = "$FY" ] && [ "${f[5]}" = $((FX + FW)) ] && [ "${f[6]}" = $((FY + FH)) ] ||
    fail "$name: stored ${f[*]}, the frame was ${FW}x${FH} at $FX,$FY"
  echo "$name: frame at $FX,$FY, stored ${f[3]},${f[4]},${f[5]},${f[6]}"
done <<'TABLE'
far-right 5000 100 R 100
far-below 100 5000 100 B
far-right-and-below 5000 5000 R B
negative -300 -200 0 0
on-a-screen-unplugged-since 1500 -900 R 0
TABLE
echo "window frame: ok"
