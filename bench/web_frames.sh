#!/usr/bin/env bash
# The web edition's frame figures beside the native window's, both on one core and on the same
# screen: the native game under a virtual display with --frame-stats, then bench/web_frames.js
# (WebGL and software paths in chromium). Also the native time from start to the title.
# Usage: bench/web_frames.sh [--size WxH] [--screen SCREEN] [--core N] [--seconds N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=390x844
screen=game:1
core=0
seconds=10
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "native, $size, $screen, core $core:"
for renderer in auto software; do
  xvfb-run -a taskset -c "$core" "$root/build/game" --data-dir "$data" --screen "$size" --renderer "$renderer" \
    --frame-stats --open "$screen" --frames $((60 * (seconds + 4))) 2>&1 | grep "^frame stats" | tail -n +2 |
    sed "s/^/  $renderer: /"
done
# The title: the loading screen's own steps, in game time (a look every 0.1 s).
looks=$(printf 'launch\n%s' "$(for i in $(seq 1 80); do printf 'frames 6\ndump scene\n'; done)" |
  "$root/build/game" --headless --data-dir "$(mktemp -d)" --script - | grep -n -m1 pop_play.png | cut -d: -f1 || true)
echo "  the title after $((${looks:-0} * 6)) frames of 1/60 s (0 if it did not come)"
echo "web:"
taskset -c "$core" node "$root/bench/web_frames.js" --screen "$screen" --size "$size" --seconds "$seconds"
