#!/usr/bin/env bash
# A private PulseAudio server whose default sink is a null sink, and a recorder of that sink's
# monitor: the way to hear, in a test, what the game really plays.
#
#   pulse_null_sink.sh start DIR [OWNER_PID]  start a server that keeps its files in DIR and print
#                                             the environment its clients need (KEY=VALUE lines);
#                                             with OWNER_PID the server also stops when that ends
#   pulse_null_sink.sh env DIR                print that environment again
#   pulse_null_sink.sh record DIR OUT.wav     record the sink into OUT.wav in the background,
#                                             returning once the recording runs
#   pulse_null_sink.sh endrecord DIR          finish the recording
#   pulse_null_sink.sh measure WAV            print "max rms sounding": peak and RMS amplitude
#                                             (0..1) and the seconds of sound (5 ms windows that
#                                             reach 5%; a gap from a server underrun does not count)
#   pulse_null_sink.sh length WAV             print the recording's seconds
#   pulse_null_sink.sh stop DIR               end the recorder and the server started in DIR
#   pulse_null_sink.sh selftest PLAY_CUE      the sound test: play cues with PLAY_CUE into the sink
#   pulse_null_sink.sh recoverytest SPEAK     sound comes back by itself: with SPEAK (the game's sound
#                                             side) play, stop the server, play, start a new one, play
#
# A test of the game does, for example:
#   eval "$(pulse_null_sink.sh start "$dir" $$ | sed 's/^/export /')"
#   pulse_null_sink.sh record "$dir" "$dir/out.wav"; ...click...; pulse_null_sink.sh endrecord "$dir"
#   read -r max rms sounding < <(pulse_null_sink.sh measure "$dir/out.wav")
#   pulse_null_sink.sh stop "$dir"
#
# Exit status 77 means PulseAudio is not installed (the test is skipped); anything else non-zero is
# a failure. Every process started here is ended by "stop", by its process id.
set -euo pipefail

SKIP=77
SINK=nullout

die() {
    echo "pulse_null_sink: $*" >&2
    exit 1
}

need_pulse() {
    local tool
    for tool in pulseaudio pactl parecord; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "pulse_null_sink: $tool is not installed (Debian: pulseaudio, pulseaudio-utils); skipping" >&2
            exit "$SKIP"
        fi
    done
}

need_sox() { command -v sox >/dev/null 2>&1 || die "sox is not installed (Debian: sox)"; }

absdir() {
    [ -n "${1:-}" ] || die "no directory given"
    mkdir -p "$1"
    (cd "$1" && pwd)
}

socket_of() { echo "$1/run/pulse/native"; }

client_env() {
    echo "PULSE_SERVER=unix:$(socket_of "$1")"
    echo "PULSE_CLIENTCONFIG=$1/client.conf"
}

# Sets CLIENT to the env command that runs a client of the server in DIR. A client started in the
# background through it (not through a function) has the pid that $! gives.
client_cmd() {
    CLIENT=(env -u PULSE_SINK -u PULSE_SOURCE PULSE_SERVER="unix:$(socket_of "$1")"
        PULSE_CLIENTCONFIG="$1/client.conf" HOME="$1/home")
}
as_client() {
    client_cmd "$1"
    shift
    "${CLIENT[@]}" "$@"
}

