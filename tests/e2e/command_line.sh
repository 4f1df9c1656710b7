#!/usr/bin/env bash
# The real binary's command line: --help and --version answer without any display, a wrong argument
# is named with status 2, and Qt's own options still reach Qt. Then the window's X11 class, which
# must match the desktop entry's StartupWMClass whatever name the game was started by.
#   command_line.sh PARZELLA SOURCE_DIR VERSION
set -uo pipefail
PARZELLA_BIN=${1:?path to the parzella binary}
SOURCE_DIR=${2:?source directory}
VERSION=${3:?the version the build was given}
. "$(dirname "$0")/lib.sh"
trap e2e_cleanup EXIT

# Runs the game with no display of any kind; sets RC, OUT and ERR.
run_headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PARZELLA_BIN" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
  RC=$?
  OUT=$(cat "$E2E_TMP/out")
  ERR=$(cat "$E2E_TMP/err")
}

for opt in --help -h; do
  run_headless "$opt"
  [ "$RC" = 0 ] || fail "$opt: status $RC, stderr: $ERR"
  [ -z "$ERR" ] || fail "$opt wrote to stderr: $ERR"
  grep -q '^Usage: parzella' <<<"$OUT" || fail "$opt printed no usage line: $OUT"
  grep -q -- '--version' <<<"$OUT" || fail "$opt does not name --version"
done
for opt in --version -v; do
  run_headless "$opt"
  [ "$RC" = 0 ] || fail "$opt: status $RC, stderr: $ERR"
  [ -z "$ERR" ] || fail "$opt wrote to stderr: $ERR"
  [ "$(head -n 1 <<<"$OUT")" = "parzella $VERSION" ] || fail "$opt printed '$(head -n 1 <<<"$OUT")', expected 'parzella $VERSION'"
done
# Qt's own options before ours are skipped, not read as a start.
run_headless -style Fusion --version
[ "$RC" = 0 ] && [ "$(head -n 1 <<<"$OUT")" = "parzella $VERSION" ] || fail "-style Fusion --version: status $RC, '$OUT'"

# Wrong arguments: named on stderr, status 2, nothing on stdout, no attempt to open a window.
while IFS='|' read -r args named; do
  # shellcheck disable=SC2086 # the arguments of a case are split on purpose
  run_headless $args
  [ "$RC" = 2 ] || fail "'$args': status $RC, expected 2 (stderr: $ERR)"
  [ -z "$OUT" ] || fail "'$args' wrote to stdout: $OUT"
  grep -qF -- "$named" <<<"$ERR" || fail "'$args': stderr does not name $named: $ERR"
done <<'EOF'
--frobnicate|'--frobnicate'
-reverse -platform|'-platform' needs a value
highscores.txt|'highscores.txt'
EOF

# Output that cannot be written is a failure, not a silent success.
env -u DISPLAY -u WAYLAND_DISPLAY "$PARZELLA_BIN" --help >/dev/full 2>"$E2E_TMP/err"
rc=$?
[ "$rc" = 1 ] || fail "--help into a full device: status $rc, expected 1"

# With a display: Qt's options are passed on. -qwindowtitle names the first window and -name sets
# the X11 instance name, both visible from outside.
e2e_start_display
"$PARZELLA_BIN" -name parzella-probe -qwindowtitle "Probe Title" -style Fusion -reverse >"$E2E_TMP/game.log" 2>&1 &
GAME_PID=$!
E2E_PIDS+=($GAME_PID)
win=$(e2e_wait_window "Probe Title") || fail "no window titled by -qwindowtitle; log: $(cat "$E2E_TMP/game.log")"
class=$(xprop -id "$win" WM_CLASS)
grep -qF '"parzella-probe", "parzella"' <<<"$class" || fail "-name did not reach Qt: $class"
kill "$GAME_PID"
e2e_poll 10 e2e_pid_gone "$GAME_PID" || fail "the game did not end on SIGTERM"

# The class docks match with the desktop entry, also when the game was started by another name.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$SOURCE_DIR/packaging/org.parzella.Parzella.desktop.in")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
(exec -a /usr/games/renamed-game "$PARZELLA_BIN" >"$E2E_TMP/game2.log" 2>&1) &
E2E_PIDS+=($!)
main=$(e2e_wait_window "Parzella V2.4 - Freeware") || fail "main window did not appear"
class=$(xprop -id "$main" WM_CLASS)
grep -qF "\"renamed-game\", \"$wm_class\"" <<<"$class" || fail "window class $class, the desktop entry says $wm_class"
echo "command line: help, version, errors, Qt's options and the window class as expected"
