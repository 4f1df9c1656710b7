#!/usr/bin/env bash
# Damaged values in the registry do not stop the game, and it writes sound ones over those it
# keeps: a REG_DWORD and a REG_BINARY where text is stored, a best score as a REG_DWORD, and two
# values of 10 MB (a best score and the window's place). The game starts, shows the defaults (the
# first background, the sound on, the list's default rows), and on quitting stores its settings and
# place as texts of their usual size.
#   damaged_values.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=${1:?} SOURCE_DIR=${2:?}
# The exe players get.
GAME_EXE=$BUILD_DIR/parzella.exe
. "$SOURCE_DIR/tests/windows/e2e/lib.sh"
trap win_cleanup EXIT
SCORES_TITLE="Parzella - Bestenliste"

win_reset_store
# 10 MB of text: more than any value the game writes, and more than reg add's command line takes.
/usr/bin/python3 - "$E2E_TMP/damaged.reg" <<'PY'
import sys
big = "9" * (10 * 1024 * 1024)
with open(sys.argv[1], "w", newline="\r\n") as f:
    f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zerebrix\\Parzella\\V2\\common]\n")
    f.write(f'"player1"="{big},Big"\n"MainForm"="{big}"\n\n')
PY
"$WINELOADER" reg import "$E2E_TMP/damaged.reg" >/dev/null 2>&1 || fail "reg import of the 10 MB values failed"
# Their bytes spell texts the game would take if it looked past the type: 0x37 is "7" as UTF-16 (the
# eighth background), 30 00 is "0" (the sound off).
"$WINELOADER" reg add "$GAME_KEY" /v back /t REG_DWORD /d 55 /f >/dev/null 2>&1
"$WINELOADER" reg add "$GAME_KEY" /v sound /t REG_BINARY /d 3000 /f >/dev/null 2>&1
"$WINELOADER" reg add "$GAME_KEY" /v player0 /t REG_DWORD /d 99 /f >/dev/null 2>&1
for v in back:REG_DWORD sound:REG_BINARY player0:REG_DWORD player1:REG_SZ MainForm:REG_SZ; do
  [ "$(win_type "${v%%:*}")" = "${v#*:}" ] || fail "the damaged ${v%%:*} is not in place as a ${v#*:}"
done
size=$(win_reg query "$GAME_KEY" /v MainForm | awk '$1 == "MainForm" {print length($3)}')
[ "$size" -ge 10000000 ] || fail "MainForm holds $size characters, not 10 MB"

win_start_and_greet
win_geometry
# The first background: a square of the field's frame is pattern 0's.
win_shot "$E2E_TMP/start.png"
d=$(e2e_region_diff "$E2E_TMP/start.png" 0 91 "$BACKS" 0 0 20 20)
[ "$d" = 0 ] || fail "the field's frame is not the first background ($d pixels differ)"
# The damaged best scores read as nothing: the list's first rows are its defaults.
xdotool windowactivate --sync "$MAIN" key ctrl+h
e2e_wait_window "$SCORES_TITLE" >/dev/null || fail "Ctrl+H did not open the best scores"
sleep 0.3
rows=$(win_texts "$SCORES_TITLE" | awk -F'\t' '$2 ~ /^[12]\. *$/ {getline n; getline s; split(n, a, "\t"); split(s, b, "\t"); printf "%s,%s;", a[2], b[2]}')
[ "$rows" = "Mr. Brain,0;Mr. Brain,0;" ] || fail "the list's first rows are '$rows', expected the defaults"
e2e_answer "$SCORES_TITLE" Return
e2e_wait_gone "$SCORES_TITLE" || fail "the best scores did not close"
win_quit

# The settings and the place written again, as texts of their usual size.
# The values are written as the game ends: give the last write a moment to reach the registry.
stored_as_text() { [ "$(win_type "$1")" = REG_SZ ] && [ "$(win_value "$1")" = "$2" ]; }
for v in back:0 sound:1; do
  e2e_poll 5 stored_as_text "${v%%:*}" "${v#*:}" ||
    fail "${v%%:*} is a $(win_type "${v%%:*}") '$(win_value "${v%%:*}")' after the game, expected the text '${v#*:}'"
done
place=$(win_value MainForm)
[ "$(win_type MainForm)" = REG_SZ ] && [ -n "$place" ] && [ ${#place} -lt 200 ] ||
  fail "MainForm is a $(win_type MainForm) of ${#place} characters after the game"
echo "the game started over damaged values, showed the defaults, and stored back=0, sound=1, MainForm=$place"
