#!/usr/bin/env bash
# A dialog opens over the main window (its middle on the middle of the window's client area) and is
# kept on the work area of the main window's monitor. With the window in the middle of the screen
# the greeting stands exactly where that rule puts it; with the window stored far below, brought
# back flush with the work area's bottom, the greeting would run off the screen and stands flush
# with the bottom instead, straight over the window. Places are Windows' own (parzella-wintext.exe
# --rects), and what the player sees, the greeting's X window, is checked to lie on the screen.
#   dialog_on_screen.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT
read -r SW SH < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# Sets NAME_L NAME_T NAME_R NAME_B NAME_CW NAME_CH and the work area WORK_L WORK_T WORK_R WORK_B for
# the window with the title.
rects_of() { # NAME TITLE
  local out kind a b c d
  out=$("$WINELOADER" "$BUILD_DIR/parzella-wintext.exe" --rects "$2" </dev/null 2>/dev/null | tr -d '\r') ||
    fail "no window '$2' to measure"
  while read -r kind a b c d; do
    case $kind in
      window) printf -v "${1}_L" %s "$a"; printf -v "${1}_T" %s "$b"; printf -v "${1}_R" %s "$c"; printf -v "${1}_B" %s "$d" ;;
      client) printf -v "${1}_CW" %s "$a"; printf -v "${1}_CH" %s "$b" ;;
      work) WORK_L=$a WORK_T=$b WORK_R=$c WORK_B=$d ;;
    esac
  done <<<"$out"
  [ -n "${WORK_B:-}" ] || fail "no rectangles for '$2': $out"
}

# Starts the game and measures the main window and the greeting over it: PX PY is where the rule
# over the window alone puts the greeting; the greeting's X window lands in WX WY WW WH.
greeting() {
  win_start_game
  MAIN=$(e2e_wait_window "$MAIN_TITLE" 30) || fail "$1: the main window did not appear"
  INFO=$(e2e_wait_window "$INFO_TITLE" 30) || fail "$1: no greeting"
  sleep 0.5
  rects_of M "$MAIN_TITLE"
  rects_of G "$INFO_TITLE"
  GW=$((G_R - G_L)) GH=$((G_B - G_T))
  PX=$((M_L + (M_R - M_L - GW) / 2))
  PY=$((M_T + (M_B - M_T) - (M_CH + GH) / 2))
  e2e_geometry "$INFO"
  echo "$1: window $M_L,$M_T-$M_R,$M_B; greeting ${GW}x${GH} at $G_L,$G_T (over the window alone: $PX,$PY);" \
    "work area $WORK_L,$WORK_T-$WORK_R,$WORK_B; greeting's X window ${WW}x${WH} at $WX,$WY"
  [ "$WX" -ge 0 ] && [ "$WY" -ge 0 ] && [ $((WX + WW)) -le "$SW" ] && [ $((WY + WH)) -le "$SH" ] ||
    fail "$1: the greeting ${WW}x${WH} at $WX,$WY is not wholly on the ${SW}x${SH} screen"
  e2e_answer "$INFO_TITLE" Return
  e2e_wait_gone "$INFO_TITLE" || fail "$1: the greeting did not close"
  win_quit
}

# In the middle of the screen the greeting fits: exactly where it always stood.
win_reset_store
greeting "middle"
[ "$PY" -ge "$WORK_T" ] && [ $((PY + GH)) -le "$WORK_B" ] || fail "middle: the greeting would not fit at $PX,$PY"
[ "$G_L,$G_T" = "$PX,$PY" ] || fail "middle: the greeting at $G_L,$G_T, not $PX,$PY over the window"

# The window stored far below comes back flush with the work area's bottom; the greeting over its
# middle would reach below the screen.
win_reset_store
"$WINELOADER" reg add "$GAME_KEY" /v MainForm /t REG_SZ /d "200,0,1,100,5000,630,5437" /f >/dev/null 2>&1
greeting "bottom"
[ "$M_B" = "$WORK_B" ] || fail "bottom: the window ends at $M_B, not at the work area's bottom $WORK_B"
[ $((PY + GH)) -gt "$WORK_B" ] || fail "bottom: the greeting would have fitted at $PX,$PY: no case to test"
[ "$G_L" = "$PX" ] || fail "bottom: the greeting moved across to $G_L, not kept at $PX"
[ "$G_B" = "$WORK_B" ] || fail "bottom: the greeting ends at $G_B, not flush with the work area's bottom $WORK_B"
echo "dialog on screen: ok"
