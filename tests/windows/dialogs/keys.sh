#!/usr/bin/env bash
# The dialogs as a player works them: each dialog shown by the driver under Wine on an X server of its
# own with a window manager, keys and clicks sent with xdotool, and what the dialog gave back checked.
#   tests/windows/dialogs/keys.sh BUILD_DIR     (builds BUILD_DIR/dialog-driver.exe first)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
bash "$here/driver.sh" "$build"
bash "$here/../wine/prefix.sh" "$build"
. "$here/../wine/env.sh" "$build"

numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$numfile" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
rm -f "$numfile"
openbox >/dev/null 2>&1 &
wm=$!
out=$(mktemp -d)
stop() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$out"
}
trap stop EXIT

failures=0
# case NAME TITLE "DRIVER ARGS" "XDOTOOL STEPS" EXPECTED-LINE
case_() {
  local name=$1 title=$2 args=$3 steps=$4 want=$5 pid active=""
  # shellcheck disable=SC2086
  "$WINELOADER" "$build/dialog-driver.exe" $args >"$out/$name" 2>/dev/null &
  pid=$!
  for _ in $(seq 1 100); do
    active=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    [ "$active" = "$title" ] && break
    sleep 0.1
  done
  if [ "$active" != "$title" ]; then
    echo "FAIL $name: the dialog \"$title\" never came up (active: \"$active\")"
    failures=$((failures + 1))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return
  fi
  sleep 0.3
  eval "$steps"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $name: still open after \"$steps\""
    failures=$((failures + 1))
    kill "$pid" 2>/dev/null || true
  elif tr -d '\r' <"$out/$name" | grep -qxF "$want"; then
    echo "ok   $name"
  else
    echo "FAIL $name: wanted \"$want\", got:"
    sed 's/^/       /' "$out/$name"
    failures=$((failures + 1))
  fi
  wait "$pid" 2>/dev/null || true
}

# Still the same dialog after a key that must do nothing there.
still() {
  sleep 0.5
  if [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" != "$1" ]; then
    echo "FAIL: \"$1\" closed by a key that must not close it"
    failures=$((failures + 1))
  fi
}
# Clicks the client point (x, y) of the active window, given in 96-DPI pixels.
# (xwininfo, not xdotool's geometry, which counts the window manager's frame in twice.)
click() {
  local info x y
  info=$(xwininfo -id "$(xdotool getactivewindow)")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  xdotool mousemove $((x + $1)) $((y + $2))
  sleep 0.2
  xdotool click 1
}

# The dialog dragged away, another program activated and the dialog again: it is back in its place.
back_in_place() {
  local d before after other
  d=$(xdotool getactivewindow)
  before=$(xwininfo -id "$d" | grep Absolute)
  xdotool windowmove "$d" 600 500
  sleep 0.5
  xmessage -geometry +700+100 "another program" >/dev/null 2>&1 &
  other=$!
  sleep 1
  xdotool windowactivate "$d"
  sleep 1
  after=$(xwininfo -id "$d" | grep Absolute)
  kill "$other" 2>/dev/null || true
  wait "$other" 2>/dev/null || true
  if [ "$before" != "$after" ]; then
    echo "FAIL: dragged to 600,500, the dialog stayed at $(echo $after)"
    failures=$((failures + 1))
  fi
}

# The rules open centred on the screen, and the next time where the player left them.
rules_stay() {
  local d before after
  d=$(xdotool getactivewindow)
  before=$(xwininfo -id "$d" | grep Absolute | tr -s ' \n' ' ')
  xdotool windowmove "$d" 40 30
  sleep 0.5
  after=$(xwininfo -id "$d" | grep Absolute | tr -s ' \n' ' ')
  xdotool key Return
  sleep 1.5
  d=$(xdotool getactivewindow)
  again=$(xwininfo -id "$d" | grep Absolute | tr -s ' \n' ' ')
  if [ "$after" != "$again" ] || [ "$before" = "$again" ]; then
    echo "FAIL: first at$before, left at$after, opened again at$again"
    failures=$((failures + 1))
  fi
  xdotool key Return
}

case_ giveup-enter Parzella "giveup de" "xdotool key Return" "result 6 tongue 1"
case_ giveup-escape Parzella "giveup de" "xdotool key Escape" "result 2 tongue 1"
case_ giveup-back-in-place Parzella "giveup de" "back_in_place; xdotool key Escape" "result 2 tongue 1"
case_ giveup-tab-enter Parzella "giveup de" "xdotool key Tab Return" "result 2 tongue 1"
case_ endgame-round Parzella "endgame en" "xdotool key Tab Tab space" "result 6 tongue 0"
case_ endgame-click-no Parzella "endgame en" "click 170 80" "result 2 tongue 0"
case_ endgame-close-box Parzella "endgame en" "xdotool key alt+F4" "result 2 tongue 0"
case_ gameover-escape-ignored Parzella "gameover de" "xdotool key Escape; still Parzella; xdotool key Return" "result -1 tongue 1"
case_ tongue-enter-english "Parzella V2.4" "tongue de" "xdotool key Return" "result -1 tongue 0"
case_ tongue-tab-german "Parzella V2.4" "tongue en" "xdotool key Tab space" "result -1 tongue 1"
case_ tongue-click-german "Parzella V2.4" "tongue en" "click 190 60" "result -1 tongue 1"
case_ tongue-close-box "Parzella V2.4" "tongue de" "xdotool key alt+F4" "result -1 tongue 1"
case_ rules-enter-in-text Parzella "rules en" "xdotool key Escape; still Parzella; xdotool key Tab; xdotool type x; xdotool key Return" "result -1 tongue 0"
case_ rules-open-where-left Parzella "rules-twice de" "rules_stay" "result -1 tongue 1"
case_ info-escape-ignored "Tamorin - Freeware-Info" "info de" "xdotool key Escape; still 'Tamorin - Freeware-Info'; xdotool key Return" "result -1 tongue 1"
case_ scores-typed-name "Parzella - Bestenliste" "scores de 0 150" "xdotool type 'Zoë'; xdotool key Return" "common/player0=150,Zoë"
case_ scores-close-box-keeps "Parzella - Highscore" "scores en 0 150" "xdotool type 'Zoë'; xdotool key alt+F4" "common/player0=150,Zoë"
case_ scores-clear "Parzella - Bestenliste" "scores de 0 150" "xdotool key Tab space Tab Return" "common/player0=0,Mr. Brain"
case_ scores-refused "Parzella - Bestenliste" "scores de 0 150 refuse" "xdotool key Return; still Parzella; xdotool key Return" "common/player1=80,Bernd, der Zweite"

echo "$failures failed"
[ "$failures" -eq 0 ]
