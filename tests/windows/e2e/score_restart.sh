#!/usr/bin/env bash
# A game played to its end writes the score as a best score, and the best-scores list shows it after
# a restart: one piece placed in a short first level (the test build's), the clock ends it, the
# second level ends the game with no stone placed, the player enters a name; the registry then holds
# the entry as the INI file would, and the list opened with Ctrl+H in a new run names the player.
#   score_restart.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT
SCORES_TITLE="Parzella - Bestenliste"

win_reset_store
PARZELLA_TEST_SEED=1 PARZELLA_TEST_FIRST_LEVEL_TICKS=60 win_start_and_greet
win_geometry
piece=$(win_piece) || fail "the field did not come to rest"
win_press_device 210 190
win_piece_on_board "$piece" 10 8 || fail "piece $piece was not placed on (10,8): $BOARD_DIFF pixels differ"
stones=$(printf '%s' "$piece" | tr -cd X | wc -c)

# The clock ends level 1 (next-level message), then level 2 with no stone placed (game over).
msg=$(e2e_wait_window "Parzella" 60) || fail "no next-level message after the first level's time ran out"
sleep 0.3
xdotool windowactivate --sync "$msg" key Return
e2e_wait_gone "Parzella" || fail "the next-level message did not close"
over=$(e2e_wait_window "Parzella" 60) || fail "no game-over message after level 2"
sleep 0.3
xdotool windowactivate --sync "$over" key Return
hs=$(e2e_wait_window "$SCORES_TITLE") || fail "the score was not offered to the best scores"
sleep 0.3
xdotool windowactivate --sync "$hs" type --delay 20 "Tester"
xdotool key Return
e2e_wait_gone "$SCORES_TITLE" || fail "the best scores did not close"
[ "$(win_value player0)" = "$stones,Tester" ] || fail "player0 is '$(win_value player0)', expected '$stones,Tester'"
[ "$(win_type player0)" = REG_SZ ] || fail "player0 is a $(win_type player0), not a text"
win_quit

# A new run: the list names the player with the score in the first row.
win_start_and_greet
xdotool windowactivate --sync "$MAIN" key ctrl+h
e2e_wait_window "$SCORES_TITLE" >/dev/null || fail "Ctrl+H did not open the best scores"
sleep 0.3
win_texts "$SCORES_TITLE" >"$E2E_TMP/scores.txt"
# The rows as the list shows them: rank, name, score.
first=$(awk -F'\t' '$2 ~ /^1\. *$/ {getline n; getline s; split(n, a, "\t"); split(s, b, "\t"); print a[2] "," b[2]; exit}' "$E2E_TMP/scores.txt")
[ "$first" = "Tester,$stones" ] ||
  fail "the first row after the restart is '$first', expected 'Tester,$stones': $(tr '\n\t' '| ' <"$E2E_TMP/scores.txt")"
e2e_answer "$SCORES_TITLE" Return
echo "the score of $stones was written as '$stones,Tester' and listed first after a restart"
