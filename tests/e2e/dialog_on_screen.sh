#!/usr/bin/env bash
# A dialog opens over the main window (its middle on the middle of the window's client area) and is
# kept on the screen's work area: openbox keeps 40 pixels along the bottom as a panel would. With the
# window in the middle of the screen the greeting stands exactly where the rule puts it; with the
# window at the bottom the greeting would run under the panel and off the screen, and stands flush
# with the work area's bottom instead, its buttons within reach.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
SW=1024
SH=768
PANEL=40
# openbox reads its settings from XDG_CONFIG_HOME, which lib.sh made ours: its own, with a margin.
mkdir -p "$XDG_CONFIG_HOME/openbox"
sed "/<margins>/,/<\/margins>/ s|<bottom>0</bottom>|<bottom>$PANEL</bottom>|" /etc/xdg/openbox/rc.xml \
  >"$XDG_CONFIG_HOME/openbox/rc.xml"
grep -q "<bottom>$PANEL</bottom>" "$XDG_CONFIG_HOME/openbox/rc.xml" || fail "no margin in openbox's settings"
E2E_SCREEN=${SW}x${SH} e2e_start_display
area() { xprop -root _NET_WORKAREA | grep -o '[0-9, ]*$' | tr -d ' ' | cut -d, -f1-4; }
has_panel() { [ "$(area)" = "0,0,$SW,$((SH - PANEL))" ]; }
e2e_poll 5 has_panel || fail "the work area is $(area), not ${SW}x$((SH - PANEL)) under a panel"
BOTTOM=$((SH - PANEL))


# Starts the game, waits for the greeting over the main window and measures both: MX MY MW MH and
# the main client's height MC; GX GY GW GH the greeting's frame; PX PY where the rule over the window
# alone puts the greeting.
greeting() {
  local main info
  e2e_start_game
  main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "$1: the main window did not appear"
  info=$(e2e_wait_window "Tamorin - Freeware-Info") || fail "$1: no greeting"
  sleep 0.5
  e2e_frame_of "$main"
  MX=$FX; MY=$FY; MW=$FW; MH=$FH; MC=$WH
  e2e_frame_of "$info"
  GX=$FX; GY=$FY; GW=$FW; GH=$FH
  PX=$((MX + (MW - GW) / 2))
  PY=$((MY + MH - (MC + GH) / 2))
  echo "$1: window ${MW}x${MH} at $MX,$MY; greeting ${GW}x${GH} at $GX,$GY (over the window alone: $PX,$PY)"
  # The greeting's OK button works from where it stands.
  xdotool windowactivate --sync "$info" key Return
  e2e_wait_gone "Tamorin - Freeware-Info" || fail "$1: the greeting did not close"
  kill -TERM "$GAME_PID"
  e2e_poll 10 e2e_pid_gone "$GAME_PID" || fail "$1: the game did not end on SIGTERM"
  wait "$GAME_PID" || fail "$1: the game ended with an error"
}

# In the middle of the screen the greeting fits: exactly where it always stood.
rm -f "$SETTINGS"
greeting "middle"
[ "$PY" -ge 0 ] && [ $((PY + GH)) -le "$BOTTOM" ] || fail "middle: the greeting would not fit at $PX,$PY"
[ "$GX,$GY" = "$PX,$PY" ] || fail "middle: the greeting at $GX,$GY, not $PX,$PY over the window"

# The window stored far below: it comes back flush with the work area's bottom, and the greeting
# over its middle would reach below it.
mkdir -p "$(dirname "$SETTINGS")"
printf '[common]\nMainForm="200,0,1,100,5000,630,5437"\n' >"$SETTINGS"
greeting "bottom"
[ $((MY + MH)) = "$BOTTOM" ] || fail "bottom: the window's frame ends at $((MY + MH)), not at the work area's $BOTTOM"
[ $((PY + GH)) -gt "$BOTTOM" ] || fail "bottom: the greeting would have fitted at $PX,$PY: no case to test"
[ "$GX" = "$PX" ] || fail "bottom: the greeting moved across to $GX, not kept at $PX"
[ $((GY + GH)) = "$BOTTOM" ] ||
  fail "bottom: the greeting ${GW}x${GH} at $GX,$GY ends at $((GY + GH)), not flush with the work area's bottom $BOTTOM"
echo "dialog on screen: ok"
