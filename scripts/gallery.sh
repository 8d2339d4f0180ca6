#!/usr/bin/env bash
# Saves a picture of every screen at two phone shapes under docs/screens/, at half size.
# Usage: scripts/gallery.sh [GAME]   (needs xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/game}
screens=$root/tests/driver/screens
# Every screen is drawn from the game's own levels. A screen whose script in screens/ wins a
# one-shot test level has one in screens/real/ that wins the real level with this seed.
real=$screens/real
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One screen at one shape: its script, then a screenshot of the window.
shoot() {
  local shape=$1 script=$2 name
  name=$(basename "$script" .driver)
  [ -f "$real/$name.driver" ] && script=$real/$name.driver
  mkdir -p "$out/$shape" "$work/$shape-$name"
  { cat "$script"; echo "screenshot $out/$shape/$name.png"; } > "$work/$shape-$name/script"
  xvfb-run -a -s "-screen 0 1280x1400x24" "$game" --window --seed 5 --screen "$shape" \
    --data-dir "$work/$shape-$name/data" --script "$work/$shape-$name/script" > /dev/null
}
export -f shoot
export game real out work

# 9:16 and 19.5:9 phones; a window of half the design height keeps the pictures small.
for shape in 360x640 296x640; do
  for script in "$screens"/*.driver; do echo "$shape $script"; done
done | xargs -P 4 -n 2 bash -c 'shoot "$0" "$1"'
echo "pictures in $out"
