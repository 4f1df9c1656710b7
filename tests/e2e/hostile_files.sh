#!/usr/bin/env bash
# The real game with hostile settings files: for each case the game starts within a generous time,
# a piece is placed, the game is quit with a best score, and what the player had is still there.
# Paths that are no regular file are left as they were and every write to them is reported in an
# error box; damaged files are read as far as they can be and kept whole as V2.conf.damaged.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT
export SDL_AUDIODRIVER=dummy
START_LIMIT=${HOSTILE_START_LIMIT:-90} # seconds; a hang, not a slow machine, runs past it

e2e_start_display

# Waits up to $2 seconds for a visible window of the game with the exact title; prints its id.
wait_window_for() {
  local title=$1 limit=$2 id end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name "^${title}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the game, places one piece, quits with a best score under the name $1. Sets BOXES to the
# number of boxes titled "Parzella" answered on the way out (the give-up question, then any error).
play_and_quit() {
  local name=$1 main id t
  e2e_start_game
  main=$(wait_window_for "Parzella V2.4 - Freeware" "$START_LIMIT") || fail "$CASE: the game did not start within ${START_LIMIT}s"
  id=$(wait_window_for "Tamorin - Freeware-Info" 30) || fail "$CASE: no greeting"
  sleep 0.3
  xdotool windowactivate --sync "$id" key Return
  e2e_wait_gone "Tamorin - Freeware-Info" || fail "$CASE: the greeting did not close"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1
  e2e_geometry "$main"
  # Any piece fits with its middle on the middle of the fresh board.
  e2e_click_field $((20 * 10 + 10)) $((20 * 8 + 30))
  sleep 0.5
  xdotool windowactivate --sync "$main" key alt+F4
  BOXES=0
  local end=$((SECONDS + 60)) named=0
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "$CASE: the game did not end"
    for t in "Parzella - Bestenliste" "Tamorin - Freeware-Info" "Parzella"; do
      id=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name "^${t}\$" 2>/dev/null | head -n 1)
      [ -n "$id" ] || continue
      sleep 0.3
      if [ "$t" = "Parzella - Bestenliste" ]; then
        [ $named = 0 ] || { e2e_shot "$E2E_TMP/twice.png"; cp "$E2E_TMP/twice.png" /tmp/twice.png; fail "$CASE: the best scores came twice"; }
        named=1
        xdotool windowactivate --sync "$id" type --delay 10 "$name"
        xdotool key Return
      else
        xdotool windowactivate --sync "$id" key Return
        [ "$t" = "Parzella" ] && BOXES=$((BOXES + 1))
      fi
      e2e_wait_gone "$t" >/dev/null
      break
    done
    sleep 0.1
  done
  wait "$GAME_PID" || fail "$CASE: the game ended with an error"
  [ $named = 1 ] || fail "$CASE: the score was not offered"
}

# A fresh settings folder for each case.
fresh() {
  CASE=$1
  export XDG_CONFIG_HOME="$E2E_TMP/config-$CASE"
  SETTINGS="$XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf"
  mkdir -p "$(dirname "$SETTINGS")"
}

# The list in the file: the score and name of every entry, one a line.
entries() { for i in $(seq 0 9); do e2e_ini_value "player$i"; done; }

# --- paths that are no regular file: read as missing, left alone, every write reported ---
for kind in fifo zero dir loop; do
  fresh "$kind"
  case $kind in
    fifo) mkfifo "$SETTINGS" ;;
    # As root, a private copy of the device, so that a game that wrongly replaced the file behind
    # the link could not replace the machine's own /dev/zero.
    zero) if [ "$(id -u)" = 0 ]; then mknod "$SETTINGS.zero" c 1 5; ln -s "$SETTINGS.zero" "$SETTINGS"; else ln -s /dev/zero "$SETTINGS"; fi ;;
    dir) mkdir "$SETTINGS"; echo keep >"$SETTINGS/inside" ;;
    loop) ln -s "$SETTINGS" "$SETTINGS" ;;
  esac
  before=$(stat -c '%F %i' "$SETTINGS")
  play_and_quit "Ann"
  # The give-up question, the refused list, the refused placement at the end.
  [ "$BOXES" -ge 3 ] || fail "$kind: $BOXES boxes; the refused writes were not all reported"
  [ "$(stat -c '%F %i' "$SETTINGS")" = "$before" ] || fail "$kind: the path was changed"
  [ ! -e "$SETTINGS.damaged" ] || fail "$kind: a damaged copy of something that is no file"
  [ "$kind" != dir ] || [ "$(cat "$SETTINGS/inside")" = keep ] || fail "dir: its contents changed"
  echo "$kind: starts, plays, quits; left alone; $BOXES boxes"
