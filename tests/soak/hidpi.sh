#!/usr/bin/env bash
# High-density screens: with a scale factor of 2 the window doubles in size, and the field's tiles are
# drawn at twice their size by pixel doubling, never blurred. Every 2 x 2 block of the board is one
# colour, and every 40 x 40 board cell of the new game equals the 20 x 20 open tile of the cell sheet
# doubled pixel by pixel; a background square equals its pattern doubled the same way.
#
#   hidpi.sh PARZELLA_BIN SOURCE_DIR        (E2E_KEEP=1 keeps the screenshot)
set -uo pipefail
export PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
. "$(dirname "$0")/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=display.sh
. "$(dirname "$0")/display.sh"
trap e2e_cleanup EXIT
CELLS="$SOURCE_DIR/resources/art/cells.png"
BACKS="$SOURCE_DIR/resources/art/backgrounds.png"
SCALE=2

# Number of pixels where an image differs from itself shrunk by dropping every other pixel and doubled
# again: 0 exactly when every aligned 2 x 2 block is one colour.
blocky_diff() {
    convert "$1" -sample 50% -sample 200% "$E2E_TMP/redoubled.png"
    compare -metric AE "$1" "$E2E_TMP/redoubled.png" null: 2>&1 | cut -d' ' -f1
}

soak_start_display 2048x1536 # room for the doubled window
QT_SCALE_FACTOR=$SCALE e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
info=$(e2e_wait_window "Tamorin - Freeware-Info") || fail "the info dialog did not appear"
sleep 0.5
xdotool windowactivate --sync "$info" key Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
sleep 0.5
e2e_geometry "$main"
if [ "$WW" != $((520 * SCALE)) ] || [ "$WH" != $((406 * SCALE)) ]; then
    fail "client size ${WW}x${WH}, expected doubled 520x406"
fi
SHOT=$E2E_TMP/hidpi.png
e2e_shot "$SHOT"
[ -n "${E2E_KEEP:-}" ] && echo "screenshot: $SHOT"

# The field starts 31 client pixels down; the board is field pixels (20,40)-(420,340).
fx=$WX fy=$((WY + 31 * SCALE))
convert "$SHOT" -crop "$((400 * SCALE))x$((300 * SCALE))+$((fx + 20 * SCALE))+$((fy + 40 * SCALE))" +repage "$E2E_TMP/board.png"
d=$(blocky_diff "$E2E_TMP/board.png")
[ "$d" = 0 ] || fail "the board has $d pixels that break its 2 x 2 blocks: scaled with smoothing"

# The whole board of a new game is open tiles: compare it with the doubled open tile repeated 20 x 15.
convert "$CELLS" -crop 20x20+0+0 +repage -alpha off -sample 200% "$E2E_TMP/open2.png"
convert -size "$((400 * SCALE))x$((300 * SCALE))" tile:"$E2E_TMP/open2.png" "$E2E_TMP/openboard.png"
d=$(compare -metric AE "$E2E_TMP/board.png" "$E2E_TMP/openboard.png" null: 2>&1 | cut -d' ' -f1)
[ "$d" = 0 ] || fail "the board differs from the doubled open tile in $d pixels"

# A background square beside the board: field square (0,3) is pattern 0's top-left 20 x 20.
convert "$BACKS" -crop 20x20+0+0 +repage -alpha off -sample 200% "$E2E_TMP/back2.png"
d=$(e2e_region_diff "$SHOT" "$fx" $((fy + 60 * SCALE)) "$E2E_TMP/back2.png" 0 0 $((20 * SCALE)) $((20 * SCALE)))
[ "$d" = 0 ] || fail "background square (0,3) differs from the doubled pattern in $d pixels"

kill "$GAME_PID"
echo "hidpi: ok (client ${WW}x${WH}, board drawn by pixel doubling)"
