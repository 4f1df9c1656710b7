#!/usr/bin/env bash
# Steady running: a bot plays random commands through the real game under Xvfb with openbox for a
# while, answers every dialog, and quits at the end through the game's own questions.
#
#   soak.sh PARZELLA_BIN [SECONDS]        (or SOAK_SECONDS; default 600)
#
# SOAK_SEED repeats the bot's choices (which dialogs come up still depends on timing); E2E_KEEP=1 keeps
# the screenshot taken before quitting, the settings and the game's error output.
#
# Fails when the game dies, when it does not end cleanly after quitting, when a sanitizer reports
# anything (leaks found only in system libraries are suppressed by lsan.supp next to this script), or,
# in runs of three minutes or more, when its memory grows: the median VmRSS of the last minute may be at
# most 5% above the median of the second minute (the first minute is warm-up). VmRSS is sampled every
# 10 s and the series is printed. In a sanitized build the memory trend is printed but not judged.
set -uo pipefail
PARZELLA_BIN=$(realpath "${1:?path to the parzella binary}")
DURATION=${2:-${SOAK_SECONDS:-600}}
SEED=${SOAK_SEED:-$((($(date +%s) + $$) % 32768))}
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
. "$HERE/../e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=display.sh
. "$HERE/display.sh"
# The game's settings and error output live in a folder of the soak's own, away from any clean-up of
# the end-to-end tests' folders: a lost error output would hide a sanitizer's report.
SOAK_TMP=$(mktemp -d /tmp/parzella-soak.XXXXXX)
export XDG_CONFIG_HOME=$SOAK_TMP/config XDG_RUNTIME_DIR=$SOAK_TMP/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
SETTINGS=$XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf
soak_cleanup() {
    e2e_cleanup
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$SOAK_TMP"
}
trap soak_cleanup EXIT

MAIN_TITLE="Parzella V2.4 - Freeware"
GAME_LOG=$SOAK_TMP/game.stderr
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$HERE/lsan.supp:print_suppressions=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
SANITIZED=0
# grep reads all of ldd's output: with -q it would stop early, and pipefail would turn ldd's broken pipe
# into a miss.
ldd "$PARZELLA_BIN" 2>/dev/null | grep -E 'libasan|libubsan' >/dev/null && SANITIZED=1
RANDOM=$SEED
echo "soak: $DURATION s, seed $SEED, binary $PARZELLA_BIN$([ $SANITIZED = 1 ] && echo ' (sanitized)')"

soak_fail() {
    echo "--- last lines of the game's error output:" >&2
    tail -n 40 "$GAME_LOG" >&2 2>/dev/null
    fail "$* (seed $SEED)"
}
alive() { kill -0 "$GAME_PID" 2>/dev/null; }
x() { timeout 10 xdotool "$@" >/dev/null 2>&1; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null; }
rand() { echo $((RANDOM % $1)); }
# A key to the main window. Activation waits briefly: while one of the game's modal dialogs is up the
# window manager keeps the focus there, and the key then goes to the dialog, as a player's would.
key_main() {
    timeout 3 xdotool windowactivate --sync "$MAIN" >/dev/null 2>&1
    x key "$1"
}

ACTIONS=0 DIALOGS=0 NAMES=0 UNKNOWN=0
declare -A KINDS=() # commands by kind
# Answers every dialog of the game that is up (Return; a name typed into the best-scores dialog now
# and then). Tooltips and the opening effect's outlines have no title and are left alone.
answer_dialogs() {
    local id name answered
    for _ in $(seq 1 20); do
        answered=0
        for id in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null); do
            name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
            case $name in
            "$MAIN_TITLE" | "") continue ;;
            "Parzella - Bestenliste" | "Parzella - Highscore")
                if [ "$(rand 3)" = 0 ]; then
                    x windowactivate --sync "$id" key ctrl+a type --delay 15 "Bot $RANDOM"
                    NAMES=$((NAMES + 1))
                fi
                ;;
            "Parzella" | "Tamorin - Freeware-Info" | "Parzella V2.4") ;; # questions, info, language
            *)
                UNKNOWN=$((UNKNOWN + 1))
                echo "soak: answering an unexpected window '$name' with Return" >&2
                ;;
            esac
            x windowactivate --sync "$id" key Return
            DIALOGS=$((DIALOGS + 1))
            answered=1
            sleep 0.2
        done
        [ $answered = 0 ] && return 0
    done
}

