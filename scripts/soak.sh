#!/usr/bin/env bash
# The soak: the reference player plays RANGE back to back in one game process,
# through the real screens between levels, from a fresh data directory. Each
# return to the map prints one JSON line of figures; the game's summary line
# says whether they stayed flat. Exits non-zero unless every level came round
# and the figures stayed flat.
#
#   scripts/soak.sh [GAME [RANGE]]     (default: build/game, 1-200)
#
# For a sanitizer build, source scripts/sanitizers/env.sh first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/game}
range=${2:-1-200}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

start=$SECONDS
status=0
"$game" --headless --autoplay "$range" --soak --seed 1 --data-dir "$data" || status=$?
echo "soak: levels $range took $((SECONDS - start)) s, exit $status" >&2
exit "$status"