done

# --- damaged regular files: read as far as they go, the old bytes kept whole, the list kept ---
check_damaged() {
  local want_kept=$1
  cmp -s "$E2E_TMP/original-$CASE" "$SETTINGS.damaged" || fail "$CASE: the damaged copy is not the old file"
  [ "$BOXES" = 1 ] || fail "$CASE: $BOXES boxes; a write was refused"
  entries >"$E2E_TMP/entries-$CASE"
  grep -qx -- "$want_kept" "$E2E_TMP/entries-$CASE" || fail "$CASE: the stored entry '$want_kept' was lost: $(tr '\n' '|' <"$E2E_TMP/entries-$CASE")"
  grep -q ",Bea\$" "$E2E_TMP/entries-$CASE" || fail "$CASE: the new entry is missing"
  [ "$(e2e_ini_value player)" = "Bea" ] || fail "$CASE: player is '$(e2e_ini_value player)'"
  [ "$(stat -c %s "$SETTINGS")" -lt 100000 ] || fail "$CASE: the new file is not small"
  echo "$CASE: starts, plays, quits; read as far as it goes; kept as V2.conf.damaged"
}

fresh bigname
{ printf '[common]\nplayer0=500,Ann\nplayer='; head -c 10000000 /dev/zero | tr '\0' 'N'; printf '\nsound=0\n'; } >"$SETTINGS"
cp "$SETTINGS" "$E2E_TMP/original-$CASE"
play_and_quit "Bea"
check_damaged "500,Ann"

fresh utf8
printf '[common]\nplayer0=500,J\xfcrgen\nplayer1=400,Ann\n' >"$SETTINGS"
cp "$SETTINGS" "$E2E_TMP/original-$CASE"
play_and_quit "Bea"
check_damaged "400,Ann"
grep -q "J" "$E2E_TMP/entries-$CASE" || fail "utf8: the entry with the bad byte was lost"

fresh nul
printf '[common]\nplayer0=500,Ann\n\0\0\0\nplayer1=400,Cid\n' >"$SETTINGS"
cp "$SETTINGS" "$E2E_TMP/original-$CASE"
play_and_quit "Bea"
check_damaged "400,Cid"
grep -qx "500,Ann" "$E2E_TMP/entries-$CASE" || fail "nul: the entry before the NUL bytes was lost"

fresh sparse
printf '[common]\nplayer0=500,Ann\n' >"$SETTINGS"
truncate -s 4G "$SETTINGS"
play_and_quit "Bea"
# The old file is kept under the second name as it was: 4 GiB, the list at its start.
[ "$(stat -c %s "$SETTINGS.damaged")" = 4294967296 ] || fail "sparse: the damaged copy is not the old file"
printf '[common]\nplayer0=500,Ann\n' >"$E2E_TMP/start-sparse"
cmp -s -n "$(stat -c %s "$E2E_TMP/start-sparse")" "$E2E_TMP/start-sparse" "$SETTINGS.damaged" || fail "sparse: the damaged copy's start differs"
entries >"$E2E_TMP/entries-$CASE"
grep -qx "500,Ann" "$E2E_TMP/entries-$CASE" || fail "sparse: the stored entry was lost"
grep -q ",Bea\$" "$E2E_TMP/entries-$CASE" || fail "sparse: the new entry is missing"
rm -f "$SETTINGS.damaged"
echo "sparse: starts, plays, quits; read to the cap; kept as V2.conf.damaged"
echo "hostile files: ok"
