#!/usr/bin/env bash
# The turning button with sound on puts the tick into the speaker; with sound off nothing arrives.
# The speaker is a private PulseAudio server with a null sink whose monitor is recorded.
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
. "$(dirname "$0")/lib.sh"
PULSE="$SOURCE_DIR/tests/sound/pulse_null_sink.sh"
PULSE_DIR=$(mktemp -d /tmp/pz-pulse.XXXXXX)
cleanup() {
  bash "$PULSE" stop "$PULSE_DIR" >/dev/null 2>&1
  rm -rf "$PULSE_DIR"
  e2e_cleanup
}
trap cleanup EXIT

env_lines=$(bash "$PULSE" start "$PULSE_DIR" $$)
rc=$?
[ $rc = 77 ] && { echo "PulseAudio not installed: skipped"; exit 77; }
[ $rc = 0 ] || fail "the sound server did not start"
while IFS= read -r line; do export "${line?}"; done <<<"$env_lines"
export SDL_AUDIODRIVER=pulseaudio

e2e_start_display
e2e_start_game
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
e2e_answer "Tamorin - Freeware-Info" Return
e2e_wait_gone "Tamorin - Freeware-Info" || fail "info dialog did not close"
sleep 0.5
e2e_geometry "$main"

CELLS="$SOURCE_DIR/resources/art/cells.png"

# Records while clicking the clockwise button and sets max, rms and sounding from the recording.
# It runs in this shell (not a subshell), so any failure in it ends the test; a measurement that
# comes back empty fails too. It also checks that the click turned the piece in the preview.
listen() {
  local before after want
  e2e_shot "$E2E_TMP/$1-before.png"
  before=$(e2e_read_piece "$E2E_TMP/$1-before.png" 20 "$CELLS")
  [ "$before" != "........." ] || fail "no piece in the preview"
  bash "$PULSE" record "$PULSE_DIR" "$PULSE_DIR/$1.wav" || fail "cannot record"
  sleep 0.3
  xdotool mousemove --sync $((WX + 471 + 17)) $((WY + 152 + 16)) click 1
  sleep 0.8
  bash "$PULSE" endrecord "$PULSE_DIR" || fail "the recording did not end cleanly"
  bash "$PULSE" measure "$PULSE_DIR/$1.wav" >"$PULSE_DIR/$1.measure" || fail "cannot measure the recording"
  read -r max rms sounding <"$PULSE_DIR/$1.measure"
  [[ "$max" =~ ^[0-9.]+$ && "$sounding" =~ ^[0-9.]+$ ]] || fail "no measurement from the recording: '$max' '$sounding'"
  e2e_shot "$E2E_TMP/$1-after.png"
  after=$(e2e_read_piece "$E2E_TMP/$1-after.png" 20 "$CELLS")
  want=$(e2e_turn_right "$before")
  # A piece that looks the same turned (a single stone, a full square) cannot show the turn.
  [ "$want" != "$before" ] || echo "note: the piece $before looks the same turned"
  [ "$after" = "$want" ] || fail "the click turned $before into $after, expected $want"
}

listen on
awk -v m="$max" 'BEGIN { exit !(m > 0.1) }' || fail "with sound on the turn cue did not arrive (peak $max)"
awk -v s="$sounding" 'BEGIN { exit !(s > 0.005 && s < 0.2) }' || fail "the cue sounded for $sounding s, expected about 0.07 s"

# Sound off with the toolbar switch: the same click is silent.
xdotool mousemove --sync $((WX + 60 + 12)) $((WY + 3 + 12)) click 1
sleep 0.3
listen off
awk -v m="$max" 'BEGIN { exit !(m < 0.01) }' || fail "with sound off something arrived (peak $max)"
echo "sound cue: ok"
