#!/usr/bin/env bash
# On a machine without a sound server or card the game says so in one line on stderr at most, and
# the system's audio libraries add nothing of their own. The game runs under Xvfb with sound on;
# the greeting is answered, which readies the sound side, and the game is then ended.
#
#   quiet_without_sound.sh PARZELLA SOURCE_DIR
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$SOURCE_DIR/tests/e2e/lib.sh"
. "$SOURCE_DIR/tests/soak/display.sh"
trap e2e_cleanup EXIT
soak_start_display 1024x768

# No sound server to reach, SDL left to choose its driver as on a player's machine.
env -u SDL_AUDIODRIVER -u ALSA_CARD PULSE_SERVER="unix:$E2E_TMP/no-server" \
    "$PARZELLA_BIN" 2>"$E2E_TMP/stderr" >/dev/null &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_window "Parzella V2.4 - Freeware" >/dev/null || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "the greeting did not close"
# The sound side tries the device in the background; stop early once the game has spoken.
for ((i = 0; i < 100; i++)); do
    grep -q "no sound device" "$E2E_TMP/stderr" && break
    sleep 0.1
done
sleep 0.5 # anything a library might still print
kill -TERM "$pid" 2>/dev/null
wait "$pid"
lines=$(grep -c '' "$E2E_TMP/stderr")
echo "stderr ($lines line(s)):"
cat "$E2E_TMP/stderr"
[ "$lines" -le 1 ] || fail "more than one line on stderr"
# Without a sound card the device cannot open, so the one line must be the game's own.
if [ ! -e /dev/snd ]; then
    grep -q "^parzella: no sound device" "$E2E_TMP/stderr" || fail "no card, yet the game did not say that the cues stay silent"
fi
echo "quiet: ok"
