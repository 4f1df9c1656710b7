#!/usr/bin/env bash
# The Windows rows of `make bench`: parzella.exe under Wine on Xvfb with openbox, each figure beside a
# floor from the same run, and one table like bench/run.sh's.
#
#   bash bench/windows/run.sh BUILD_DIR
#
# BUILD_DIR is the Windows build folder (the one holding parzella.exe) or the desktop's build folder
# (then parzella.exe is looked for in build-windows/ beside it); PARZELLA_EXE names the exe outright.
# Everything the bench makes goes to BENCH_OUT (default: bench-windows/ in the folder of the exe).
#
# Rows, each over RUNS rounds (default 10), medians with their range:
#   - start-up: exec of wine until the main window is mapped and viewable (bench/startup/mapwatch),
#     the game (the opening effect's pauses 0) beside floor_empty.exe, an empty Win32 window;
#   - a click to the changed pixels: XTest press until XDamage reports the region the click must change
#     (bench/latency/inputlag), the game beside floor_click.exe, which paints that region on a click;
#   - the effects' length as the screen shows it (framewatch): every damage report in the field after
#     a press on the board (the placing) and on the give-up button (the discard and the sweep),
#     grouped into frames; the placing from the press to the reveal's first frame, the discard and
#     sweep from the press to the sweep's last frame plus that frame's wait, which no pixel shows;
#     and how many of the frames drawn reached the screen;
#   - the exe's size.
# A missed goal is reported, never an error: the status is 1 only when something could not be
# measured at all.
#
# Wine runs in a prefix of the bench's own, made afresh and settled (wineboot --init, wineserver -w)
# before anything is timed, with one persistent wineserver for the run, WINEDEBUG=-all, no menu
# entries written, and the cues played into a private PulseAudio server's null sink (SOUND=0: no
# sound device at all, both of Wine's drivers off). A hidden program of
# ours (desktop_keeper.exe) holds Wine's desktop for the whole run, as a Windows session has one.
#
# Environment: RUNS (default 10), CLICK_WARM (inputs after the first in each click round, default 10),
# WINE (default /usr/lib/wine/wine64: the loader itself, as Debian's wrapper script adds a shell's
# start to every figure), WIN_TITLE and WIN_INFO_TITLE (the main window's and the greeting's titles;
# WIN_INFO_TITLE= empty when there is none), SKIP_STARTUP=1, SKIP_CLICK=1, SKIP_EFFECTS=1 leave a
# part out; KEEP_PREFIX=1 keeps the prefix of the last run instead of making it afresh; SOUND=0 runs
# without a sound device; TRACE_STARTUP=1 adds one traced start of each, with Wine's DLL loads timed.
set -uo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
ARG=${1:-build-windows}
RUNS=${RUNS:-10}
CLICK_WARM=${CLICK_WARM:-10}
WINE=${WINE:-/usr/lib/wine/wine64}
WIN_TITLE=${WIN_TITLE:-Parzella V2.4 - Freeware}
WIN_INFO_TITLE=${WIN_INFO_TITLE-Tamorin - Freeware-Info}
FLOOR_TITLE="Parzella floor"
MINGW=${MINGW:-x86_64-w64-mingw32-g++-posix}

# ---- what to measure -------------------------------------------------------------------------------
BUILD=$(cd "$ARG" 2>/dev/null && pwd) || { echo "no build folder $ARG" >&2; exit 2; }
if [ -z "${PARZELLA_EXE:-}" ]; then
    for c in "$BUILD/parzella.exe" "$BUILD/../build-windows/parzella.exe" "$ROOT/build-windows/parzella.exe"; do
        [ -f "$c" ] && { PARZELLA_EXE=$(cd "$(dirname "$c")" && pwd)/parzella.exe; break; }
    done
