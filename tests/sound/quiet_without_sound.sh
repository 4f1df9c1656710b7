#!/usr/bin/env bash
# On a machine without a sound server or card the game says so in one line on stderr at most, and
# the system's audio libraries add nothing of their own. The game runs offscreen with sound on,
# long enough for the sound side to try the device, and is then ended as a desktop would end it.
#
#   quiet_without_sound.sh PARZELLA
set -uo pipefail
game=${1:?path to the parzella binary}
dir=$(mktemp -d /tmp/pz-quiet.XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/config" "$dir/runtime"
chmod 700 "$dir/runtime"

# No sound server to reach, SDL left to choose its driver as on a player's machine.
env -u SDL_AUDIODRIVER -u PULSE_SERVER -u ALSA_CARD QT_QPA_PLATFORM=offscreen \
    XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" PULSE_SERVER="unix:$dir/no-server" \
    "$game" 2>"$dir/stderr" &
pid=$!
# The sound side readies itself right after start; give it time under load, but stop early once
# it has spoken.
for ((i = 0; i < 100; i++)); do
    grep -q "no sound device" "$dir/stderr" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
lines=$(grep -c '' "$dir/stderr")
echo "stderr ($lines line(s)):"
cat "$dir/stderr"
if [ "$lines" -gt 1 ]; then
    echo "FAIL: more than one line on stderr" >&2
    exit 1
fi
# Without a sound card the device cannot open, so the one line must be the game's own.
if [ ! -e /dev/snd ] && ! grep -q "^parzella: no sound device" "$dir/stderr"; then
    echo "FAIL: no card, yet the game did not say that the cues stay silent" >&2
    exit 1
fi
echo "quiet: ok"
