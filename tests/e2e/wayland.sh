#!/usr/bin/env bash
# The game as a native Wayland client: a nested weston (its X11 back end, inside this test's Xvfb)
# shows it; the game has no X display to fall back to. The first screen shows 300 open tiles and the
# piece, a press on the board places it, and SIGTERM ends the game with its settings written.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
# shellcheck source=../soak/display.sh
. "$(dirname "$0")/../soak/display.sh"
# weston goes before the X server it draws on; the other way round it lingers for a minute.
WESTON_PID=""
stop_weston() {
  [ -n "$WESTON_PID" ] || return 0
  kill "$WESTON_PID" 2>/dev/null
  for i in $(seq 1 50); do kill -0 "$WESTON_PID" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$WESTON_PID" 2>/dev/null
  wait "$WESTON_PID" 2>/dev/null
}
trap 'stop_weston; e2e_cleanup' EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
command -v weston >/dev/null || fail "weston is missing (scripts/debian-packages.txt)"

soak_start_display 1024x768
# The kiosk shell shows the one window in the middle of its output, without a frame.
OUT_W=800
OUT_H=600
SOCKET=parzella-$$
weston --backend=x11-backend.so --shell=kiosk-shell.so --no-config --idle-time=0 --socket="$SOCKET" \
  --width=$OUT_W --height=$OUT_H >"$E2E_TMP/weston.log" 2>&1 &
WESTON_PID=$!
for i in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || fail "weston did not start: $(tail -5 "$E2E_TMP/weston.log")"
# weston names its window in a way xdotool's search does not see.
out=""
for i in $(seq 1 100); do
  out=$(xwininfo -root -tree | awk '/"Weston Compositor - screen0"/ {print $1; exit}')
  [ -n "$out" ] && break
  sleep 0.1
done
[ -n "$out" ] || fail "weston's window did not appear"

env -u DISPLAY WAYLAND_DISPLAY="$SOCKET" QT_QPA_PLATFORM=wayland "$PARZELLA_BIN" >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=($GAME_PID)

# The game's window in the middle of weston's output: its client area on the X screen.
e2e_geometry "$out"
OX=$WX
OY=$WY
WX=$((OX + (OUT_W - 520) / 2))
WY=$((OY + (OUT_H - 406) / 2))
BX=$WX
BY=$((WY + 31))

# An image of the board with every cell open.
convert "$CELLS" -crop 20x20+0+0 +repage -write mpr:open +delete -size 400x300 tile:mpr:open "$E2E_TMP/open.png"
board_diff() {
  convert "$1" -crop "400x300+$((BX + 20))+$((BY + 40))" +repage "$E2E_TMP/board.png"
  compare -metric AE "$E2E_TMP/board.png" "$E2E_TMP/open.png" null: 2>&1 | cut -d' ' -f1
}

# The greeting comes first; Return closes it (weston hands the X window's keys to the focused client).
shown=""
for i in $(seq 1 100); do
  e2e_shot "$E2E_TMP/start.png"
  # The time bar's green at its left end shows the main window is drawn.
  [ "$(e2e_pixel "$E2E_TMP/start.png" $((BX + 22)) $((BY + 15)))" = "1,255,0" ] && { shown=1; break; }
  sleep 0.1
done
[ -n "$shown" ] || fail "the game's window did not show in weston ($(grep -v '^ALSA' "$E2E_TMP/game.log" | tail -3))"
xdotool mousemove --sync $((OX + 5)) $((OY + 5))
opened=""
for i in $(seq 1 50); do
  # Until the greeting has gone, Return again now and then: the first may come before it has the focus.
  [ $((i % 10)) = 1 ] && { sleep 0.5; xdotool key Return; }
  e2e_shot "$E2E_TMP/first.png"
  d=$(board_diff "$E2E_TMP/first.png")
  [ "$d" = 0 ] && { opened=1; break; }
  sleep 0.2
done
[ -n "$opened" ] || fail "the first screen does not show 300 open tiles ($d pixels differ)"
piece=$(e2e_read_piece "$E2E_TMP/first.png" 20 "$CELLS")
stones=$(tr -cd X <<<"$piece" | wc -c)
[ "$stones" -ge 1 ] || fail "no piece in the preview ($piece)"
echo "first screen: 300 open tiles, piece $piece"

# A press in the middle of the board places the piece there: its stones show the level tile.
c=10
r=8
xdotool mousemove --sync $((BX + 20 * c + 10)) $((BY + 20 * r + 30)) click 1
# weston draws the pointer into its output: out of the way before looking.
xdotool mousemove --sync $((OX + 5)) $((OY + 5))
placed=""
for i in $(seq 1 50); do
  e2e_shot "$E2E_TMP/placed.png"
  [ "$(board_diff "$E2E_TMP/placed.png")" != 0 ] && { placed=1; break; }
  sleep 0.1
done
[ -n "$placed" ] || fail "the press on the board placed nothing"
sleep 0.5
e2e_shot "$E2E_TMP/placed.png"
k=0
for dx in -1 0 1; do
  for dy in -1 0 1; do
    want=0
    [ "${piece:$k:1}" = X ] && want=20
    d=$(e2e_region_diff "$E2E_TMP/placed.png" $((BX + 20 * (c + dx))) $((BY + 20 * (r + dy) + 20)) "$CELLS" $want 0 20 20)
    [ "$d" = 0 ] || fail "cell ($((c + dx)),$((r + dy))) after placing $piece differs in $d pixels"
    k=$((k + 1))
  done
done
echo "placed: $piece at ($c,$r)"

# SIGTERM ends the game the ordinary way: the settings are written.
rm -f "$SETTINGS"
kill -TERM "$GAME_PID"
for i in $(seq 1 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$GAME_PID" || fail "the game ended with an error on SIGTERM"
[ -f "$SETTINGS" ] || fail "no settings written at the end"
[ "$(e2e_ini_value sound)" = 1 ] && [ "$(e2e_ini_value back)" = 0 ] || fail "settings: $(cat "$SETTINGS")"
IFS=, read -r -a f <<<"$(e2e_ini_value MainForm)"
[ "${#f[@]}" = 7 ] && [ "${f[0]}" = 200 ] || fail "MainForm is '$(e2e_ini_value MainForm)'"
# The compositor does not tell the place: the game stores none of its own making off the screen.
[ "${f[3]}" -ge 0 ] && [ "${f[4]}" -ge 0 ] || fail "MainForm is '$(e2e_ini_value MainForm)'"
echo "wayland: ok"