fi
GAME=${PARZELLA_EXE:-}
if [ -n "$GAME" ] && [ ! -f "$GAME" ]; then echo "no $GAME" >&2; exit 2; fi
OUT=${BENCH_OUT:-$([ -n "$GAME" ] && dirname "$GAME" || echo "$BUILD")/bench-windows}
mkdir -p "$OUT" || exit 2
OUT=$(cd "$OUT" && pwd)
for tool in "$WINE" wineserver Xvfb openbox xdotool "$MINGW"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)" >&2; exit 2; }
done

# ---- the tools: the floors cross-built, the host tools found in a desktop bench build or built ------
# build_if_stale OUTPUT SOURCE COMMAND...: runs COMMAND when OUTPUT is missing or older than SOURCE
# or the floors' shared FloorWindow.h
build_if_stale() {
    local out=$1 src=$2
    shift 2
    [ -x "$out" ] && [ "$out" -nt "$src" ] && [ "$out" -nt "$HERE/FloorWindow.h" ] && return 0
    "$@" || { echo "could not build $out" >&2; return 1; }
}
WINFLAGS=(-std=c++20 -O2 -Wall -Wextra -municode -mwindows -static -s)
for f in floor_empty floor_click effect_probe desktop_keeper; do
    build_if_stale "$OUT/$f.exe" "$HERE/$f.cpp" "$MINGW" "${WINFLAGS[@]}" "$HERE/$f.cpp" -o "$OUT/$f.exe" -lwinmm ||
        exit 2
done
# The desktop's tools as its build made them (-DPARZELLA_BENCH=ON), else from their one source file.
host_tool() {
    local name=$1 src=$2 d
    shift 2
    for d in "$BUILD/bench" "$BUILD/../build/bench" "$ROOT/build/bench"; do
        if [ -x "$d/$name" ] && [ "$d/$name" -nt "$src" ]; then
            echo "$d/$name"
            return 0
        fi
    done
    build_if_stale "$OUT/$name" "$src" c++ -std=c++20 -O2 -Wall -Wextra "$src" -o "$OUT/$name" "$@" >&2 || return 1
    echo "$OUT/$name"
}
WATCH=$(host_tool mapwatch "$ROOT/bench/startup/mapwatch.cpp" -lX11) || exit 2
LAG=$(host_tool inputlag "$ROOT/bench/latency/inputlag.cpp" -lX11 -lXtst -lXdamage) || exit 2
FRAMES=$OUT/framewatch
build_if_stale "$FRAMES" "$HERE/framewatch.cpp" c++ -std=c++20 -O2 -Wall -Wextra "$HERE/framewatch.cpp" -o "$FRAMES" \
    -lX11 -lXtst -lXdamage || exit 2

# ---- display, prefix, server -------------------------------------------------------------------------
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/lib.sh
. "$ROOT/tests/e2e/lib.sh"
LOG=$OUT/programs.log
: >"$LOG"
SERVER_PID=
PULSE_DIR=
# shellcheck disable=SC2317 # run by the trap
bench_cleanup() {
    # Our programs first (through the server, which ends every process of the prefix), then the display.
    [ -n "$SERVER_PID" ] && WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null
    [ -n "$SERVER_PID" ] && wait "$SERVER_PID" 2>/dev/null
    [ -n "$PULSE_DIR" ] && bash "$ROOT/tests/sound/pulse_null_sink.sh" stop "$PULSE_DIR"
    e2e_cleanup
}
trap bench_cleanup EXIT

export WINEPREFIX=$OUT/prefix WINEDEBUG=-all WINEARCH=win64
export HOME=$OUT/home
mkdir -p "$HOME"
if [ "${SOUND:-1}" = 1 ]; then
    # A player has a sound device: the cues go through Wine's PulseAudio driver into the private
    # server's null sink, as the desktop's bench plays them (ALSA off, so Wine takes PulseAudio).
    PULSE_DIR=$OUT/pulse
    rm -rf "$PULSE_DIR"
    mkdir -p "$PULSE_DIR"
    if env_lines=$(bash "$ROOT/tests/sound/pulse_null_sink.sh" start "$PULSE_DIR" $$); then
        while IFS= read -r line; do export "${line?}"; done <<<"$env_lines"
        export WINEDLLOVERRIDES='winemenubuilder.exe=d;winealsa.drv=d'
    else
        echo "no private PulseAudio server: the game runs without a sound device" >&2
        PULSE_DIR=
    fi
