#!/usr/bin/env bash
# The first screen of the Windows game for a seed is the desktop's first canvas for that seed, pixel
# for pixel: the whole field but the six field buttons standing on it (controls of their own, as on
# the desktop), once the greeting over it is moved aside as a player would drag it (the field is then
# drawn again from the canvas).
#   first_screen.sh BUILD_DIR SOURCE_DIR FIRST_CANVAS_PROGRAM
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?} FIRST_CANVAS=${3:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT
[ -x "$FIRST_CANVAS" ] || fail "no $FIRST_CANVAS (cmake --build build --target parzella_first_canvas)"

win_reset_store
"$FIRST_CANVAS" 12345 "$E2E_TMP/first.rgba" || fail "the desktop's first canvas failed"
# The field buttons' places in the field (their window places less the toolbar's 31 rows).
BUTTONS=(-fill magenta -draw "rectangle 436,121 468,153" -draw "rectangle 471,121 504,153"
  -draw "rectangle 436,156 468,189" -draw "rectangle 471,156 504,189"
  -draw "rectangle 436,192 468,226" -draw "rectangle 471,192 504,226")
convert -size 520x360 -depth 8 "rgba:$E2E_TMP/first.rgba" -alpha off "${BUTTONS[@]}" "$E2E_TMP/first.png"

PARZELLA_TEST_SEED=12345 win_start_game
MAIN=$(e2e_wait_window "$MAIN_TITLE" 30) || fail "the main window did not appear"
info=$(e2e_wait_window "$INFO_TITLE") || fail "no greeting"
e2e_geometry "$MAIN"
[ "$WW" = 520 ] && [ "$WH" = 406 ] || fail "client ${WW}x${WH}, expected 520x406"
xdotool windowmove --sync "$info" 0 0
sleep 0.5
field_is_first() {
  e2e_shot "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -crop "520x360+$WX+$((WY + 31))" +repage "${BUTTONS[@]}" "$E2E_TMP/field.png"
  d=$(compare -metric AE "$E2E_TMP/field.png" "$E2E_TMP/first.png" null: 2>&1 | cut -d' ' -f1)
  [ "$d" = 0 ]
}
d="no screenshot"
e2e_poll 5 field_is_first || {
  E2E_KEEP=1
  fail "the first field differs from the desktop's first canvas in $d pixels (see $E2E_TMP/field.png)"
}
echo "first field equals the desktop's first canvas for seed 12345 (520 x 360 pixels less the buttons)"
