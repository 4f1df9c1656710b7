#!/usr/bin/env bash
# The Debian package made from this build's game: lintian --pedantic reports no error and no
# warning, and the package holds what a desktop and a packager need, with the right modes and sums.
#   check_package.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=${1:?build directory}
SOURCE=${2:?source directory}
TMP=$(mktemp -d /tmp/parzella-package.XXXXXX)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$TMP/out" >"$TMP/cpack.log" 2>&1 ||
  { cat "$TMP/cpack.log"; fail "cpack did not make the package"; }
deb=$(find "$TMP/out" -maxdepth 1 -name '*.deb')
[ -f "$deb" ] || fail "no package in $TMP/out"
version=$(dpkg-deb -f "$deb" Version)
want_version=$(sed -n 's/^project(parzella VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
[ "$version" = "$want_version" ] || fail "package version $version, the project's is $want_version"
[ "$(basename "$deb")" = "parzella_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"

# lintian's whole report is shown; errors and warnings fail, pedantic notes and infos do not.
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 --fail-on none "$deb" \
  >"$TMP/lintian.txt" 2>"$TMP/lintian.err"
echo "lintian --pedantic on $(basename "$deb"):"
cat "$TMP/lintian.txt"
grep -q . "$TMP/lintian.txt" || echo "(nothing)"
if grep -qv 'running with root privileges' "$TMP/lintian.err"; then
  cat "$TMP/lintian.err" >&2
  fail "lintian did not run cleanly"
fi
if grep -E '^[EW]: ' "$TMP/lintian.txt" >"$TMP/bad.txt"; then
  fail "lintian reports $(wc -l <"$TMP/bad.txt") errors or warnings"
fi

dpkg-deb -x "$deb" "$TMP/root" || fail "cannot unpack the package"
dpkg-deb -e "$deb" "$TMP/control" || fail "cannot unpack the package's control files"

# Modes and owners: folders and the game 0755, every other file 0644, all root's.
dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print "owner " $2 ": " $6; bad = 1 }
  /^d/ && $1 != "drwxr-xr-x" { print "folder " $1 ": " $6; bad = 1 }
  /^-/ && $6 == "./usr/games/parzella" { game = 1; if ($1 != "-rwxr-xr-x") { print "game " $1; bad = 1 } ; next }
  /^-/ && $1 != "-rw-r--r--" { print "file " $1 ": " $6; bad = 1 }
  /^[^d-]/ { print "not a file or folder: " $0; bad = 1 }
  END { if (!game) print "no usr/games/parzella"; exit bad || !game }' >"$TMP/modes.txt" ||
  fail "modes: $(cat "$TMP/modes.txt")"

# md5sums lists every file with its sum.
(cd "$TMP/root" && md5sum --quiet -c "$TMP/control/md5sums") || fail "md5sums does not match the files"
listed=$(wc -l <"$TMP/control/md5sums")
shipped=$(find "$TMP/root" -type f | wc -l)
[ "$listed" = "$shipped" ] || fail "md5sums lists $listed files, the package holds $shipped"

# The desktop entry validates and starts the game the package holds.
desktop="$TMP/root/usr/share/applications/org.parzella.Parzella.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_path=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_path" = /usr/games/parzella ] || fail "the desktop entry starts '$exec_path'"
[ -x "$TMP/root$exec_path" ] || fail "the desktop entry's $exec_path is not in the package"
grep -qx 'StartupWMClass=parzella' "$desktop" || fail "the desktop entry has no StartupWMClass=parzella"
appstreamcli validate --no-net --strict "$TMP/root/usr/share/metainfo/org.parzella.Parzella.metainfo.xml" ||
  fail "appstreamcli validate --strict"

# The manual page names every option the game's --help lists.
man_text=$(MANWIDTH=100 man -l "$TMP/root/usr/share/man/man6/parzella.6.gz" 2>&1) || fail "man cannot show the manual page"
options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$TMP/root/usr/games/parzella" --help | grep -oE -- '^ +-[a-z], --[a-z-]+')
[ -n "$options" ] || fail "the packaged game's --help lists no option"
while read -r opt; do
  grep -qF -- "$opt" <<<"$man_text" || fail "the manual page does not name '$opt'"
done <<<"$options"
echo "package: lintian clean, modes, sums, desktop entry, metainfo and manual page as expected"
