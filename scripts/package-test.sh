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
debs=("$out"/dragon-rescue_*_"$(dpkg --print-architecture)".deb "$out"/dragon-rescue-data_*_all.deb)
packages=(dragon-rescue dragon-rescue-data)

install_packages() {
  step "apt-get install ${debs[*]}"
  apt-get install -y -q "${debs[@]}"
  mapfile -t owned < <(dpkg -L "${packages[@]}")
}

# $1 is remove or purge: afterwards no file of the packages may be left, nor an empty folder
# of theirs that no other package owns (a folder holding another program's cache stays).
uninstall_packages() {
  step "apt-get $1"
  apt-get "$1" -y -q "${packages[@]}"
  local left=() f
  for f in "${owned[@]}"; do
    [ "$f" = /. ] && continue
    if [ -d "$f" ] && [ ! -L "$f" ]; then
      [ -z "$(ls -A "$f")" ] && ! dpkg -S "$f" >/dev/null 2>&1 && left+=("$f")
    elif [ -e "$f" ] || [ -L "$f" ]; then
      left+=("$f")
    fi
  done
  [ ${#left[@]} -eq 0 ] || fail "left behind after $1: ${left[*]}"
  local status
  status=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
  ! grep -q '^.[^n]' <<<"$status" || fail "dpkg still holds the packages after $1: $status"
}

install_packages
desktop-file-validate /usr/share/applications/dragon-rescue.desktop
appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml
[ -f /usr/share/man/man6/dragon-rescue.6.gz ] || fail "no manual page"
[ -r /usr/share/games/dragon-rescue/fonts/game.ttf ] || fail "the game's font link leads nowhere"

step "played by an ordinary user"
id player >/dev/null 2>&1 || useradd -m player
as_player() { runuser -u player -- env -i HOME=/home/player PATH=/usr/bin:/bin:/usr/games "$@"; }
as_player dragon-rescue --help | tee "$out/help.txt" >/dev/null
grep -q '^usage: dragon-rescue ' "$out/help.txt" || fail "--help"
as_player dragon-rescue --headless --autoplay 1-3 | tee "$out/autoplay.jsonl"
[ "$(grep -c '"won":true' "$out/autoplay.jsonl")" -eq 3 ] || fail "levels 1-3 were not all won"
[ -f /home/player/.local/share/bubble-dragon/settings.db ] || fail "no store in ~/.local/share/bubble-dragon"
driver=$(printf 'launch\nwait 4\ndump scene\n' | as_player dragon-rescue --headless --script -)
grep -q '"dump":"scene"' <<<"$driver" || fail "the driver"
editor=$(printf 'edit open 1\ndump editor\n' | as_player dragon-rescue --headless --script -)
grep -q '"dump":"editor","editor":{' <<<"$editor" || fail "the editor"
as_player xvfb-run -a -s '-screen 0 1280x1400x24' dragon-rescue --open title --frames 240 \
  --screenshot /tmp/title.png
cp /tmp/title.png "$out/title.png"

uninstall_packages remove
install_packages
uninstall_packages purge
[ -d /home/player/.local/share/bubble-dragon ] || fail "the player's data went with the package"
echo "package-test: passed (${debs[*]})"
