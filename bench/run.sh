#!/usr/bin/env bash
# Runs every benchmark and prints one table: each figure's median and spread beside its floor.
#
#   bash bench/run.sh [BUILD_DIR]          (make bench does this with BUILD_DIR=build)
#
# 1. The drawing benchmarks (field_bench, Google Benchmark, 10 repetitions, offscreen).
# 2. The whole program under Xvfb with openbox, each run beside the floor program (an empty Qt Widgets
#    window of the main window's size) started on the same display in the same round:
#    - start-up: exec until the main window is mapped and viewable, without the opening effect's pauses,
#      and until its first frame has covered it;
#    - peak memory: VmHWM two seconds after the window is mapped;
#    - CPU: utime+stime while a level runs untouched (clock and banner), as a share of one core;
#    - the clock's pace: ticks per second read off the time bar (bench/clock/clockpace.cpp).
# 3. Input to screen (bench/latency.sh): XTest presses timed until XDamage reports the changed region,
#    the game with a private PulseAudio server beside the floor program repainting the same region.
#
# Environment: RUNS (start-up and memory rounds, default 10), CPU_RUNS (default 3), CPU_SECONDS
# (default 60), CLOCK_RUNS (default 2), CLOCK_SECONDS (default 60), LATENCY_RUNS (default 5);
# SKIP_FIELD=1, SKIP_PROGRAM=1, SKIP_STARTUP=1, SKIP_CPU=1, SKIP_CLOCK=1 or SKIP_LATENCY=1 leave a
# part out.
set -uo pipefail

# A desktop session has a session bus. Without one, the sound library's start forks a bus launcher,
# and after that fork the game's first write to each page of its memory copies the page: the first
# turn after start paid about 0.6 ms for it. Measure game and floor as on a desktop.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- bash "$0" "$@"
fi

BUILD=$(cd "${1:-build}" && pwd) || exit 2
HERE=$(cd "$(dirname "$0")" && pwd)
RUNS=${RUNS:-10}
CPU_RUNS=${CPU_RUNS:-3}
CPU_SECONDS=${CPU_SECONDS:-60}
GAME=$BUILD/parzella
FLOOR=$BUILD/bench/parzella_floor
WATCH=$BUILD/bench/mapwatch
FIELD=$BUILD/bench/field_bench
CLOCKPACE=$BUILD/bench/clockpace
CLOCK_RUNS=${CLOCK_RUNS:-2}
CLOCK_SECONDS=${CLOCK_SECONDS:-60}
MAIN_TITLE="Parzella V2.4 - Freeware"
INFO_TITLE="Tamorin - Freeware-Info"
FLOOR_TITLE="Parzella floor"

# shellcheck source-path=SCRIPTDIR source=../tests/e2e/lib.sh
. "$HERE/../tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/soak/display.sh
. "$HERE/../tests/soak/display.sh"
BENCH_TMP=$(mktemp -d /tmp/parzella-bench.XXXXXX)
# shellcheck disable=SC2317 # run by the trap
bench_cleanup() {
    e2e_cleanup
    rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT
ROWS=()

# median of the numbers on stdin (the mean of the middle two for an even count)
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
minmax() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s", lo "–" hi}'; }
# row FIGURE MEDIAN SPREAD FLOOR RATIO GOAL
row() { ROWS+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); }
# fmt VALUE DIGITS [FACTOR]
fmt() { awk -v v="$1" -v d="${2:-2}" -v k="${3:-1}" 'BEGIN {printf "%.*f", d, v * k}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.4g", a / b; else print "nan"}'; }
# verdict VALUE LIMIT: "met" when VALUE <= LIMIT
verdict() { awk -v v="$1" -v l="$2" 'BEGIN {print (v != "nan" && v <= l) ? "met" : "MISSED"}'; }

