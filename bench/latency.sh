# shellcheck shell=bash
# Input to screen, sourced by bench/run.sh: press the real game's window with XTest and time until the
# X server reports damage in the region the press must change, beside the floor program (an empty Qt
# Widgets window of the same size that repaints the same region on the same input), in the same run.
# The game plays its cues into a private PulseAudio server's null sink.
#
# Each case is one line of LATENCY_CASES: "name|input|region|press|goal":
#   input   what inputlag sends: button:X,Y (a click at X,Y of the window, press and release at
#           once), button:X,Y,MS (the button held MS milliseconds, timed from the release) or key:NAME
#   region  X,Y,W,H of the window that must change (the floor repaints the same)
#   press   a shell command run once before the case, with MAIN set to the game's window (e.g. to
#           give the window the focus for a key), or "-"
#   goal    the most the game may take as a multiple of the floor, or "-" for a figure shown for
#           reference only; it holds for the medians and for the 90th percentile of warm inputs (of 5
#           first and 15 quiet inputs, the 90th percentile is about the worst one, shown without a goal)
#
# A turn button acts when it is let go, as the floor does, so a player's click (held 80 ms) is timed
# from the release. The click with no hold at all is shown beside it: there the button's own pressed
# look, which a player sees during the hold, is drawn and sent to the screen before the turn.
# A new case is one more line; its rows appear in the table by themselves.
#
# Each case is measured LATENCY_RUNS times (default 5), each time in a freshly started game:
#   first  the first input after start (the greeting answered)
#   warm   20 inputs 0.3 s apart
#   quiet  3 inputs, each after 6.5 s without one (the sound device has rested meanwhile)
# and once a run, after one more input, the longest gap between two banner repaints over 7.5 s.
#
# device_rest_cpu: what an open but silent sound device costs (the game's sound side and the sound
# server) against a rested one, with the game's sound side driven by tests/sound/speak.

