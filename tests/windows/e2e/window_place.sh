#!/usr/bin/env bash
# The window's place is kept: moved by the player, it comes back at the very same place in the next
# run through the value "MainForm" alone (the older "left" and "top" removed); a place on a monitor
# that is gone (far off the screen) comes back onto the screen. Wine with openbox also keeps a window
# on the screen by itself, so that last check holds the result a player sees, not the game's own
# clamping (tests/windows/store/WindowPlaceTest.cpp checks that).
#   window_place.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
# The exe players get.
GAME_EXE=$BUILD_DIR/parzella.exe
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

win_reset_store
win_start_and_greet
win_geometry
start="$GX,$GY"
# Moved as a window manager moves it: the client lands where the frame lets it.
xdotool windowmove --sync "$MAIN" 90 140
sleep 0.5
win_geometry
moved="$GX,$GY"
[ "$moved" != "$start" ] || fail "the window did not move from $start"
win_quit
place=$(win_value MainForm)
[[ "$place" =~ ^200,[0-9]+,[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+$ ]] || fail "MainForm is '$place'"
"$WINELOADER" reg delete "$GAME_KEY" /v left /f >/dev/null 2>&1
"$WINELOADER" reg delete "$GAME_KEY" /v top /f >/dev/null 2>&1

win_start_and_greet
win_geometry
[ "$GX,$GY" = "$moved" ] || fail "the window came back at $GX,$GY, not at $moved where it was left (MainForm $place)"
win_quit

# The same place 3000 pixels right of and below the screen, as a gone monitor leaves it.
IFS=, read -r tag flags show left top right bottom <<<"$place"
far="$tag,$flags,$show,$((left + 3000)),$((top + 3000)),$((right + 3000)),$((bottom + 3000))"
"$WINELOADER" reg add "$GAME_KEY" /v MainForm /t REG_SZ /d "$far" /f >/dev/null 2>&1
"$WINELOADER" reg add "$GAME_KEY" /v left /t REG_SZ /d $((left + 3000)) /f >/dev/null 2>&1
"$WINELOADER" reg add "$GAME_KEY" /v top /t REG_SZ /d $((top + 3000)) /f >/dev/null 2>&1
win_start_and_greet
win_geometry
[ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] && [ $((GX + GW)) -le "$SW" ] && [ $((GY + GH)) -le "$SH" ] ||
  fail "a place off the screen ($far) left the window at $GX,$GY (${GW}x${GH}) on a ${SW}x${SH} screen"
echo "the window came back at $moved; from $far it came onto the screen at $GX,$GY"