# ---- drawing benchmarks ----------------------------------------------------------------------------
field_benchmarks() {
    local csv=$BENCH_TMP/field.csv
    echo "== field_bench (10 repetitions)"
    QT_QPA_PLATFORM=offscreen "$FIELD" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        --benchmark_out="$csv" --benchmark_out_format=csv || {
        echo "field_bench failed" >&2
        return 1
    }
    # real time of an aggregate, in ms, from the CSV (name,iterations,real_time,cpu_time,time_unit,...)
    agg() {
        awk -F, -v pre="\"$1" -v suf="_$2\"" '
            index($1, pre) == 1 && substr($1, length($1) - length(suf) + 1) == suf {
                f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
                printf "%.6f", $3 * f; exit }' "$csv"
    }
    local m s fl r
    m=$(agg BM_BoxPaint median); s=$(agg BM_BoxPaint stddev); fl=$(agg BM_CanvasMemcpy median)
    r=$(ratio "$m" "$fl")
    row "full repaint of the field (boxPaint)" "$(fmt "$m" 1 1000) µs" "±$(fmt "$s" 1 1000) µs" \
        "$(fmt "$fl" 1 1000) µs (one memcpy of the canvas)" "$r" "≤ 8 × floor: $(verdict "$r" 8)"
    m=$(agg BM_RgbaBoxPaint median); s=$(agg BM_RgbaBoxPaint stddev)
    r=$(ratio "$m" "$fl")
    row "full repaint of the field, a browser's pixel order (R, G, B, A)" "$(fmt "$m" 1 1000) µs" \
        "±$(fmt "$s" 1 1000) µs" "$(fmt "$fl" 1 1000) µs (one memcpy of the canvas)" "$r" "≤ 8 × floor: $(verdict "$r" 8)"
    m=$(agg BM_SweepFrame300Cells median); s=$(agg BM_SweepFrame300Cells stddev); r=$(ratio "$m" 50)
    row "one sweep frame, 300 cells (drawing)" "$(fmt "$m" 1 1000) µs" "±$(fmt "$s" 1 1000) µs" "50 ms (wait after it)" \
        "$r" "< 0.05: $(verdict "$r" 0.05)"
    m=$(agg BM_PlaceFrame9Stones median); s=$(agg BM_PlaceFrame9Stones stddev); r=$(ratio "$m" 10)
    row "one placing frame, 9 stones (drawing)" "$(fmt "$m" 2 1000) µs" "±$(fmt "$s" 2 1000) µs" "10 ms (wait after it)" \
        "$r" "< 0.05: $(verdict "$r" 0.05)"
    m=$(agg BM_PlacePieceWhole median); s=$(agg BM_PlacePieceWhole stddev); r=$(ratio "$m" 100)
    row "PlacePiece, whole effect" "$(fmt "$m" 2) ms" "±$(fmt "$s" 2) ms" "100 ms (nominal)" "$r" \
        "≤ 1.05: $(verdict "$r" 1.05)"
    m=$(agg BM_SweepBoardWhole median); s=$(agg BM_SweepBoardWhole stddev); r=$(ratio "$m" 1700)
    row "SweepBoard, whole effect" "$(fmt "$m" 1) ms" "±$(fmt "$s" 1) ms" "1700 ms (nominal)" "$r" \
        "≤ 1.05: $(verdict "$r" 1.05)"
}

# ---- the whole program -----------------------------------------------------------------------------
# One watched start: prints "map_ms hwm_kb frame_ms"; a fresh settings folder each time.
# PAUSE is the opening effect's pause (0: the effect's work without its waits, -1: no effect at all).
watched_start() {
    local title=$1 prog=$2 pause=${3:-0} cfg out
    cfg=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX")
    out=$(XDG_CONFIG_HOME=$cfg PARZELLA_EXPLODE_PAUSE_MS=$pause "$WATCH" --title "$title" --hold 2 -- "$prog" \
        2>>"$BENCH_TMP/programs.log") || return 1
    rm -rf "$cfg"
    sed -E 's/.*map_ms=([0-9.]+) frame_ms=([-0-9.]+).*hwm_kb=([0-9]+).*/\1 \3 \2/' <<<"$out"
}

# utime+stime of a process in clock ticks
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
now_s() { date +%s.%N; }

