#!/bin/bash
# The installer and the portable zip under Wine, as a player meets them: a silent install (/S) puts
# the game, its readme, a Start menu entry and an Apps & features entry in the user's own folders and
# keys; a silent uninstall removes them all and keeps the settings and best scores, unless
# /REMOVESETTINGS is given. The zip holds the same exe and the readme in one folder.
#
#   tests/windows/store/installer-test.sh BUILD_DIR
#
# BUILD_DIR is the Windows build folder after `package-windows` (parzella.exe, Parzella-*-setup.exe,
# Parzella-*-windows-x64.zip). Runs in a Wine prefix and HOME of its own, with a wineserver of its own.
# On a display it also uninstalls as a player does, through the pages, answering the question about
# the settings with Yes, and tries an install while the game runs (xdotool): on the X display
# PARZELLA_TEST_DISPLAY names (it needs a window manager), or else on an Xvfb with openbox of its
# own when both are there. PARZELLA_TEST_DISPLAY=none keeps to the silent runs.
set -u
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
exe=$build/parzella.exe
setup=$(ls "$build"/Parzella-*-setup.exe 2>/dev/null | head -n1)
zip=$(ls "$build"/Parzella-*-windows-x64.zip 2>/dev/null | head -n1)
python=/usr/bin/python3
[ -x $python ] || python=python3

failures=0
check() { # check WHAT COMMAND...
    local what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        failures=$((failures + 1))
    fi
}
not() { ! "$@"; }

for f in "$exe" "$setup" "$zip"; do
    [ -f "$f" ] || { echo "missing: ${f:-the installer or the zip} in $build (build package-windows first)"; exit 1; }
done

work=$(mktemp -d /tmp/parzella-installer-test.XXXXXX)
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;winealsa.drv,winepulse.drv=d;mshtml=d'
unset WAYLAND_DISPLAY
mkdir -p "$HOME"
xserver="" wm=""
cleanup() {
    wineserver -k >/dev/null 2>&1
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ "${PARZELLA_TEST_DISPLAY:-}" = none ]; then
    PARZELLA_TEST_DISPLAY=""
elif [ -z "${PARZELLA_TEST_DISPLAY:-}" ] && command -v Xvfb >/dev/null && command -v openbox >/dev/null &&
    command -v xdotool >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
    xserver=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    PARZELLA_TEST_DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    DISPLAY=$PARZELLA_TEST_DISPLAY openbox </dev/null >/dev/null 2>&1 &
    wm=$!
fi
# Wine's desktop takes its display from the first program of the prefix: all or none run on it.
if [ -n "${PARZELLA_TEST_DISPLAY:-}" ]; then export DISPLAY=$PARZELLA_TEST_DISPLAY; else unset DISPLAY; fi

# One server for every wine call below, its output away from the caller's pipes.
setsid wineserver -f -p >/dev/null 2>&1 </dev/null &
wine wineboot --init >/dev/null 2>&1