fi
[ -n "$PULSE_DIR" ] || export WINEDLLOVERRIDES='winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d'
e2e_start_display
if [ -z "${KEEP_PREFIX:-}" ] || [ ! -d "$WINEPREFIX" ]; then
    echo "== a fresh Wine prefix in $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    t0=$(date +%s.%N)
    "$WINE" wineboot --init >>"$LOG" 2>&1 || { echo "wineboot failed (see $LOG)" >&2; exit 2; }
    wineserver -w
    echo "  made and settled in $(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}') s"
fi
# One server for the whole run: without it every program started would wait for the last one's server
# to go away.
wineserver -f -p >>"$LOG" 2>&1 &
SERVER_PID=$!
sleep 0.3
# The desktop stays up all the run, as on Windows: without a program holding it, Wine closes it a
# second after the last window goes, and the next program to start pays for a new one.
"$WINE" "$OUT/desktop_keeper.exe" >>"$LOG" 2>&1 &
E2E_PIDS+=($!)
sleep 1

ROWS=()
status=0
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
minmax() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {if (NR) printf "%s", lo "–" hi}'; }
# shellcheck disable=SC2317 # called by name
p90() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else {k = int(0.9 * NR); if (k < 0.9 * NR) k++; print v[k]}}'; }
row() { ROWS+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); }
fmt() { awk -v v="$1" -v d="${2:-2}" -v k="${3:-1}" 'BEGIN {if (v == "nan") print "nan"; else printf "%.*f", d, v * k}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a != "nan" && b > 0) printf "%.4g", a / b; else print "nan"}'; }
verdict() { awk -v v="$1" -v l="$2" 'BEGIN {print (v != "nan" && v <= l) ? "met" : "MISSED"}'; }

# The game starts as at a player's first start: its stored values gone (a missed key is no error).
forget_settings() { "$WINE" reg delete 'HKCU\Software\Zerebrix' /f >>"$LOG" 2>&1; return 0; }

# win_start EXE TITLE [ARGS...]: starts a program, waits for its window; sets WIN_PID and WIN_ID.
win_start() {
    local exe=$1 title=$2
    shift 2
    PARZELLA_EXPLODE_PAUSE_MS=0 "$WINE" "$exe" "$@" >>"$LOG" 2>&1 &
    WIN_PID=$!
    E2E_PIDS+=("$WIN_PID")
    WIN_ID=$(e2e_wait_window "$title" 30) || { echo "no window '$title' from $exe" >&2; return 1; }
}
# The game's greeting, answered as a player does.
answer_greeting() {
    local info
    [ -n "$WIN_INFO_TITLE" ] || return 0
    info=$(e2e_wait_window "$WIN_INFO_TITLE" 15) || { echo "no greeting '$WIN_INFO_TITLE'" >&2; return 1; }
    sleep 0.3
    xdotool windowactivate --sync "$info" key Return
    e2e_wait_gone "$WIN_INFO_TITLE" || { echo "the greeting stayed" >&2; return 1; }
}
# The game as a player starts it the first time, the greeting answered.
start_game() {
    forget_settings
    win_start "$GAME" "$WIN_TITLE" || return 1
    answer_greeting
}
win_stop() {
    kill -KILL "$WIN_PID" 2>/dev/null
    wait "$WIN_PID" 2>/dev/null
    # The server lets a killed process's windows go a moment later; the next round must not see them.
    e2e_poll 5 e2e_window_gone "$WIN_TITLE"
    e2e_poll 5 e2e_window_gone "$FLOOR_TITLE"
    return 0
}

