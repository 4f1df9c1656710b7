# Helpers for driving the real game under Xvfb with a small window manager.
# Source this file; call e2e_start_display first and e2e_cleanup at the end (trap).

E2E_TMP=$(mktemp -d /tmp/parzella-e2e.XXXXXX)
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
SETTINGS="$XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf"
# The game's cues go to SDL's silent driver, never to the host's speakers; a test that listens sets
# its own driver after sourcing this file.
export SDL_AUDIODRIVER=dummy
E2E_PIDS=()

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$E2E_TMP/failure.png" 2>/dev/null && echo "screenshot: $E2E_TMP/failure.png" >&2
  fi
  exit 1
}

e2e_pid_gone() { ! kill -0 "$1" 2>/dev/null; }

e2e_cleanup() {
  local p
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  # The game ends through its own quit path on SIGTERM; one that is stuck must not hang the test.
  for p in "${E2E_PIDS[@]}"; do
    e2e_poll 10 e2e_pid_gone "$p" || kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_TMP"
}

# Starts Xvfb with openbox as window manager on a display number the server picks itself
# (-displayfd), so runs started at the same moment never share a display. Returns once openbox
# manages the screen. A server that goes away while starting (seen on a crowded machine) is replaced.
# The screen is 1024 x 768 unless E2E_SCREEN gives another size (WIDTHxHEIGHT).
e2e_start_display() {
  local attempt
  for attempt in 1 2 3; do
    e2e_try_display && return 0
    echo "display attempt $attempt failed: $(tail -n 2 "$E2E_TMP/openbox.log" "$E2E_TMP/xvfb.log" 2>/dev/null)" >&2
  done
  fail "no display with openbox after $attempt attempts"
}