startup_and_memory() {
    echo "== start-up and peak memory: $RUNS rounds of game and floor (after one warm-up round)"
    local i g f n gs=() gm=() gf=() fs=() fm=() ff=() ns=() nm=() nf=()
    for i in $(seq 0 "$RUNS"); do
        g=$(watched_start "$MAIN_TITLE" "$GAME") || { echo "the game's window did not appear" >&2; return 1; }
        f=$(watched_start "$FLOOR_TITLE" "$FLOOR") || { echo "the floor's window did not appear" >&2; return 1; }
        n=$(watched_start "$MAIN_TITLE" "$GAME" -1) || { echo "the game's window did not appear" >&2; return 1; }
        [ "$i" = 0 ] && continue # warm-up: page cache, font cache, the X server's first clients
        read -r "gs[i]" "gm[i]" "gf[i]" <<<"$g"
        read -r "fs[i]" "fm[i]" "ff[i]" <<<"$f"
        read -r "ns[i]" "nm[i]" "nf[i]" <<<"$n"
        printf '  round %2d: game %7.2f ms (frame %7.2f) %6d kB   floor %7.2f ms (frame %7.2f) %6d kB   game without effect %7.2f ms %6d kB\n' \
            "$i" "${gs[i]}" "${gf[i]}" "${gm[i]}" "${fs[i]}" "${ff[i]}" "${fm[i]}" "${ns[i]}" "${nm[i]}"
    done
    local gmed fmed r
    gmed=$(printf '%s\n' "${gs[@]}" | median); fmed=$(printf '%s\n' "${fs[@]}" | median)
    r=$(ratio "$gmed" "$fmed")
    row "start-up: exec to main window mapped (effect pauses 0)" "$(fmt "$gmed" 1) ms" \
        "$(printf '%s\n' "${gs[@]}" | minmax) ms" "$(fmt "$fmed" 1) ms ($(printf '%s\n' "${fs[@]}" | minmax))" \
        "$r" "≤ 1.3 × floor: $(verdict "$r" 1.3)"
    gmed=$(printf '%s\n' "${ns[@]}" | median)
    r=$(ratio "$gmed" "$fmed")
    row "(reference) start-up without the opening effect" "$(fmt "$gmed" 1) ms" \
        "$(printf '%s\n' "${ns[@]}" | minmax) ms" "$(fmt "$fmed" 1) ms" "$r" "—"
    gmed=$(printf '%s\n' "${gf[@]}" | median); fmed=$(printf '%s\n' "${ff[@]}" | median)
    r=$(ratio "$gmed" "$fmed")
    row "(reference) start-up: exec to the first frame covering the main window" "$(fmt "$gmed" 1) ms" \
        "$(printf '%s\n' "${gf[@]}" | minmax) ms" "$(fmt "$fmed" 1) ms ($(printf '%s\n' "${ff[@]}" | minmax))" "$r" "—"
    gmed=$(printf '%s\n' "${gm[@]}" | median); fmed=$(printf '%s\n' "${fm[@]}" | median)
    r=$(ratio "$gmed" "$fmed")
    row "peak memory 2 s after mapping (VmHWM)" "$(fmt "$gmed" 1 0.0009765625) MiB" \
        "$(printf '%s\n' "${gm[@]}" | awk '{printf "%.1f\n", $1 / 1024}' | minmax) MiB" \
        "$(fmt "$fmed" 1 0.0009765625) MiB" "$r" "≤ 1.4 × floor: $(verdict "$r" 1.4)"
}

