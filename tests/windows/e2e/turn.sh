#!/usr/bin/env bash
# F6 and the field's turn buttons turn the piece in the preview: F6 and the right-turn button a
# quarter clockwise, the left-turn button back. Seed 1 deals a first piece that every quarter turn
# changes, so a key or button that does nothing cannot pass.
#   turn.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT

win_reset_store
PARZELLA_TEST_SEED=1 win_start_and_greet
win_geometry
piece=$(win_piece) || fail "the field did not come to rest"
right=$(e2e_turn_right "$piece")
twice=$(e2e_turn_right "$right")
[ "$piece" != "$right" ] && [ "$right" != "$twice" ] || fail "seed 1 dealt $piece, which turning does not change"

xdotool windowactivate --sync "$MAIN" key F6
got=$(win_piece_becomes "$right")
[ "$got" = "$right" ] || fail "F6 made $got of $piece, expected $right"

# The buttons' middles, in window pixels (the right-turn button at 471,152, the left-turn at 436,152).
xdotool mousemove --sync $((GX + 488)) $((GY + 168)) click 1
got=$(win_piece_becomes "$twice")
[ "$got" = "$twice" ] || fail "the right-turn button made $got of $right, expected $twice"
xdotool mousemove --sync $((GX + 452)) $((GY + 168)) click 1
got=$(win_piece_becomes "$right")
[ "$got" = "$right" ] || fail "the left-turn button made $got of $twice, expected $right"
echo "F6 and the turn buttons turned $piece to $right, $twice and back to $right"
