#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr) and uses the installed game
# from there: it must find its files from its own place, not from the build folder.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
game=$usr/games/dragon-rescue
share=$usr/share

for f in games/dragon-rescue share/games/dragon-rescue/level_data.xml share/games/dragon-rescue/fonts/game.ttf \
  share/applications/dragon-rescue.desktop share/man/man6/dragon-rescue.6 \
  share/icons/hicolor/scalable/apps/dragon-rescue.svg share/doc/dragon-rescue/driver.md \
  share/doc/dragon-rescue/editor.md; do
  [ -s "$usr/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/dragon-rescue.png" ] || fail "no ${size}x${size} icon"
done
[ -z "$(find "$stage" -name .stamp)" ] || fail "a build stamp was installed"
[ -x "$game" ] || fail "the program is not executable"

desktop-file-validate "$share/applications/dragon-rescue.desktop"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml)"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/dragon-rescue.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"

# Every option --help lists is in the manual page.
help=$("$game" --help)
grep -q '^usage: dragon-rescue ' <<<"$help" || fail "--help does not name the installed program"
manual=$(sed 's/\\-/-/g' "$share/man/man6/dragon-rescue.6")
for option in $(grep -oE '^  --[a-z-]+' <<<"$help"); do
  grep -qE -- "$option([^a-z-]|$)" <<<"$manual" || fail "$option is in --help but not in the manual page"
done

# The level file, the pictures and layouts, and the editor, all from the installed files.
data=$stage/data
played=$("$game" --headless --autoplay 1 --data-dir "$data")
grep -q '"level":1,.*"won":true' <<<"$played" || fail "the installed program did not win level 1: $played"
log=$(printf 'launch\nwait 4\ndump log\n' | "$game" --headless --data-dir "$data" --script -)
grep -q '"dump":"log"' <<<"$log" || fail "the installed program's driver printed no log"
! grep -qE 'cannot load|cannot read|not found' <<<"$log" || fail "the installed program misses files: $log"
edited=$(printf 'edit open 1\ndump editor\n' | "$game" --headless --data-dir "$data" --script -)
grep -q '"dump":"editor","editor":{"level":1' <<<"$edited" || fail "the installed program's editor: $edited"
echo "install test: passed"
