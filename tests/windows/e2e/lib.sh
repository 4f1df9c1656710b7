# Helpers for driving the real parzella.exe under Wine on Xvfb with openbox, as a player does.
# Source with the Windows build folder and the source folder set:
#   BUILD_DIR=... SOURCE_DIR=... . tests/windows/e2e/lib.sh
# The desktop's helpers (display, polling, screenshots, comparisons) come from tests/e2e/lib.sh; Wine
# runs in the build's prefix (tests/windows/wine/) on the stage's display (1600 x 1200, openbox),
# whose server and desktop the test stage keeps up. The tests share them and run one at a time: each
# starts from an empty key of the game's.
# shellcheck shell=bash
. "$SOURCE_DIR/tests/e2e/lib.sh"
. "$SOURCE_DIR/tests/windows/wine/env.sh" "$BUILD_DIR"
if [ ! -f "$PARZELLA_WINE_READY" ] || [ -z "${DISPLAY:-}" ] || ! e2e_wm_running; then
  echo "SKIP: run under tests/windows/wine/stage.sh (make test-windows): no prefix, display or window manager" >&2
  exit 77
fi

GAME_EXE=${GAME_EXE:-$BUILD_DIR/parzella-testhooks.exe}
MAIN_TITLE="Parzella V2.4 - Freeware"
INFO_TITLE="Tamorin - Freeware-Info"
GAME_KEY='HKCU\Software\Zerebrix\Parzella\V2\common'
CELLS="$SOURCE_DIR/resources/art/cells.png"
BACKS="$SOURCE_DIR/resources/art/backgrounds.png"

win_cleanup() {
  e2e_cleanup
  # Whatever of the game is left (a dialog's process, a stuck copy) goes; the stage's own programs stay.
  [ -n "${GAME_PID:-}" ] && kill -KILL "$GAME_PID" 2>/dev/null
  return 0
}