# ---- start-up ----------------------------------------------------------------------------------------
# watched EXE TITLE: prints "map_ms hwm_kb" of one start
watched() {
    local out
    out=$(PARZELLA_EXPLODE_PAUSE_MS=0 "$WATCH" --title "$2" --timeout 60 --hold 0.5 -- "$WINE" "$1" 2>>"$LOG") ||
        return 1
    e2e_poll 5 e2e_window_gone "$2"
    sed -E 's/.*map_ms=([0-9.]+).*hwm_kb=([0-9-]+).*/\1 \2/' <<<"$out"
}

startup() {
    echo "== start-up: $RUNS rounds of game and floor under Wine (after one warm-up round)"
    local i g f gs=() fs=() gm=() fm=()
    for i in $(seq 0 "$RUNS"); do
        forget_settings
        g=$(watched "$GAME" "$WIN_TITLE") || { echo "the game's window did not appear" >&2; return 1; }
        f=$(watched "$OUT/floor_empty.exe" "$FLOOR_TITLE") || { echo "the floor's window did not appear" >&2; return 1; }
        [ "$i" = 0 ] && continue # warm-up: the page cache, the prefix's services, the X server's first clients
        read -r "gs[i]" "gm[i]" <<<"$g"
        read -r "fs[i]" "fm[i]" <<<"$f"
        printf '  round %2d: game %7.2f ms %6d kB   floor %7.2f ms %6d kB\n' "$i" "${gs[i]}" "${gm[i]}" "${fs[i]}" "${fm[i]}"
    done
    local gmed fmed r
    gmed=$(printf '%s\n' "${gs[@]}" | median); fmed=$(printf '%s\n' "${fs[@]}" | median)
    r=$(ratio "$gmed" "$fmed")
    row "Windows start-up: exec to main window mapped (wine, effect pauses 0)" "$(fmt "$gmed" 1) ms" \
        "$(printf '%s\n' "${gs[@]}" | minmax) ms" \
        "$(fmt "$fmed" 1) ms ($(printf '%s\n' "${fs[@]}" | minmax); empty Win32 window)" "$r" \
        "≤ 1.3 × floor: $(verdict "$r" 1.3)"
    gmed=$(printf '%s\n' "${gm[@]}" | median); fmed=$(printf '%s\n' "${fm[@]}" | median)
    row "(reference) Windows peak memory 0.5 s after mapping (VmHWM of the wine process)" \
        "$(fmt "$gmed" 1 0.0009765625) MiB" "$(printf '%s\n' "${gm[@]}" | awk '{printf "%.1f\n", $1 / 1024}' | minmax) MiB" \
        "$(fmt "$fmed" 1 0.0009765625) MiB" "$(ratio "$gmed" "$fmed")" "—"
}

