#!/usr/bin/env bash
# The package tried as a player would: builds it, installs it with apt-get, checks its menu
# entry and metadata, plays levels 1-3 headless, runs a driver script and the editor's, opens
# the window on the title screen in a virtual display (as an ordinary user), then removes and
# purges it and checks that no file of its own is left. Runs as root and changes the machine,
# so it belongs in a fresh one:
#   flock /tmp/fresh-machine.lock ../shared/tools/fresh-machine.sh scripts/package-test.sh
# Usage: scripts/package-test.sh [OUT]   (OUT gets the package, lintian.txt and title.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)
export DEBIAN_FRONTEND=noninteractive
[ "$(id -u)" -eq 0 ] || { echo "package-test: run it as root, on a machine made for it" >&2; exit 2; }

step() { echo "== $*"; }
fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

step "build dependencies"
apt-get update -q
apt-get install -y -q --no-install-recommends dpkg-dev debhelper fakeroot lintian git \
  desktop-file-utils appstream xvfb xauth
apt-get build-dep -y -q -P nocheck "$root"

step "the package"
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck "$root/scripts/package.sh" "$out"
deb=$(ls "$out"/dragon-rescue_*_"$(dpkg --print-architecture)".deb)

step "apt-get install $deb"
apt-get install -y -q "$deb"
mapfile -t owned < <(dpkg -L dragon-rescue)
desktop-file-validate /usr/share/applications/dragon-rescue.desktop
appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml
man -w 6 dragon-rescue >/dev/null || [ -f /usr/share/man/man6/dragon-rescue.6.gz ] || fail "no manual page"

step "played by an ordinary user"
id player >/dev/null 2>&1 || useradd -m player
as_player() { runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin:/usr/games "$@"; }
as_player dragon-rescue --help | grep -q '^usage: dragon-rescue ' || fail "--help"
as_player dragon-rescue --headless --autoplay 1-3 | tee "$out/autoplay.jsonl"
[ "$(grep -c '"won":true' "$out/autoplay.jsonl")" -eq 3 ] || fail "levels 1-3 were not all won"
[ -f /home/player/.local/share/bubble-dragon/settings.db ] || fail "no store in ~/.local/share/bubble-dragon"
printf 'launch\nwait 4\ndump scene\n' | as_player dragon-rescue --headless --script - |
  grep -q '"dump":"scene"' || fail "the driver"
printf 'edit open 1\ndump editor\n' | as_player dragon-rescue --headless --script - |
  grep -q '"dump":"editor","editor":{' || fail "the editor"
as_player xvfb-run -a -s '-screen 0 1280x1400x24' dragon-rescue --open title --frames 240 \
  --screenshot /tmp/title.png
cp /tmp/title.png "$out/title.png"

step "apt-get remove, then purge"
apt-get remove -y -q dragon-rescue
left=()
for f in "${owned[@]}"; do
  [ -e "$f" ] && [ ! -d "$f" ] && left+=("$f")
done
for d in /usr/share/games/dragon-rescue /usr/share/doc/dragon-rescue; do [ -e "$d" ] && left+=("$d"); done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
apt-get purge -y -q dragon-rescue
! dpkg-query -W -f='${Status}' dragon-rescue 2>/dev/null | grep -q installed || fail "still known to dpkg"
[ -d /home/player/.local/share/bubble-dragon ] || fail "the player's data went with the package"
echo "package-test: passed ($deb)"