# True when the pid in FILE still runs the program NAME (a pid file may outlive its process).
alive() {
    local file=$1 name=$2 pid
    [ -s "$file" ] || return 1
    pid=$(cat "$file")
    [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$name"
}

# True while the pid in FILE runs at all. Right after "cmd &" the pid may still be a copy of this
# script that has not yet exec'd the program, so a start-up wait cannot ask for the program's name.
running() {
    local pid
    [ -s "$1" ] || return 1
    pid=$(cat "$1")
    [ -r "/proc/$pid/stat" ] && ! awk '{ exit $3 != "Z" }' "/proc/$pid/stat" 2>/dev/null
}

# Sends SIGNAL to the process in FILE if it is still NAME, waits up to SECONDS for it to end, then kills it.
end_process() {
    local file=$1 name=$2 signal=$3 seconds=$4 pid i
    for ((i = 0; i < 20; i++)); do # a process just started may not have exec'd its program yet
        if ! running "$file" || alive "$file" "$name"; then break; fi
        sleep 0.05
    done
    if alive "$file" "$name"; then
        pid=$(cat "$file")
        kill "-$signal" "$pid" 2>/dev/null || true
        for ((i = 0; i < seconds * 20; i++)); do
            alive "$file" "$name" || break
            sleep 0.05
        done
        if alive "$file" "$name"; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$file"
}

cmd_start() {
    need_pulse
    local dir owner sock i
    dir=$(absdir "$1")
    owner=${2:-}
    sock=$(socket_of "$dir")
    [ ${#sock} -lt 100 ] || die "directory path too long for a socket: $dir"
    alive "$dir/pulse.pid" pulseaudio && die "a server already runs in $dir"

    mkdir -p "$dir/run/pulse" "$dir/home" "$dir/state"
    chmod 700 "$dir/run" "$dir/run/pulse"
    printf 'autospawn = no\ndefault-server = unix:%s\n' "$sock" >"$dir/client.conf"

    # Its own runtime, state and home directories, so it clashes with no other server on the machine.
    env -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER \
        HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config" \
        XDG_STATE_HOME="$dir/state" PULSE_RUNTIME_PATH="$dir/run/pulse" PULSE_STATE_PATH="$dir/state" \
        pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit -n \
        --use-pid-file=false --disable-shm=true --log-target="file:$dir/pulse.log" \
        --load="module-null-sink sink_name=$SINK" \
        --load="module-native-protocol-unix socket=$sock auth-anonymous=1" \
        </dev/null >"$dir/pulse.out" 2>&1 &
    echo $! >"$dir/pulse.pid"

    for ((i = 0; i < 200; i++)); do
        if ! running "$dir/pulse.pid"; then
            cat "$dir/pulse.out" "$dir/pulse.log" >&2 2>/dev/null || true
            cmd_stop "$dir"
            die "the server did not start"
        fi
        as_client "$dir" pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    if ! as_client "$dir" pactl set-default-sink "$SINK" >/dev/null 2>&1; then
        cmd_stop "$dir"
        die "the server does not answer on $sock"
    fi

    # A null sink with nothing playing renders two seconds ahead, and a stream that joins it can
    # take back only a few milliseconds of that: a cue would sound (and be recorded) up to two
    # seconds late, and a cue cut off by a newer one would vanish. A low-latency stream of silence
    # keeps the sink rendering in small steps, as a sound card's sink does.
    client_cmd "$dir"
    "${CLIENT[@]}" pacat --playback -d "$SINK" --raw --format=s16le --rate=44100 --channels=2 \
        --latency-msec=20 --client-name=pulse_null_sink_keeper </dev/zero >"$dir/keeper.out" 2>&1 &
    echo $! >"$dir/keeper.pid"
    for ((i = 0; i < 200; i++)); do
        running "$dir/keeper.pid" || { cat "$dir/keeper.out" >&2; cmd_stop "$dir"; die "the keeper ended at once"; }
        [ -n "$(as_client "$dir" pactl list short sink-inputs 2>/dev/null)" ] && break
        sleep 0.05
    done

    if [ -n "$owner" ]; then
        # Stops the server when its owner ends without calling "stop" (a killed test run).
        (
            trap 'exit 0' TERM
            while kill -0 "$owner" 2>/dev/null; do sleep 1; done
            end_process "$dir/parecord.pid" parecord INT 2
            end_process "$dir/keeper.pid" pacat TERM 2
            end_process "$dir/pulse.pid" pulseaudio TERM 5
        ) </dev/null >/dev/null 2>&1 &
        echo $! >"$dir/watchdog.pid"
    fi
    client_env "$dir"
}

cmd_env() {
    local dir
    dir=$(absdir "$1")
    client_env "$dir"
}

cmd_record() {
    need_pulse
    local dir out i
    dir=$(absdir "$1")
    out=${2:?no output file given}
    alive "$dir/pulse.pid" pulseaudio || die "no server runs in $dir"
    alive "$dir/parecord.pid" parecord && die "a recording already runs in $dir"
    rm -f "$out"
    # Small fragments, so the last milliseconds reach the file before the recorder is stopped.
    client_cmd "$dir"
    "${CLIENT[@]}" parecord -d "$SINK.monitor" --file-format=wav --format=s16le --rate=22050 \
        --channels=1 --latency-msec=20 "$out" </dev/null >"$dir/parecord.out" 2>&1 &
    echo $! >"$dir/parecord.pid"
    for ((i = 0; i < 200; i++)); do
        running "$dir/parecord.pid" || { cat "$dir/parecord.out" >&2; die "the recorder ended at once"; }
        if [ -n "$(as_client "$dir" pactl list short source-outputs 2>/dev/null)" ]; then
            return 0
        fi
        sleep 0.05
    done
    die "the recorder did not connect"
}

cmd_endrecord() {
    local dir
    dir=$(absdir "$1")
    alive "$dir/parecord.pid" parecord || die "no recording runs in $dir"
    sleep 0.2
    # SIGINT lets the recorder write the WAV header's final lengths.
    end_process "$dir/parecord.pid" parecord INT 5
}

cmd_measure() {
    need_sox
    local wav=${1:?no recording given}
    [ -s "$wav" ] || die "no recording in $wav"
    sox "$wav" -t dat - | awk '
        /^;/ { next }
        {
            v = $2 < 0 ? -$2 : $2
            if (v > max) max = v
            sum += $2 * $2; n++
            if (v > 0.05) loud[int($1 / 0.005)] = 1
        }
        END {
            for (w in loud) windows++
            printf "%.4f %.4f %.4f\n", max, n ? sqrt(sum / n) : 0, windows * 0.005
        }'
}

cmd_length() {
    need_sox
    local wav=${1:?no recording given}
    [ -s "$wav" ] || die "no recording in $wav"
    soxi -D "$wav"
}

cmd_stop() {
    local dir
    dir=$(absdir "$1")
    end_process "$dir/watchdog.pid" pulse_null_sink TERM 2
    end_process "$dir/parecord.pid" parecord INT 5
    end_process "$dir/keeper.pid" pacat TERM 2
    end_process "$dir/pulse.pid" pulseaudio TERM 5
}

# The sound test. Each case plays through play_cue into the null sink and measures the recording.
cmd_selftest() {
    need_pulse
    need_sox
    local play_cue=${1:?no play_cue given} dir failures=0 line
    [ -x "$play_cue" ] || die "not a program: $play_cue"
    SELFTEST_DIR=$(mktemp -d /tmp/pzsound.XXXXXX)
    dir=$SELFTEST_DIR
    trap 'cmd_stop "$SELFTEST_DIR"; rm -rf "$SELFTEST_DIR"' EXIT
    cmd_start "$dir" $$ >"$dir/client.env"
    while IFS= read -r line; do export "${line?}"; done <"$dir/client.env"
    export SDL_AUDIODRIVER=pulseaudio

    # Cues as the game stores them: 8-bit unsigned mono PCM.
    sox -n -r 22050 -b 8 -e unsigned-integer -c 1 "$dir/short.wav" synth 0.25 sine 880 vol 0.5
    sox -n -r 11025 -b 8 -e unsigned-integer -c 1 "$dir/long.wav" synth 1.0 sine 440 vol 0.5

    # name, expected sounding seconds (- for silence), lowest and highest allowed, play_cue arguments
    local cases=(
        "22050 Hz cue plays whole|0.25|0.23|0.30|2 $dir/short.wav"
        "11025 Hz cue plays whole, end included|1.00|0.98|1.08|1 $dir/long.wav"
        "newer cue cuts off the sounding one|0.55|0.50|0.70|1 $dir/long.wav 6 $dir/short.wav 300"
        "no cue, no sound|-|0|0|0 $dir/short.wav"
    )
    local entry name expected low high args max rms sounding length
    for entry in "${cases[@]}"; do
        IFS='|' read -r name expected low high args <<<"$entry"
        cmd_record "$dir" "$dir/rec.wav"
        # shellcheck disable=SC2086 # args is a list of words
        if ! "$play_cue" $args 2>"$dir/play.err"; then
            cat "$dir/play.err" >&2
            cmd_endrecord "$dir"
            echo "FAIL: $name: play_cue failed" >&2
            failures=$((failures + 1))
            continue
        fi
        cmd_endrecord "$dir"
        read -r max rms sounding < <(cmd_measure "$dir/rec.wav")
        length=$(cmd_length "$dir/rec.wav")
        echo "$name: max $max, rms $rms, sounding $sounding s (expected $expected s) in $length s"
        if [ "$expected" = - ]; then
            # The recording must cover the run, or silence would prove nothing.
            if awk -v m="$max" -v l="$length" 'BEGIN { exit !(m < 0.01 && l > 0.4) }'; then continue; fi
            echo "FAIL: $name: wanted at least 0.4 s of silence" >&2
        else
            if awk -v m="$max" -v s="$sounding" -v lo="$low" -v hi="$high" \
                'BEGIN { exit !(m > 0.2 && s >= lo && s <= hi) }'; then continue; fi
            echo "FAIL: $name: wanted a peak above 0.2 sounding $low..$high s" >&2
        fi
        failures=$((failures + 1))
    done
    [ "$failures" -eq 0 ] || die "$failures case(s) failed"
    echo "all cases passed"
}

# Sound comes back by itself after the sound server went away and a new one started. SPEAK is the
# game's sound side driven a command a line (tests/sound/speak.cpp).
cmd_recoverytest() {
    need_pulse
    need_sox
    local speak=${1:?no speak program given} dir line report max rms sounding
    [ -x "$speak" ] || die "not a program: $speak"
    SELFTEST_DIR=$(mktemp -d /tmp/pzsound.XXXXXX)
    dir=$SELFTEST_DIR
    SPEAK_PID=
    trap 'exec 7>&- 2>/dev/null; [ -n "$SPEAK_PID" ] && kill "$SPEAK_PID" 2>/dev/null; cmd_stop "$SELFTEST_DIR"; rm -rf "$SELFTEST_DIR"' EXIT
    cmd_start "$dir" $$ >"$dir/client.env"
    while IFS= read -r line; do export "${line?}"; done <"$dir/client.env"
    export SDL_AUDIODRIVER=pulseaudio

    mkfifo "$dir/speak.in"
    "$speak" <"$dir/speak.in" >"$dir/speak.out" 2>"$dir/speak.err" &
    SPEAK_PID=$!
    exec 7>"$dir/speak.in"
    local reports=0
    # Asks the speaker to finish what it was given and sets REPORT to its answer.
    sync_speaker() {
        local i
        echo sync >&7
        reports=$((reports + 1))
        for ((i = 0; i < 700; i++)); do
            [ "$(wc -l <"$dir/speak.out")" -ge "$reports" ] && break
            kill -0 "$SPEAK_PID" 2>/dev/null || { cat "$dir/speak.err" >&2; die "the speaker ended"; }
            sleep 0.05
        done
        [ "$(wc -l <"$dir/speak.out")" -ge "$reports" ] || die "the speaker did not answer"
        REPORT=$(sed -n "${reports}p" "$dir/speak.out")
    }
    # Plays the sweep (cue 1, about two seconds) into a recording and sets max and sounding. Not in
    # a subshell, so a failure here ends the test.
    play_recorded() {
        cmd_record "$dir" "$dir/$1.wav"
        echo "play 1" >&7
        sync_speaker
        sleep 3
        cmd_endrecord "$dir"
        cmd_measure "$dir/$1.wav" >"$dir/$1.measure"
        read -r max rms sounding <"$dir/$1.measure"
    }
    # A loaded machine can start the recorder late and miss the head of the sweep; silence gives 0 s.
    loud() { awk -v m="$1" -v s="$2" 'BEGIN { exit !(m > 0.2 && s > 0.4) }'; }

    play_recorded before
    echo "before the restart: $REPORT; max $max, sounding $sounding s"
    [ -n "$max" ] || die "no measurement before the restart"
    loud "$max" "$sounding" || die "the first cue was not heard (peak $max, $sounding s)"

    cmd_stop "$dir"
    sleep 0.5
    echo "play 1" >&7
    sync_speaker
    echo "server gone: $REPORT"
    case $REPORT in *device=0*) ;; *) die "the speaker still claims a device without a server: $REPORT" ;; esac
    # The retry interval has passed by the time the new server answers.
    sleep 2.1
    cmd_start "$dir" $$ >/dev/null

    play_recorded after
    echo "after the restart: $REPORT; max $max, sounding $sounding s"
    [ -n "$max" ] || die "no measurement after the restart"
    case $REPORT in *device=1*) ;; *) die "the speaker found no device on the new server: $REPORT" ;; esac
    loud "$max" "$sounding" || die "the cue after the restart was not heard (peak $max, $sounding s)"
    # Background processes started since hold the pipe open too, so the speaker is told to end.
    echo quit >&7
    exec 7>&-
    wait "$SPEAK_PID" || die "the speaker failed: $(cat "$dir/speak.err")"
    SPEAK_PID=
    echo "sound came back by itself"
}

case "${1:-}" in
start) shift; cmd_start "$@" ;;
env) shift; cmd_env "$@" ;;
record) shift; cmd_record "$@" ;;
endrecord) shift; cmd_endrecord "$@" ;;
measure) shift; cmd_measure "$@" ;;
length) shift; cmd_length "$@" ;;
stop) shift; cmd_stop "$@" ;;
selftest) shift; cmd_selftest "$@" ;;
recoverytest) shift; cmd_recoverytest "$@" ;;
*)
    sed -n '2,/^set -euo/p' "$0" | sed '$d' >&2
    exit 64
    ;;
esac