cpu_idle_level() {
    echo "== CPU while a level runs untouched: $CPU_RUNS runs of $CPU_SECONDS s, the floor beside it"
    local run hz gp fp main info g0 g1 f0 f1 t0 t1 gpc fpc gc=() fc=() shot0 shot1 moved
    hz=$(getconf CLK_TCK)
    for run in $(seq 1 "$CPU_RUNS"); do
        XDG_CONFIG_HOME=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX") "$FLOOR" 2>>"$BENCH_TMP/programs.log" &
        fp=$!
        E2E_PIDS+=("$fp")
        e2e_wait_window "$FLOOR_TITLE" >/dev/null || { echo "no floor window" >&2; return 1; }
        XDG_CONFIG_HOME=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX") PARZELLA_EXPLODE_PAUSE_MS=0 "$GAME" \
            2>>"$BENCH_TMP/programs.log" &
        gp=$!
        E2E_PIDS+=("$gp")
        main=$(e2e_wait_window "$MAIN_TITLE") || { echo "no main window" >&2; return 1; }
        info=$(e2e_wait_window "$INFO_TITLE") || { echo "no info dialog" >&2; return 1; }
        sleep 0.5
        xdotool windowactivate --sync "$info" key Return
        e2e_wait_gone "$INFO_TITLE" || { echo "the info dialog stayed" >&2; return 1; }
        sleep 2
        e2e_geometry "$main"
        shot0=$BENCH_TMP/cpu0.png shot1=$BENCH_TMP/cpu1.png
        import -window root -crop "520x31+$WX+$((WY + 31))" "$shot0"
        g0=$(cpu_ticks "$gp"); f0=$(cpu_ticks "$fp"); t0=$(now_s)
        sleep "$CPU_SECONDS"
        g1=$(cpu_ticks "$gp"); f1=$(cpu_ticks "$fp"); t1=$(now_s)
        import -window root -crop "520x31+$WX+$((WY + 31))" "$shot1"
        # The time bar must have moved, or the clock was not running and the figure means nothing.
        moved=$(compare -metric AE "$shot0" "$shot1" null: 2>&1 | cut -d' ' -f1)
        kill -KILL "$gp" "$fp" 2>/dev/null # the game's audio library catches SIGTERM
        wait "$gp" "$fp" 2>/dev/null
        [ "${moved:-0}" != 0 ] || { echo "the time bar did not move: the clock was not running" >&2; return 1; }
        gpc=$(awk -v a="$g0" -v b="$g1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {printf "%.3f", 100 * (b - a) / hz / (t1 - t0)}')
        fpc=$(awk -v a="$f0" -v b="$f1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {printf "%.3f", 100 * (b - a) / hz / (t1 - t0)}')
        gc+=("$gpc"); fc+=("$fpc")
        printf '  run %d: game %s%% (%d ticks)   floor %s%% (%d ticks)   over %.1f s, time bar changed in %s px\n' \
            "$run" "$gpc" $((g1 - g0)) "$fpc" $((f1 - f0)) "$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')" "$moved"
    done
    local gmed fmed
    gmed=$(printf '%s\n' "${gc[@]}" | median); fmed=$(printf '%s\n' "${fc[@]}" | median)
    row "CPU, level running untouched ${CPU_SECONDS} s (clock, banner)" "$(fmt "$gmed" 2) % of one core" \
        "$(printf '%s\n' "${gc[@]}" | minmax) % ($CPU_RUNS runs)" "$(fmt "$fmed" 2) %" "—" \
        "< 1 %: $(verdict "$gmed" 0.999)"
}

# The clock's pace on the real game: clockpace reads the ticks off the time bar of level 1 (1850 ticks)
# while the level runs untouched for CLOCK_SECONDS.
clock_pace() {
    echo "== clock pace: $CLOCK_RUNS runs of $CLOCK_SECONDS s on the time bar"
    local run gp main info out p ps=()
    for run in $(seq 1 "$CLOCK_RUNS"); do
        XDG_CONFIG_HOME=$(mktemp -d "$BENCH_TMP/cfg.XXXXXX") PARZELLA_EXPLODE_PAUSE_MS=0 "$GAME" \
            2>>"$BENCH_TMP/programs.log" &
        gp=$!
        E2E_PIDS+=("$gp")
        main=$(e2e_wait_window "$MAIN_TITLE") || { echo "no main window" >&2; return 1; }
        info=$(e2e_wait_window "$INFO_TITLE") || { echo "no info dialog" >&2; return 1; }
        sleep 0.5
        xdotool windowactivate --sync "$info" key Return
        out=$("$CLOCKPACE" "$main" "$CLOCK_SECONDS" 1850)
        kill -KILL "$gp" 2>/dev/null
        wait "$gp" 2>/dev/null
        [ -n "$out" ] || { echo "clockpace saw no ticks" >&2; return 1; }
        p=$(sed -E 's/.*pace=([0-9.]+).*/\1/' <<<"$out")
        ps+=("$p")
        echo "  run $run: $out"
    done
    local med dev
    med=$(printf '%s\n' "${ps[@]}" | median)
    dev=$(awk -v p="$med" 'BEGIN {d = (p - 10) / 10; if (d < 0) d = -d; print d}')
    row "clock pace, level running ${CLOCK_SECONDS} s (ticks off the time bar)" "$(fmt "$med" 3) ticks/s" \
        "$(printf '%s\n' "${ps[@]}" | minmax) ($CLOCK_RUNS runs)" "10 ticks/s (nominal)" "$(ratio "$med" 10)" \
        "within 0.5 %: $(verdict "$dev" 0.005)"
}

status=0
if [ -z "${SKIP_FIELD:-}" ]; then
    field_benchmarks || status=1
fi
if [ -z "${SKIP_PROGRAM:-}" ]; then
    for f in "$GAME" "$FLOOR" "$WATCH" "$CLOCKPACE"; do
        [ -x "$f" ] || { echo "missing $f (configure with -DPARZELLA_BENCH=ON and build)" >&2; exit 2; }
    done
    soak_start_display 1024x768
    BENCH_DISPLAY=1
    [ -n "${SKIP_STARTUP:-}" ] || startup_and_memory || status=1
    [ -n "${SKIP_CPU:-}" ] || cpu_idle_level || status=1
    if [ -z "${SKIP_CLOCK:-}" ]; then
        clock_pace || status=1
    fi
fi
if [ -z "${SKIP_LATENCY:-}" ]; then
    # shellcheck source-path=SCRIPTDIR source=latency.sh
    . "$HERE/latency.sh"
    [ -n "${BENCH_DISPLAY:-}" ] || soak_start_display 1024x768
    input_to_screen || status=1
fi

echo
echo "| figure | median | spread | floor | ratio | goal |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${ROWS[@]}"
echo
echo "spread: ± one standard deviation over 10 repetitions (field_bench), min–max over the runs (whole program)"
exit $status