# Another program a test runs beside the game, its pid in OTHER_PID (empty while there is none):
# win_cleanup_other ends it and then what win_cleanup ends. Such a test sets it as its EXIT trap.
OTHER_PID=""
win_cleanup_other() {
  [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null
  win_cleanup
}

# wine's reg.exe; its piped output is in code page 437, its lines end in CR LF.
win_reg() { "$WINELOADER" reg "$@" 2>/dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r'; }

# The text of a value of the game's key (a REG_SZ as it is stored), or nothing; status 1 when absent.
win_value() {
  local out
  out=$(win_reg query "$GAME_KEY" /v "$1") || return 1
  printf '%s\n' "$out" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p" | grep -m1 . || { printf '%s\n' "$out" | grep -q "^ *$1 *REG_" ; }
}
# The type of a value of the game's key (REG_SZ, REG_DWORD...).
win_type() { win_reg query "$GAME_KEY" /v "$1" | awk -v n="$1" '$1 == n {print $2}'; }

win_reset_store() { "$WINELOADER" reg delete 'HKCU\Software\Zerebrix' /f >/dev/null 2>&1; return 0; }
# The DPI Wine reports to programs started from now on.
win_set_dpi() {
  "$WINELOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# Starts the game (GAME_EXE, or the exe given) under Wine; its pid lands in GAME_PID.
win_start_game() {
  "$WINELOADER" "${1:-$GAME_EXE}" >"$E2E_TMP/game.log" 2>&1 </dev/null &
  GAME_PID=$!
  E2E_PIDS+=($GAME_PID)
}

# Waits for the main window and the greeting, answers the greeting, and sets WX WY WW WH to the
# main window's client area (Wine's X window is the client area: openbox draws the frame).
win_start_and_greet() {
  win_start_game "$@"
  MAIN=$(e2e_wait_window "$MAIN_TITLE" 30) || fail "the main window did not appear"
  e2e_answer "$INFO_TITLE" Return
  e2e_wait_gone "$INFO_TITLE" || fail "the greeting did not close"
  e2e_geometry "$MAIN"
}

# Quits through the window's own path: Alt+F4, the give-up question when there are points (Yes), and
# the farewell; waits for the process to end.
win_quit() {
  local q
  xdotool windowactivate --sync "$MAIN" key alt+F4
  for _ in 1 2; do
    if e2e_poll 5 e2e_window_shown "$INFO_TITLE"; then
      e2e_answer "$INFO_TITLE" Return
      break
    fi
    q=$(xdotool search --onlyvisible --name '^Parzella$' 2>/dev/null | head -n 1)
    [ -n "$q" ] && { sleep 0.3; xdotool windowactivate --sync "$q" key Return; }
  done
  e2e_poll 15 e2e_pid_gone "$GAME_PID" || fail "the game did not end"
  wait "$GAME_PID" 2>/dev/null
}

# The main window's client area on the screen in device pixels: GX GY GW GH. The desktop's helpers
# then read shots of the window at layout scale (win_shot), so WX and WY are 0 for them.
win_geometry() {
  e2e_geometry "$MAIN"
  GX=$WX GY=$WY GW=$WW GH=$WH
  WX=0 WY=0
  SCALE=$((GW / 520))
}

# The window's client area at layout scale: the field is drawn in whole squares of device pixels, so
# sampling each square gives the window as at 96 DPI.
win_shot() {
  import -window root miff:- | convert miff:- -crop "${GW}x${GH}+${GX}+${GY}" +repage -sample '520x406!' "$1"
}

# Waits until the board and the preview stop changing, leaving the last shot in the file.
win_still() {
  local prev="$E2E_TMP/still-prev.miff" end d
  end=$(($(date +%s) + ${2:-15}))
  win_shot "$prev"
  while :; do
    sleep 0.1
    win_shot "$1"
    d=$(e2e_region_diff "$1" 20 71 "$prev" 20 71 480 300)
    [ "$d" = 0 ] && return 0
    [ "$(date +%s)" -lt "$end" ] || return 1
    cp "$1" "$prev"
  done
}

# The piece in the preview, nine characters column by column (tests/e2e/lib.sh), once all is still.
win_piece() {
  win_still "$E2E_TMP/piece.png" || { echo restless; return 1; }
  e2e_read_piece "$E2E_TMP/piece.png" 20 "$CELLS"
}

# Polls the preview until it shows the wanted piece, for up to ten seconds; prints what it last saw.
win_piece_becomes() {
  local want=$1 got end
  end=$(($(date +%s) + 10))
  while :; do
    got=$(win_piece)
    [ "$got" = "$want" ] || [ "$(date +%s)" -ge "$end" ] && break
  done
  echo "$got"
}

# A press at a device pixel of the field, as the pointer goes there; the pointer then leaves the
# field, so nothing under it shows in the next shots.
win_press_device() { # X Y [BUTTON]
  xdotool mousemove --sync $((GX + $1)) $((GY + 31 * SCALE + $2)) click "${3:-1}"
  xdotool mousemove --sync $((GX + GW + 20)) $((GY + 20))
}

# Whether the board shows PIECE with its middle on cell (C, R) in the level 1 tile, the open tile in
# the rest of its 3 x 3 square; polls for ten seconds. Leaves the differing count in BOARD_DIFF.
win_piece_on_board() { # PIECE C R
  local piece=$1 pc=$2 pr=$3 k
  : >"$E2E_TMP/cells.txt"
  for k in $(seq 0 8); do
    if [ "${piece:$k:1}" = X ]; then
      echo "$((pc + k / 3 - 1)) $((pr + k % 3 - 1)) $CELLS 20 0" >>"$E2E_TMP/cells.txt"
    else
      echo "$((pc + k / 3 - 1)) $((pr + k % 3 - 1)) $CELLS 0 0" >>"$E2E_TMP/cells.txt"
    fi
  done
  _placed() {
    win_still "$E2E_TMP/board.png" || return 1
    BOARD_DIFF=$(e2e_board_diff "$E2E_TMP/board.png" "$E2E_TMP/cells.txt")
    [ "$BOARD_DIFF" = 0 ]
  }
  BOARD_DIFF="restless"
  e2e_poll 10 _placed
}

# The texts of a window's visible controls, "class<TAB>text" a line (wintext.cpp).
win_texts() { "$WINELOADER" "$BUILD_DIR/parzella-wintext.exe" "$1" </dev/null 2>/dev/null | tr -d '\r'; }

# Answers the newest window with the exact title by a key, once it is there.
win_answer() { e2e_answer "$1" "$2"; }
