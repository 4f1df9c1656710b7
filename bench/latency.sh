# shellcheck shell=bash
# Input to screen, sourced by bench/run.sh: press the real game's window with XTest and time until the
# X server reports damage in the region the press must change, beside the floor program (an empty Qt
# Widgets window of the same size that repaints the same region on the same input), in the same run.
# The game plays its cues into a private PulseAudio server's null sink.
#
# Each case is one line of LATENCY_CASES: "name|input|region|press":
#   input   what inputlag sends: button:X,Y (a click at X,Y of the window) or key:NAME
#   region  X,Y,W,H of the window that must change (the floor repaints the same)
#   press   a shell command run once before the case, with MAIN set to the game's window (e.g. to
#           give the window the focus for a key), or "-"
# A new case is one more line; its rows appear in the table by themselves.
#
# Each case is measured LATENCY_RUNS times (default 5), each time in a freshly started game:
#   first  the first input after start (the greeting answered)
#   warm   20 inputs 0.3 s apart
#   quiet  3 inputs, each after 6.5 s without one (the sound device has rested meanwhile)
# and once a run, after one more input, the longest gap between two banner repaints over 7.5 s.

LATENCY_CASES=(
    "turn (clockwise button)|button:488,168|430,61,60,60|-"
)
LATENCY_RUNS=${LATENCY_RUNS:-5}
LAG=$BUILD/bench/inputlag
PULSE_HELPER=$HERE/../tests/sound/pulse_null_sink.sh
BANNER_REGION=0,391,520,15

# the 90th percentile (nearest rank) of the numbers on stdin
p90() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else {k = int(0.9 * NR); if (k < 0.9 * NR) k++; print v[k]}}'; }

# latency_lines OUT_PREFIX WINDOW INPUT REGION WAIT...: appends the figures to OUT_PREFIX files
latency_measure() {
    local out=$1 window=$2 input=$3 region=$4
    shift 4
    "$LAG" "$window" "$input" "$region" "$@" >>"$out" || { echo "inputlag: no answer to $input" >&2; return 1; }
}

# Starts PROGRAM (game or floor), waits for its window and sets MAIN; the game's greeting is answered.
latency_start() {
    local kind=$1 region=$2 info
    if [ "$kind" = game ]; then
        XDG_CONFIG_HOME=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX") PARZELLA_EXPLODE_PAUSE_MS=0 "$GAME" \
            2>>"$BENCH_TMP/programs.log" &
        LATENCY_PID=$!
        E2E_PIDS+=("$LATENCY_PID")
        MAIN=$(e2e_wait_window "$MAIN_TITLE") || { echo "no main window" >&2; return 1; }
        info=$(e2e_wait_window "$INFO_TITLE") || { echo "no info dialog" >&2; return 1; }
        sleep 0.5
        xdotool windowactivate --sync "$info" key Return
        e2e_wait_gone "$INFO_TITLE" || { echo "the info dialog stayed" >&2; return 1; }
    else
        XDG_CONFIG_HOME=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX") "$FLOOR" "$region" 2>>"$BENCH_TMP/programs.log" &
        LATENCY_PID=$!
        E2E_PIDS+=("$LATENCY_PID")
        MAIN=$(e2e_wait_window "$FLOOR_TITLE") || { echo "no floor window" >&2; return 1; }
        xdotool windowactivate --sync "$MAIN"
    fi
    sleep 1
}

latency_stop() {
    kill -KILL "$LATENCY_PID" 2>/dev/null
    wait "$LATENCY_PID" 2>/dev/null
    return 0 # the status of a killed program
}

# One run of one case for game or floor: first, warm, banner gap (game only), quiet.
latency_run() {
    local kind=$1 name=$2 input=$3 region=$4 press=$5 dir=$6 waits gap
    latency_start "$kind" "$region" || return 1
    [ "$press" = - ] || eval "$press"
    latency_measure "$dir/$kind.first" "$MAIN" "$input" "$region" 0 || { latency_stop; return 1; }
    waits=$(printf '0.3 %.0s' $(seq 20))
    # shellcheck disable=SC2086 # a list of waits
    latency_measure "$dir/$kind.warm" "$MAIN" "$input" "$region" $waits || { latency_stop; return 1; }
    if [ "$kind" = game ]; then
        gap=$("$LAG" --gaps "$BANNER_REGION" 7.5 "$MAIN" "$input" "$region" 0.3 | tee -a "$dir/game.gaplog" | awk '/^gap/ {print $2}')
        [ -n "$gap" ] || { echo "no banner figure" >&2; latency_stop; return 1; }
        echo "$gap" >>"$dir/game.gap"
    fi
    latency_measure "$dir/$kind.quiet" "$MAIN" "$input" "$region" 6.5 6.5 6.5 || { latency_stop; return 1; }
    latency_stop
}

input_to_screen() {
    local pulse entry name input region press dir run kind line which g f gm fm gp fp r status=0
    pulse=$BENCH_TMP/pulse
    bash "$PULSE_HELPER" start "$pulse" $$ >"$BENCH_TMP/pulse.env" || { echo "no PulseAudio server" >&2; return 1; }
    while IFS= read -r line; do export "${line?}"; done <"$BENCH_TMP/pulse.env"
    export SDL_AUDIODRIVER=pulseaudio
    for entry in "${LATENCY_CASES[@]}"; do
        IFS='|' read -r name input region press <<<"$entry"
        echo "== input to screen, $name: $LATENCY_RUNS runs of game and floor, PulseAudio null sink"
        dir=$(mktemp -d "$BENCH_TMP/lag.XXXXXX")
        for run in $(seq 1 "$LATENCY_RUNS"); do
            for kind in floor game; do
                latency_run "$kind" "$name" "$input" "$region" "$press" "$dir" || { status=1; break 2; }
            done
            printf '  run %d: first turn game %s ms, floor %s ms; banner gap %s ms\n' "$run" \
                "$(tail -n 1 "$dir/game.first")" "$(tail -n 1 "$dir/floor.first")" "$(tail -n 1 "$dir/game.gap")"
        done
        [ "$status" = 0 ] || break
        for which in first warm quiet; do
            for stat in median p90; do
                g=$($stat <"$dir/game.$which"); f=$($stat <"$dir/floor.$which")
                r=$(ratio "$g" "$f")
                row "input to screen, $name: $which ($stat)" "$(fmt "$g" 1) ms" \
                    "$(minmax <"$dir/game.$which") ms ($(grep -c '' "$dir/game.$which") inputs)" \
                    "$(fmt "$f" 1) ms (empty Qt window)" "$r" "≤ 1.5 × floor: $(verdict "$r" 1.5)"
            done
        done
        gm=$(median <"$dir/game.gap"); gp=$(sort -g "$dir/game.gap" | tail -n 1)
        row "longest gap between banner repaints, 7.5 s after a cue ($name)" "$(fmt "$gm" 1) ms" \
            "$(minmax <"$dir/game.gap") ms ($LATENCY_RUNS runs)" "100 ms (its step)" "$(ratio "$gp" 100) (worst)" \
            "worst < 125 ms: $(verdict "$gp" 124.999)"
    done
    bash "$PULSE_HELPER" stop "$pulse"
    return "$status"
}
