#!/usr/bin/env bash
# Presses at a fractional scale factor (2.5 or 3): a press on the last device pixel of a cell drops the
# piece with its middle on that cell, a press on the first device pixel of the next cell on the next,
# a press on the last device pixel of the board on its last cell, and one on the first device pixel
# right of or below the board drops nothing. The board is read from screenshots: the field is drawn
# by repeating pixels, so the middle device pixel of each logical pixel shows it, and the screenshot
# sampled there is the field at scale 1, compared with the art sheets.
#
#   scaled_press.sh PARZELLA_BIN SOURCE_DIR SCALE
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
SCALE=${3:?scale factor}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"

E2E_SCREEN=2048x1536 e2e_start_display # room for the window at three times its size
QT_SCALE_FACTOR=$SCALE e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware" 30) || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
sleep 0.5
e2e_geometry "$main"
# The window on the screen in device pixels; the helpers of lib.sh read the sampled field at (0, 0).
DX=$WX DY=$WY
want_w=$(awk -v s="$SCALE" 'BEGIN { print int(520 * s + 0.5) }')
want_h=$(awk -v s="$SCALE" 'BEGIN { print int(406 * s + 0.5) }')
[ "$WW" = "$want_w" ] && [ "$WH" = "$want_h" ] || fail "client ${WW}x${WH} at scale $SCALE, expected ${want_w}x${want_h}"
WX=0 WY=0

# The first or last device pixel of a logical pixel of the window, along one axis.
device_pixel() { # LOGICAL first|last
  awk -v l="$1" -v s="$SCALE" -v w="$2" 'function ceil(x) { return x == int(x) ? x : int(x) + 1 }
    BEGIN { print (w == "last" ? ceil(s * (l + 1)) - 1 : ceil(s * l)) }'
}

# A left click on the first or last device pixel of a field pixel.
press_field() { # FX FY first|last
  local x y
  x=$(device_pixel "$1" "$3")
  y=$(device_pixel $((31 + $2)) "$3")
  xdotool mousemove --sync $((DX + x)) $((DY + y)) click 1
  # Off the field again, so nothing under the pointer is drawn in the next screenshots.
  xdotool mousemove --sync $((DX + WW + 20)) $((DY + 20))
}

# The window at scale 1: each logical pixel taken from its middle device pixel.
logical_shot() { # OUT
  import -window "$main" miff:- | convert miff:- -sample '520x406!' "$1"
}

# Waits until board and preview stop changing, leaving the last sampled window in the file.
still() { # OUT
  local prev="$E2E_TMP/still-prev.miff" end d
  end=$(($(date +%s) + 15))
  logical_shot "$prev"
  while :; do
    logical_shot "$1"
    d=$(e2e_region_diff "$1" 20 71 "$prev" 20 71 480 300)
    [ "$d" = 0 ] && return 0
    [ "$(date +%s)" -lt "$end" ] || return 1
    cp "$1" "$prev"
  done
}

# The level 1 tile's pixels, as text, for reading pieces in one pass.
convert "$CELLS" -crop 20x20+20+0 +repage -alpha off -depth 8 txt:- |
  awk 'NR > 1 { split($1, c, /[,:]/); print c[1], c[2], $3 }' >"$E2E_TMP/tile.txt"
# The piece in the preview of a sampled window, as e2e_read_piece reads it (X where the square shows
# the level 1 tile inside its edges), in one process for all nine squares.
read_piece() { # SHOT
  convert "$1" -crop 60x60+440+71 +repage -alpha off -depth 8 txt:- | awk -v tile="$E2E_TMP/tile.txt" '
    BEGIN { while ((getline line < tile) > 0) { split(line, f, " "); want[f[1], f[2]] = f[3] } }
    NR > 1 {
      split($1, c, /[,:]/)
      x = c[1] % 20; y = c[2] % 20
      if (x < 2 || x > 17 || y < 2 || y > 17) next
      if ($3 != want[x, y]) off[3 * int(c[1] / 20) + int(c[2] / 20)] = 1
    }
    END { for (k = 0; k < 9; k++) printf "%s", (k in off) ? "." : "X"; print "" }'
}