LATENCY_CASES=(
    "turn (clockwise button, a player's click)|button:488,168,80|430,61,60,60|-|1.5"
    "turn (clockwise button, pressed and released at once)|button:488,168|430,61,60,60|-|-"
    # The board target: the first arrow shows it at the centre (10, 8), then it steps to (11, 8) and
    # back; its outline covers columns 9 to 12 of rows 7 to 9 on the way.
    "move the board target (arrow keys)|key:Right/Left|180,191,80,60|xdotool windowactivate --sync \"\$MAIN\"|1.5"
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

# cpu share of one core used by PID between two tick readings over SECONDS
cpu_share() { awk -v a="$1" -v b="$2" -v t="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", 100 * (b - a) / hz / t}'; }

# device_rest_cpu PULSE_DIR: CPU over 30 s of quiet after a cue, resting after 5 s against never.
device_rest_cpu() {
    local pulse=$1 speak=$BUILD/tests/sound/speak server rest round p a b a2 b2 t0 t1 t own srv
    [ -x "$speak" ] || { echo "no $speak: skipping the device rest figure" >&2; return 0; }
    server=$(cat "$pulse/pulse.pid")
    declare -A owns=() srvs=()
    echo "== an open silent device against a rested one: 2 rounds of 30 s quiet after a cue"
    for round in 1 2; do
        for rest in 5000 0; do
            rm -f "$BENCH_TMP/speak.in"
            mkfifo "$BENCH_TMP/speak.in"
            "$speak" "$rest" <"$BENCH_TMP/speak.in" >/dev/null 2>>"$BENCH_TMP/programs.log" &
            p=$!
            exec 8>"$BENCH_TMP/speak.in"
            echo "play 6" >&8
            sleep 6 # past the rest
            a=$(cpu_ticks "$p"); b=$(cpu_ticks "$server"); t0=$(now_s)
            sleep 30
            a2=$(cpu_ticks "$p"); b2=$(cpu_ticks "$server"); t1=$(now_s)
            echo quit >&8
            exec 8>&-
            wait "$p"
            t=$(awk -v x="$t0" -v y="$t1" 'BEGIN {print y - x}')
            own=$(cpu_share "$a" "$a2" "$t"); srv=$(cpu_share "$b" "$b2" "$t")
            owns[$rest]+="$own "; srvs[$rest]+="$srv "
            printf '  round %d, %s: sound side %s%%, sound server %s%% of one core\n' "$round" \
                "$([ "$rest" = 0 ] && echo "kept open" || echo "rested after 5 s")" "$own" "$srv"
        done
    done
    local ro rs oo os
    ro=$(tr ' ' '\n' <<<"${owns[5000]}" | grep . | median); rs=$(tr ' ' '\n' <<<"${srvs[5000]}" | grep . | median)
    oo=$(tr ' ' '\n' <<<"${owns[0]}" | grep . | median); os=$(tr ' ' '\n' <<<"${srvs[0]}" | grep . | median)
    row "CPU while quiet, device rested after 5 s: sound side + sound server" "$ro % + $rs %" "2 rounds of 30 s" \
        "kept open: $oo % + $os %" "$(ratio "$(awk -v a="$ro" -v b="$rs" 'BEGIN {print a + b}')" \
        "$(awk -v a="$oo" -v b="$os" 'BEGIN {print a + b}')")" "rest pays if < 1: $(verdict \
        "$(ratio "$(awk -v a="$ro" -v b="$rs" 'BEGIN {print a + b}')" "$(awk -v a="$oo" -v b="$os" 'BEGIN {print a + b}')")" 0.999)"
}

input_to_screen() {
    local pulse entry name input region press goal dir run kind line which g f gm gp r status=0
    pulse=$BENCH_TMP/pulse
    bash "$PULSE_HELPER" start "$pulse" $$ >"$BENCH_TMP/pulse.env" || { echo "no PulseAudio server" >&2; return 1; }
    while IFS= read -r line; do export "${line?}"; done <"$BENCH_TMP/pulse.env"
    export SDL_AUDIODRIVER=pulseaudio
    for entry in "${LATENCY_CASES[@]}"; do
        IFS='|' read -r name input region press goal <<<"$entry"
        echo "== input to screen, $name: $LATENCY_RUNS runs of game and floor, PulseAudio null sink"
        dir=$(mktemp -d "$BENCH_TMP/lag.XXXXXX")
        for run in $(seq 1 "$LATENCY_RUNS"); do
            for kind in floor game; do
                latency_run "$kind" "$name" "$input" "$region" "$press" "$dir" || { status=1; break 2; }
            done
            printf '  run %d: first input game %s ms, floor %s ms; longest banner gap %s\n' "$run" \
                "$(tail -n 1 "$dir/game.first")" "$(tail -n 1 "$dir/floor.first")" \
                "$(tail -n 1 "$dir/game.gaplog" | awk '{print $2 " ms, ending " $4 " s after the cue"}')"
        done
        [ "$status" = 0 ] || break
        for which in first warm quiet; do
            for stat in median p90; do
                g=$($stat <"$dir/game.$which"); f=$($stat <"$dir/floor.$which")
                r=$(ratio "$g" "$f")
                row "input to screen, $name: $which ($stat)" "$(fmt "$g" 1) ms" \
                    "$(minmax <"$dir/game.$which") ms ($(grep -c '' "$dir/game.$which") inputs)" \
                    "$(fmt "$f" 1) ms (empty Qt window)" "$r" \
                    "$(if [ "$goal" = - ]; then echo "— (reference)"
                    elif [ "$stat" = p90 ] && [ "$which" != warm ]; then echo "— (shown)"
                    else echo "≤ $goal × floor: $(verdict "$r" "$goal")"; fi)"
            done
        done
        gm=$(median <"$dir/game.gap"); gp=$(sort -g "$dir/game.gap" | tail -n 1)
        row "longest gap between banner repaints, 7.5 s after a cue ($name)" "$(fmt "$gm" 1) ms" \
            "$(minmax <"$dir/game.gap") ms ($LATENCY_RUNS runs)" "100 ms (its step)" "$(ratio "$gp" 100) (worst)" \
            "worst < 125 ms: $(verdict "$gp" 124.999)"
    done
    device_rest_cpu "$pulse" || status=1
    bash "$PULSE_HELPER" stop "$pulse"
    return "$status"
}