# Where a start's time goes (TRACE_STARTUP=1): one start each with Wine's DLL loads timestamped,
# printed as milliseconds after the exe itself was loaded (about 5 ms after exec). The tracing costs
# a little time of its own; the order and the gaps are what to read.
startup_timeline() {
    local exe title name out
    echo "== where the start-up goes: Wine's DLL loads, ms after the exe's own (logs in $OUT/startup-*.log)"
    for exe in "$GAME" "$OUT/floor_empty.exe"; do
        name=$(basename "$exe" .exe)
        title=$([ "$exe" = "$GAME" ] && echo "$WIN_TITLE" || echo "$FLOOR_TITLE")
        forget_settings
        sleep 1
        out=$(WINEDEBUG=+timestamp,+loaddll PARZELLA_EXPLODE_PAUSE_MS=0 "$WATCH" --title "$title" --timeout 60 --hold 0.5 \
            -- "$WINE" "$exe" 2>"$OUT/startup-$name.log") || { echo "no window from $exe" >&2; return 1; }
        e2e_poll 5 e2e_window_gone "$title"
        echo "  $name: ${out%% pid=*} (exec to map, traced)"
        grep 'Loaded L' "$OUT/startup-$name.log" | awk '{t = $1; sub(/:.*/, "", t); if (s == "") s = t
            n = $0; sub(/.*\\/, "", n); sub(/".*/, "", n); printf "%s@%.0f\n", n, (t - s) * 1000}' |
            tr '\n' ' ' | fold -s -w 106 | sed 's/^/    /'
        echo
    done
}

# ---- a click to the changed pixels ---------------------------------------------------------------------
# "name|input|region|goal": as in bench/latency.sh; floor_click.exe paints REGION on the same input.
CLICK_CASES=(
    "turn (clockwise button, a player's click)|button:488,168,80|430,61,60,60|1.5"
    "turn (clockwise button, pressed and released at once)|button:488,168|430,61,60,60|-"
)

click_round() { # kind input region dir
    local kind=$1 input=$2 region=$3 dir=$4 waits
    if [ "$kind" = game ]; then
        start_game || { win_stop; return 1; }
    else
        win_start "$OUT/floor_click.exe" "$FLOOR_TITLE" "$region" || { win_stop; return 1; }
        xdotool windowactivate --sync "$WIN_ID"
    fi
    sleep 1
    "$LAG" "$WIN_ID" "$input" "$region" 0 >>"$dir/$kind.first" || { echo "no answer to the first $input" >&2; win_stop; return 1; }
    waits=$(printf '0.3 %.0s' $(seq "$CLICK_WARM"))
    # shellcheck disable=SC2086 # a list of waits
    "$LAG" "$WIN_ID" "$input" "$region" $waits >>"$dir/$kind.warm" || { echo "no answer to $input" >&2; win_stop; return 1; }
    win_stop
}

clicks() {
    local entry name input region goal dir i kind which stat g f r
    for entry in "${CLICK_CASES[@]}"; do
        IFS='|' read -r name input region goal <<<"$entry"
        echo "== a click to the changed pixels, $name: $RUNS rounds of game and floor"
        dir=$(mktemp -d "$OUT/click.XXXXXX")
        for i in $(seq 1 "$RUNS"); do
            for kind in floor game; do
                click_round "$kind" "$input" "$region" "$dir" || return 1
            done
            printf '  round %2d: first click game %s ms, floor %s ms; warm game median %s ms, floor %s ms\n' "$i" \
                "$(tail -n 1 "$dir/game.first")" "$(tail -n 1 "$dir/floor.first")" \
                "$(tail -n "$CLICK_WARM" "$dir/game.warm" | median)" "$(tail -n "$CLICK_WARM" "$dir/floor.warm" | median)"
        done
        for which in first warm; do
            for stat in median p90; do
                [ "$which" = first ] && [ "$stat" = p90 ] && continue
                g=$($stat <"$dir/game.$which"); f=$($stat <"$dir/floor.$which")
                r=$(ratio "$g" "$f")
                row "Windows click to screen, $name: $which ($stat)" "$(fmt "$g" 1) ms" \
                    "$(minmax <"$dir/game.$which") ms ($(grep -c '' "$dir/game.$which") clicks)" \
                    "$(fmt "$f" 1) ms ($(minmax <"$dir/floor.$which"); Win32 window painting a square)" "$r" \
                    "$(if [ "$goal" = - ]; then echo "— (reference)"; else echo "≤ $goal × floor: $(verdict "$r" "$goal")"; fi)"
            done
        done
    done
}

# ---- the effects' length -------------------------------------------------------------------------------
# frames REGION GAP < damage lines: groups the reports meeting REGION ("X,Y,W,H") into frames (reports
# less than GAP ms apart are one frame) and prints each frame's first time.
frames() {
    awk -v region="$1" -v gap="$2" 'BEGIN {split(region, q, ",")}
        $2 < q[1] + q[3] && q[1] < $2 + $4 && $3 < q[2] + q[4] && q[2] < $3 + $5 {
            if (n == 0 || $1 - last >= gap) {print $1; n++}
            last = $1 }'
}
# The preview: where the reveal's frames land, after the placing's.
PREVIEW=440,71,60,60
BOARD=20,71,400,300

placing_round() { # dir: places five pieces in one game, far enough apart to fit on an empty board
    local dir=$1 spot c r target log t1 tn n rv
    start_game || { win_stop; return 1; }
    sleep 1
    for spot in "4 4" "16 4" "10 8" "4 12" "16 12"; do
        read -r c r <<<"$spot"
        target=$((20 * (c - 1))),$((20 * r + 31)),60,60
        log=$(mktemp "$dir/place.XXXXXX")
        "$FRAMES" "$WIN_ID" "button:$((20 * c + 10)),$((20 * r + 61))" 0.8 >"$log" || { win_stop; return 1; }
        # The placing's frames meet its cells; the reveal's first frame is the first report after them
        # that meets the preview and not the cells. What comes after the reveal is not the placing's.
        read -r n t1 tn rv < <(awk -v t="$target" -v p="$PREVIEW" -v gap=3 '
            function meets(r) { split(r, q, ","); return $2 < q[1] + q[3] && q[1] < $2 + $4 && $3 < q[2] + q[4] && q[2] < $3 + $5 }
            rv != "" { next }
            meets(t) { if (n == 0 || $1 - last >= gap) { n++; if (n == 1) first = $1; lastframe = $1 } last = $1; next }
            n > 0 && meets(p) { rv = $1 }
            END { print n + 0, (n ? first : "nan"), (n ? lastframe : "nan"), (rv == "" ? "nan" : rv) }' "$log")
        [ "$n" -gt 0 ] || { echo "no placing at ($c,$r): nothing changed on its cells (see $log)" >&2; win_stop; return 1; }
        echo "$t1 $tn $n $rv" >>"$dir/place"
        printf '    placing at (%2d,%2d): %2d frames, first at %6.1f ms, last at %6.1f ms, reveal at %s ms\n' \
            "$c" "$r" "$n" "$t1" "$tn" "$rv"
    done
    win_stop
}

sweep_round() { # dir: gives up a fresh game: the discard on the preview, then the sweep on the board
    local dir=$1 log sf n t1 tn
    start_game || { win_stop; return 1; }
    sleep 1
    log=$(mktemp "$dir/sweep.XXXXXX")
    "$FRAMES" "$WIN_ID" button:488,240 2.8 >"$log" || { win_stop; return 1; }
    sf=$(frames "$BOARD" 3 <"$log")
    [ -n "$sf" ] || { echo "no sweep: nothing changed on the board (see $log)" >&2; win_stop; return 1; }
    n=$(grep -c '' <<<"$sf"); t1=$(head -n 1 <<<"$sf"); tn=$(tail -n 1 <<<"$sf")
    echo "$t1 $tn $n" >>"$dir/sweep"
    printf '    sweep: %2d frames, first at %7.1f ms, last at %7.1f ms\n' "$n" "$t1" "$tn"
    win_stop
}

effects() {
    local dir i rounds
    dir=$(mktemp -d "$OUT/effects.XXXXXX")
    rounds=$(((RUNS + 4) / 5))
    echo "== the placing: $rounds games of five placings"
    for i in $(seq 1 "$rounds"); do placing_round "$dir" || return 1; done
    echo "== the sweep: $RUNS games given up"
    for i in $(seq 1 "$RUNS"); do sweep_round "$dir" || return 1; done
    # Timed from the press: a frame the screen shows late makes the effect end late for the player,
    # while its first visible frame may itself be late, so the span between frames alone would flatter.
    local whole span seen first m r
    whole=$(awk '$4 != "nan" {print $4}' "$dir/place"); span=$(awk '{print $2 - $1}' "$dir/place")
    seen=$(awk '{print $3}' "$dir/place"); first=$(awk '{print $1}' "$dir/place")
    m=$(median <<<"$whole"); r=$(ratio "$m" 100)
    row "Windows placing, whole effect: press on the board to the reveal's first frame" "$(fmt "$m" 1) ms" \
        "$(minmax <<<"$whole") ms ($(grep -c '' <<<"$whole") of $(grep -c '' "$dir/place") placings with the reveal seen apart)" \
        "100 ms (nominal)" "$r" "≤ 1.05: $(verdict "$r" 1.05)"
    row "(reference) Windows press on the board to the placing's first frame" "$(fmt "$(median <<<"$first")" 1) ms" \
        "$(minmax <<<"$first") ms" "—" "—" "—"
    m=$(median <<<"$span"); r=$(ratio "$m" 90)
    row "(reference) Windows placing, first to last frame seen" "$(fmt "$m" 1) ms" "$(minmax <<<"$span") ms" \
        "90 ms (nominal: 9 waits of 10 ms)" "$r" "—"
    row "Windows placing, frames seen on the screen" "$(median <<<"$seen")" "$(minmax <<<"$seen")" "10 (drawn)" \
        "$(ratio "$(median <<<"$seen")" 10)" "all 10: $(awk -v s="$(sort -g <<<"$seen" | head -n 1)" 'BEGIN {print s == 10 ? "met" : "MISSED"}')"
    whole=$(awk '{print $2 + 50}' "$dir/sweep"); span=$(awk '{print $2 - $1 + 50}' "$dir/sweep")
    seen=$(awk '{print $3}' "$dir/sweep")
    m=$(median <<<"$whole"); r=$(ratio "$m" 1800)
    row "Windows discard and sweep: press on give-up to the sweep's last frame + its 50 ms wait" "$(fmt "$m" 1) ms" \
        "$(minmax <<<"$whole") ms ($(grep -c '' "$dir/sweep") sweeps)" "1800 ms (nominal: 100 discard + 1700 sweep)" "$r" \
        "≤ 1.05: $(verdict "$r" 1.05)"
    m=$(median <<<"$span"); r=$(ratio "$m" 1700)
    row "(reference) Windows sweep, first frame to last + its 50 ms wait" "$(fmt "$m" 1) ms" "$(minmax <<<"$span") ms" \
        "1700 ms (nominal)" "$r" "—"
    row "Windows sweep, frames seen on the screen" "$(median <<<"$seen")" "$(minmax <<<"$seen")" "30 (drawn)" \
        "$(ratio "$(median <<<"$seen")" 30)" "all 30: $(awk -v s="$(sort -g <<<"$seen" | head -n 1)" 'BEGIN {print s == 30 ? "met" : "MISSED"}')"
}

# ---- the exe's size -----------------------------------------------------------------------------------
size_row() {
    local g f
    g=$(stat -c %s "$GAME"); f=$(stat -c %s "$OUT/floor_empty.exe")
    row "Windows parzella.exe size (static, stripped)" "$(fmt "$g" 1 0.0009765625) KiB" "—" \
        "$(fmt "$f" 1 0.0009765625) KiB (floor_empty.exe, static)" "$(ratio "$g" "$f")" \
        "≤ 1 MB (1 000 000 bytes): $(verdict "$g" 1000000)"
}

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $("$WINE" --version 2>/dev/null)"
if [ -z "$GAME" ]; then
    echo "no parzella.exe in $BUILD or build-windows/ (make windows builds it); only the floors can run" >&2
    status=1
else
    echo "== the game: $GAME"
    size_row
    [ -n "${SKIP_STARTUP:-}" ] || startup || status=1
    [ -z "${TRACE_STARTUP:-}" ] || startup_timeline || status=1
    [ -n "${SKIP_CLICK:-}" ] || clicks || status=1
    [ -n "${SKIP_EFFECTS:-}" ] || effects || status=1
fi
echo "== load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

{
    echo
    echo "| figure | median | spread | floor | ratio | goal |"
    echo "|---|---|---|---|---|---|"
    printf '%s\n' "${ROWS[@]}"
    echo
    echo "spread: min–max over the rounds; every figure under Wine $("$WINE" --version 2>/dev/null) on Xvfb"
} | tee "$OUT/table.md"
exit $status
