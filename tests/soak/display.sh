# shellcheck shell=bash
# Starts Xvfb with openbox on a display number the server picks itself (-displayfd), so scripts started
# at the same moment never share a display. Source after tests/e2e/lib.sh (it uses E2E_TMP, E2E_PIDS
# and fail); soak_start_display [WIDTHxHEIGHT] exports DISPLAY.
soak_start_display() {
    local size=${1:-1024x768} numfile i
    numfile=$(mktemp "$E2E_TMP/display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numfile" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    for i in $(seq 1 100); do
        [ -s "$numfile" ] && break
        sleep 0.1
    done
    [ -s "$numfile" ] || fail "Xvfb did not start (tried $i times)"
    DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
    export DISPLAY
    xdpyinfo >/dev/null 2>&1 || fail "no display at $DISPLAY"
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    sleep 0.5
}