# Client coordinates of the main window's buttons: centres of (x, y, w, h).
# mousemove --sync waits for the pointer to move, so a move to where it already is would hang.
POINTER=
move_to() {
    [ "$POINTER" = "$1,$2" ] || x mousemove --sync "$1" "$2"
    POINTER=$1,$2
}
click_client() {
    move_to $((WX + $1)) $((WY + $2))
    x click "${3:-1}"
}
button() {
    case $1 in
    New) click_client 16 15 ;;
    Pause) click_client 44 15 ;;
    Sound) click_client 72 15 ;;
    Back) click_client 100 15 ;;
    HighScore) click_client 128 15 ;;
    Tongue) click_client 447 15 ;;
    Info) click_client 503 15 ;;
    left) click_client 452 168 ;;
    right) click_client 488 168 ;;
    horiz) click_client 452 204 ;;
    vert) click_client 488 204 ;;
    Blast) click_client 452 240 ;;
    GiveUp) click_client 488 240 ;;
    esac
}
board_point() { BX=$((20 + $(rand 400))) BY=$((31 + 40 + $(rand 300))); }
did() {
    KINDS["$1"]=$((${KINDS["$1"]:-0} + 1))
    LAST_KIND=$1
}

# One random command, weighted towards playing: placing, turning, mirroring, discarding.
act() {
    local r key
    r=$(rand 100)
    if [ "$r" -lt 34 ]; then
        board_point
        click_client $BX $BY 1
        did "left click"
    elif [ "$r" -lt 50 ]; then
        board_point
        local down=() up=()
        [ "$(rand 2)" = 0 ] && down+=(keydown ctrl) up+=(keyup ctrl)
        [ "$(rand 2)" = 0 ] && down+=(keydown alt) up+=(keyup alt)
        move_to $((WX + BX)) $((WY + BY))
        x "${down[@]}" click 3 "${up[@]}"
        did "right click${down[1]:+ with $(printf '%s' "${down[*]}" | sed 's/keydown //g; s/ /+/g')}"
    elif [ "$r" -lt 70 ]; then
        key=F$((5 + $(rand 5))) # F5..F9; giving up (F10) is rarer, below
        key_main "$key"
        did "$key"
    elif [ "$r" -lt 71 ]; then
        key_main F10
        did F10
    elif [ "$r" -lt 86 ]; then
        local field=(left right horiz vert Blast left right horiz vert Blast GiveUp) b
        b=${field[$(rand ${#field[@]})]}
        button "$b"
        did "${b}Btn"
    elif [ "$r" -lt 90 ]; then
        button Pause
        sleep 0.$((1 + $(rand 9)))
        button Pause
        did "PauseBtn, resume"
    elif [ "$r" -lt 93 ]; then
        button New
        did NewBtn
    elif [ "$r" -lt 96 ]; then
        button Back
        did BackBtn
    else
        local small=(HighScore Tongue Info Sound) b
        b=${small[$(rand ${#small[@]})]}
        button "$b"
        did "${b}Btn"
    fi
    ACTIONS=$((ACTIONS + 1))
}

soak_start_display 1024x768
"$PARZELLA_BIN" >"$SOAK_TMP/game.stdout" 2>"$GAME_LOG" &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
MAIN=$(e2e_wait_window "$MAIN_TITLE") || soak_fail "the main window did not appear"
e2e_wait_window "Tamorin - Freeware-Info" >/dev/null || soak_fail "the info dialog did not appear"
sleep 0.5
answer_dialogs
e2e_geometry "$MAIN"

T0=$(date +%s)
NEXT_SAMPLE=$((T0 + 10))
TIMES=() RSS=()
while :; do
    now=$(date +%s)
    [ $((now - T0)) -ge "$DURATION" ] && break
    alive || soak_fail "the game died after $((now - T0)) s and $ACTIONS commands"
    if [ "$now" -ge "$NEXT_SAMPLE" ]; then
        TIMES+=($((now - T0)))
        RSS+=("$(rss_kb)")
        while [ "$NEXT_SAMPLE" -le "$now" ]; do NEXT_SAMPLE=$((NEXT_SAMPLE + 10)); done
    fi
    answer_dialogs
    t=$(date +%s%N)
    act
    t=$((($(date +%s%N) - t) / 1000000))
    [ "$t" -gt 3000 ] && echo "soak: a command took $t ms (${LAST_KIND:-?}) at $((now - T0)) s"
    sleep 0.0$((2 + $(rand 8)))
done

# Quit as a player does: Alt+F4, then every question and the farewell answered with Return.
answer_dialogs
e2e_shot "$SOAK_TMP/before-quit.png"
key_main alt+F4
for i in $(seq 1 150); do
    alive || break
    sleep 0.2
    answer_dialogs
    # A dialog that came up just as Alt+F4 was sent (a level end still sweeping, say) takes the key
    # itself and closes; ask again now and then until the game has asked its questions.
    [ $((i % 10)) = 0 ] && alive && key_main alt+F4
done
alive && soak_fail "the game did not end after Alt+F4 and its questions"
wait "$GAME_PID"
RC=$?

echo "soak: $ACTIONS commands, $DIALOGS dialogs answered ($NAMES names typed, $UNKNOWN unexpected windows)"
echo "soak: commands by kind: $(for k in "${!KINDS[@]}"; do printf '%s %s, ' "$k" "${KINDS[$k]}"; done | sort | sed 's/, $//')"
echo "soak: best scores stored: $(grep -E '^player[0-9]=' "$SETTINGS" 2>/dev/null | cut -d= -f2- | tr -d '"' | paste -sd';')"
echo "soak: VmRSS every 10 s (seconds: kB)"
for i in "${!TIMES[@]}"; do printf '  %4d: %s\n' "${TIMES[i]}" "${RSS[i]}"; done
median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

status=0
[ -f "$GAME_LOG" ] || soak_fail "the game's error output $GAME_LOG is gone: nothing to judge"
if grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$GAME_LOG"; then
    echo "FAIL: sanitizer report in the game's error output:" >&2
    grep -E -A30 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$GAME_LOG" | head -n 120 >&2
    status=1
fi
if grep -q "Suppressions used:" "$GAME_LOG"; then
    echo "soak: leaks suppressed as system-library leaks:"
    sed -n '/Suppressions used:/,/^-\{5,\}$/p' "$GAME_LOG" | sed 's/^/  /'
fi
[ "$RC" = 0 ] || {
    echo "FAIL: the game ended with status $RC" >&2
    status=1
}

if [ $SANITIZED = 1 ] && [ -z "${SOAK_JUDGE_MEMORY:-}" ]; then
    # AddressSanitizer holds freed blocks in its quarantine (256 MB by default), so the resident size
    # climbs whatever the game does; LeakSanitizer judges leaks in this build instead.
    echo "soak: memory trend not judged in a sanitized build (SOAK_JUDGE_MEMORY=1 judges it anyway)"
elif [ "$DURATION" -ge 180 ]; then
    base=$(for i in "${!TIMES[@]}"; do [ "${TIMES[i]}" -gt 60 ] && [ "${TIMES[i]}" -le 120 ] && echo "${RSS[i]}"; done | median)
    last=$(for i in "${!TIMES[@]}"; do [ "${TIMES[i]}" -gt $((DURATION - 60)) ] && echo "${RSS[i]}"; done | median)
    growth=$(awk -v a="$base" -v b="$last" 'BEGIN {printf "%.2f", 100 * (b - a) / a}')
    echo "soak: median VmRSS second minute $base kB, last minute $last kB: growth $growth%"
    if awk -v g="$growth" 'BEGIN {exit !(g > 5)}'; then
        echo "FAIL: memory grew by $growth% (more than 5%)" >&2
        status=1
    fi
else
    echo "soak: memory trend not judged (a run of under three minutes has no steady part)"
fi
[ -n "${E2E_KEEP:-}" ] && echo "soak: kept in $SOAK_TMP: before-quit.png, game.stderr, the settings"
[ $status = 0 ] || fail "soak failed (seed $SEED)"
echo "soak: ok"