preview() {
  still "$E2E_TMP/pv.miff" || { echo "restless"; return 1; }
  read_piece "$E2E_TMP/pv.miff"
}

keys() { xdotool windowactivate --sync "$main" key --delay 40 "$@"; }

# The board as it should be: the cells in `covered` show the level 1 tile, all others the open tile.
# Prints the number of pixels of the board that differ.
convert "$CELLS" -crop 20x20+0+0 +repage -alpha off "$E2E_TMP/open.miff"
declare -A covered
board_is() { # SHOT
  local cell args=()
  for cell in "${!covered[@]}"; do
    args+=(\( "$CELLS" -crop 20x20+20+0 +repage -alpha off \) -geometry "+$((20 * ${cell%,*} - 20))+$((20 * ${cell#*,} - 20))" -composite)
  done
  convert "$1" -crop 400x300+20+71 +repage \( -size 400x300 tile:"$E2E_TMP/open.miff" "${args[@]}" -write "$E2E_TMP/expected.png" \) \
    -metric AE -compare -format '%[distortion]' info: 2>&1
}

# Presses a pixel and checks that the piece lands with its middle on cell (c, r), or, for c = 0,
# that nothing is dropped.
check_press() { # FX FY first|last C R WHAT
  local fx=$1 fy=$2 edge=$3 c=$4 r=$5 what=$6 piece k d
  piece=$(preview) || fail "the field did not come to rest before: $what"
  [ "$piece" != "........." ] || fail "no piece in the preview before: $what"
  press_field "$fx" "$fy" "$edge"
  if [ "$c" != 0 ]; then
    for k in $(seq 0 8); do
      [ "${piece:$k:1}" = X ] && covered[$((c + k / 3 - 1)),$((r + k % 3 - 1))]=1
    done
  else
    # A drop would have begun by now.
    sleep 0.5
  fi
  d="the field did not come to rest"
  # The board is compared whole: a placing still under way, or a piece one cell off, differs.
  landed() {
    logical_shot "$E2E_TMP/after.miff"
    d=$(board_is "$E2E_TMP/after.miff")
    [ "$d" = 0 ]
  }
  e2e_poll 10 landed || fail "$what (piece $piece): the board is not as expected ($d pixels differ; $E2E_TMP/expected.png)"
  echo "ok: $what"
}

# Pieces that fit the board's last cell lie inside the top left 2 x 2 of their square, turned as
# needed. New games (no points yet, no question) until one comes; then turn it so.
fits_corner() { [[ ${1:2:1}${1:5:1}${1:6:3} != *X* ]]; }
# The quarter turns that bring a piece inside the top left 2 x 2; none when no turn does.
corner_turns() {
  local p=$1 t
  for t in 0 1 2 3; do
    fits_corner "$p" && { echo "$t"; return; }
    p=$(e2e_turn_right "$p")
  done
}
piece=$(preview) || fail "the field did not come to rest"
turns=
for try in $(seq 1 80); do
  turns=$(corner_turns "$piece")
  if [ -n "$turns" ]; then
    # One look was enough to pass a piece over; the one taken is read again on a still field.
    seen=$piece
    piece=$(preview) || fail "the field did not come to rest"
    [ "$piece" = "$seen" ] && break
    turns=$(corner_turns "$piece")
    [ -n "$turns" ] && break
  fi
  keys ctrl+n
  sleep 0.3
  logical_shot "$E2E_TMP/new.miff"
  piece=$(read_piece "$E2E_TMP/new.miff")
done
[ -n "$turns" ] || fail "no piece that fits the board's last cell in $try new games"
want=$piece
for t in $(seq 1 "$turns"); do
  keys F6
  want=$(e2e_turn_right "$want")
done
[ "$(preview)" = "$want" ] || fail "turned $turns times, $piece did not become $want"

check_press 420 339 first 0 0 "first device pixel right of the board drops nothing"
check_press 419 340 first 0 0 "first device pixel below the board drops nothing"
check_press 419 339 last 20 15 "last device pixel of the board drops on cell (20, 15)"
check_press 79 99 last 3 3 "last device pixel of cell (3, 3) drops on it"
check_press 160 140 first 8 6 "first device pixel of cell (8, 6) drops on it"

kill "$GAME_PID"
echo "scaled press at $SCALE: ok"