unix() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value_of() { # value_of KEY NAME: the REG_SZ text (ASCII in these checks; piped output is code page 437)
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

local_appdata=$(folder LOCALAPPDATA)
appdata=$(folder APPDATA)
win_dir="$local_appdata\\Programs\\Parzella"
dir=$(unix "$win_dir")
link=$(unix "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Parzella.lnk")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Parzella'
settings_key='HKCU\Software\Zerebrix\Parzella\V2\common'

install() { wine "$setup" /S; }
# As Windows itself does: the uninstaller runs from a copy, with _?= naming the folder, so that the
# call waits for it and the folder's own uninstaller can go too.
uninstall() {
    cp "$dir/uninstall.exe" "$work/un.exe" || return 1
    wine "$work/un.exe" /S "$@" "_?=$win_dir"
}

echo "# install silently"
check "the installer ends with success" install
check "the game is in %LOCALAPPDATA%\\Programs\\Parzella" cmp "$exe" "$dir/parzella.exe"
check "the readme is beside it" test -s "$dir/README.txt"
check "the uninstaller is beside it" test -s "$dir/uninstall.exe"
check "the Start menu has an entry" test -s "$link"
check "Apps & features lists the game" test "$(value_of "$uninstall_key" DisplayName)" = Parzella
check "with its version" test -n "$(value_of "$uninstall_key" DisplayVersion)"
check "and its uninstaller" test "$(value_of "$uninstall_key" UninstallString)" = "\"$win_dir\\uninstall.exe\""
check "and a silent one" test "$(value_of "$uninstall_key" QuietUninstallString)" = "\"$win_dir\\uninstall.exe\" /S"
check "and the folder" test "$(value_of "$uninstall_key" InstallLocation)" = "$win_dir"
check "nothing for all users" not key_exists 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Parzella'
check "the installer writes no settings" not key_exists 'HKCU\Software\Zerebrix'

# A player's settings and best scores, as the game leaves them.
wine reg add "$settings_key" /v player0 /t REG_SZ /d "15,Anna" /f >/dev/null 2>&1
wine reg add "$settings_key" /v sound /t REG_SZ /d 0 /f >/dev/null 2>&1

echo "# uninstall silently: the settings stay"
check "the uninstaller ends with success" uninstall
check "the game is gone" not test -e "$dir/parzella.exe"
check "the readme is gone" not test -e "$dir/README.txt"
check "the uninstaller is gone" not test -e "$dir/uninstall.exe"
check "the folder is gone" not test -e "$dir"
check "the Start menu entry is gone" not test -e "$link"
check "Apps & features no longer lists it" not key_exists "$uninstall_key"
check "the best scores are kept" test "$(value_of "$settings_key" player0)" = "15,Anna"
check "the settings are kept" test "$(value_of "$settings_key" sound)" = 0

echo "# install again, uninstall silently with /REMOVESETTINGS"
check "the installer ends with success" install
check "the game is back" cmp "$exe" "$dir/parzella.exe"
check "the uninstaller ends with success" uninstall /REMOVESETTINGS
check "the game is gone" not test -e "$dir"
check "Apps & features no longer lists it" not key_exists "$uninstall_key"
check "the settings and best scores are gone" not key_exists 'HKCU\Software\Zerebrix\Parzella'
check "and the maker's empty key" not key_exists 'HKCU\Software\Zerebrix'

if [ -n "${PARZELLA_TEST_DISPLAY:-}" ]; then
    echo "# uninstall through the pages on $PARZELLA_TEST_DISPLAY, answering Yes"
    # The window named NAME that appears after the ones in KNOWN, within ten seconds.
    new_window() {
        local known=$1 id
        for _ in $(seq 100); do
            for id in $(xdotool search --name 'Parzella Uninstall' 2>/dev/null); do
                case " $known " in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
            done
            sleep 0.1
        done
        return 1
    }
    # A window takes keys once it is shown and active; Wine maps it a moment after it exists.
    press() {
        sleep 0.5
        xdotool windowactivate --sync "$1" key --clearmodifiers "$2" 2>/dev/null
    }
    install
    wine reg add "$settings_key" /v player0 /t REG_SZ /d "15,Anna" /f >/dev/null 2>&1
    cp "$dir/uninstall.exe" "$work/un.exe"
    wine "$work/un.exe" "_?=$win_dir" &
    uninstaller=$!
    pages=$(new_window "")
    check "the uninstaller shows its pages" test -n "$pages"
    [ -n "$pages" ] && press "$pages" Return # the Uninstall button
    question=$(new_window "$pages")
    check "it asks about the settings and best scores" test -n "$question"
    [ -n "$question" ] && press "$question" y
    sleep 1
    [ -n "$pages" ] && press "$pages" Return # Close
    for _ in $(seq 100); do kill -0 $uninstaller 2>/dev/null || break; sleep 0.1; done
    kill $uninstaller 2>/dev/null
    wait $uninstaller 2>/dev/null
    check "the game is gone" not test -e "$dir"
    check "the settings and best scores are gone after Yes" not key_exists 'HKCU\Software\Zerebrix\Parzella'

    echo "# a running game is not replaced under it"
    wine "$exe" &
    game=$!
    for _ in $(seq 100); do
        [ -n "$(xdotool search --class parzella.exe 2>/dev/null)" ] && break
        sleep 0.1
    done
    check "the game runs" test -n "$(xdotool search --class parzella.exe 2>/dev/null)"
    check "a silent install gives up while it runs" not install
    check "and puts nothing in place" not test -e "$dir/parzella.exe"
    kill $game 2>/dev/null
    wait $game 2>/dev/null
fi

echo "# the portable zip"
listing=$($python -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
name=$(basename "$zip" .zip)
check "one folder, the exe and the readme" test "$(echo "$listing" | grep -v '/$' | sort | tr '\n' ' ')" = "$name/README.txt $name/parzella.exe "
check "the zip's exe is the build's" $python -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]) != open(sys.argv[3], "rb").read())' "$zip" "$name/parzella.exe" "$exe"
check "the readme speaks German and English" $python -c 'import sys, zipfile; t = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode("utf-8-sig"); sys.exit(not ("Deutsch" in t and "English" in t and "Bestenliste" in t and "\r\n" in t))' "$zip" "$name/README.txt"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