e2e_try_display() {
  local numfile i xvfb wm
  numfile=$(mktemp "$E2E_TMP/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x24" -nolisten tcp 3>"$numfile" >"$E2E_TMP/xvfb.log" 2>&1 &
  xvfb=$!
  E2E_PIDS+=($xvfb)
  for i in $(seq 1 150); do
    [ -s "$numfile" ] && break
    sleep 0.1
  done
  DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
  export DISPLAY
  # The number is only ours while our server lives.
  if [ -s "$numfile" ] && kill -0 "$xvfb" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    wm=$!
    E2E_PIDS+=($wm)
    e2e_poll 10 e2e_wm_running && return 0
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  return 1
}

# True once a window manager has announced itself on the root window.
e2e_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Runs a command every 0.1 s until it succeeds or the given seconds have passed.
#   e2e_poll SECONDS COMMAND [ARGS...]
e2e_poll() {
  local limit=$1 end
  shift
  end=$(($(date +%s%N) + limit * 1000000000))
  while :; do
    "$@" && return 0
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Starts the game; its pid lands in GAME_PID.
e2e_start_game() {
  "$PARZELLA_BIN" >"$E2E_TMP/game.log" 2>&1 &
  GAME_PID=$!
  E2E_PIDS+=($GAME_PID)
}

# Waits for a window with the exact title, 15 seconds or as many as given; prints its id.
e2e_wait_window() {
  local title=$1 limit=${2:-15} id end
  end=$(($(date +%s%N) + limit * 1000000000))
  while :; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Whether a window with the exact title is on the screen now.
e2e_window_shown() {
  xdotool search --onlyvisible --name "^${1}\$" >/dev/null 2>&1
}

# Waits up to 10 seconds for the window with the exact title to go.
e2e_window_gone() { ! e2e_window_shown "$1"; }
e2e_wait_gone() {
  e2e_poll 10 e2e_window_gone "$1"
}

# Client area geometry of a window: sets WX WY WW WH.
e2e_geometry() {
  local info
  info=$(xwininfo -id "$1")
  WX=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
  WY=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
  WW=$(echo "$info" | awk '/Width:/ {print $2}')
  WH=$(echo "$info" | awk '/Height:/ {print $2}')
}

# The outer frame of a window, from its client area and the extents the window manager set:
# FX FY FW FH, and the four extents FL FR FT FB.
e2e_frame_of() {
  local ext
  e2e_geometry "$1"
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$')
  IFS=', ' read -r FL FR FT FB <<<"$ext"
  [ -n "${FB:-}" ] || fail "the window manager set no frame extents on $1"
  FX=$((WX - FL)); FY=$((WY - FT)); FW=$((WW + FL + FR)); FH=$((WH + FT + FB))
}

e2e_shot() { import -window root "$1"; }

# The colour of one pixel of an image as "r,g,b".
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Number of differing pixels between a region of a screenshot and a region of another image.
e2e_region_diff() {
  local shot=$1 sx=$2 sy=$3 ref=$4 rx=$5 ry=$6 w=$7 h=$8
  # One process per check: the checks are many and a process start is slow on a busy machine.
  convert "$shot" -crop "${w}x${h}+${sx}+${sy}" +repage \( "$ref" -crop "${w}x${h}+${rx}+${ry}" +repage -alpha off \) \
    -metric AE -compare -format '%[distortion]' info: 2>&1
}

# Clicks at a point of the paint box of the main window (field pixels).
e2e_click_field() {
  xdotool mousemove --sync $((WX + $1)) $((WY + 31 + $2)) click "${3:-1}"
}

e2e_ini_value() {
  # Value of a key in [common], quotes removed.
  awk -F= -v k="$1" '/^\[/{s=$0} s=="[common]" && $1==k {sub(/^[^=]*=/, ""); gsub(/^"|"$/, ""); print; exit}' "$SETTINGS"
}

# Waits up to five seconds for a key in [common] to hold a value. The best scores are written once
# their dialog has closed, so the file may still be on its way when the window is gone.
e2e_wait_ini() {
  e2e_poll 5 e2e_ini_is "$1" "$2"
}
e2e_ini_is() {
  [ "$(e2e_ini_value "$1" 2>/dev/null)" = "$2" ]
}

# Reads the piece in the preview of a screenshot as nine characters in stored order (column by
# column, top to bottom): X where the square shows the level tile given by its x in the cell sheet.
e2e_read_piece() {
  local shot=$1 tile_x=$2 cells=$3 piece="" dx dy x y d
  for dx in -1 0 1; do
    for dy in -1 0 1; do
      x=$((WX + 460 + 20 * dx)); y=$((WY + 31 + 60 + 20 * dy))
      # The middle square carries the red marker on its edges: look inside them.
      d=$(e2e_region_diff "$shot" $((x + 2)) $((y + 2)) "$cells" $((tile_x + 2)) 2 16 16)
      if [ "$d" = 0 ]; then piece+="X"; else piece+="."; fi
    done
  done
  echo "$piece"
}

# The piece after a quarter turn clockwise, in the same notation: new[x][y] = old[y][-x].
e2e_turn_right() {
  local p=$1 out="" x y
  for x in -1 0 1; do
    for y in -1 0 1; do
      out+=${p:$((3 * (y + 1) + (-x + 1))):1}
    done
  done
  echo "$out"
}

# Mirrored left to right: new[x][y] = old[-x][y].
e2e_mirror_lr() {
  local p=$1 out="" x y
  for x in -1 0 1; do
    for y in -1 0 1; do
      out+=${p:$((3 * (-x + 1) + (y + 1))):1}
    done
  done
  echo "$out"
}

# Answers the newest dialog with the given title by a key.
e2e_answer() {
  local title=$1 key=$2 id
  id=$(e2e_wait_window "$title") || fail "no dialog '$title'"
  sleep 0.3
  xdotool windowactivate --sync "$id" key "$key"
}

# The right end of the time bar in a screenshot, in field pixels (20 for an empty bar, 500 for a full
# one): the bar is drawn in colour on black, so its end is the rightmost pixel that is not black; a
# dialog over the bar's middle does not matter. Needs WX WY (e2e_geometry).
e2e_bar_right() {
  convert "$1" -crop "480x1+$((WX + 20))+$((WY + 31 + 15))" +repage -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 && $0 !~ /#000000/ {end = $1 + 1} END {print 20 + end}'
}

# Waits until the board and the preview stop changing (no animation running) and leaves the last
# screenshot in the given file. The time bar and the banner are left out: they move on their own.
e2e_wait_still() {
  local out=$1 limit=${2:-15} prev="$E2E_TMP/still-prev.png" end d
  end=$(($(date +%s%N) + limit * 1000000000))
  e2e_shot "$prev"
  while :; do
    sleep 0.1
    e2e_shot "$out"
    d=$(e2e_region_diff "$out" $((WX + 20)) $((WY + 31 + 40)) "$prev" $((WX + 20)) $((WY + 31 + 40)) 480 300)
    [ "$d" = 0 ] && return 0
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    cp "$out" "$prev"
  done
}

# Compares board cells of a screenshot with squares of the art sheets in two processes, however many
# cells are listed. The list file has one "column row sheet sx sy" a line (the square at sx, sy of the
# sheet); cells not listed are not looked at. Prints the number of differing pixels and leaves the
# expected field in $E2E_TMP/expected.png. Needs WX WY (e2e_geometry).
e2e_board_diff() {
  local shot=$1 list=$2 c r sheet sx sy args=()
  while read -r c r sheet sx sy; do
    args+=(\( "$sheet" -crop "20x20+$sx+$sy" +repage -alpha off \) -geometry "+$((20 * c))+$((20 * r + 20))" -composite)
  done <"$list"
  convert "$shot" -crop "520x360+$WX+$((WY + 31))" +repage -write "$E2E_TMP/field.png" "${args[@]}" "$E2E_TMP/expected.png"
  compare -metric AE "$E2E_TMP/field.png" "$E2E_TMP/expected.png" null: 2>&1 | cut -d' ' -f1
}
