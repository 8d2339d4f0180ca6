#!/usr/bin/env bash
# The level check: both reference players play every level of the committed level
# file with several seeds, one game process per job slot, and the report goes to
# docs/levels.md and docs/levels.png. Exits 1 when a level breaks a rule.
#
#   scripts/check-levels.sh [--build DIR] [--seeds N] [--human-seeds N] [--first-seed N] [--jobs N]
#                           [--sample] [--held-out] [--out DIR] [--level-file FILE]
#
# --sample plays a spread of levels with few seeds (the short form the tests run).
# --held-out checks on seeds neither this check nor scripts/tune-levels.sh plays (700 on), so a
# curve tuned to its own seeds shows; the page gets "-held-out" in its name.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
seeds=5
# Fifty: a level's win rate then moves by a few points between runs of the check, not by the 25
# a neighbour may differ by.
human_seeds=50
first_seed=1
# Other work shares the machine; leave it a third of the cores.
jobs=$(( $(nproc) * 2 / 3 > 0 ? $(nproc) * 2 / 3 : 1 ))
sample=0
held_out=0
out="$root/docs"
levels="$root/resources/level_data.xml"
game=""
report=""
levelgen=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --human-seeds) human_seeds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --first-seed) first_seed=$2; shift 2 ;;
        --sample) sample=1; seeds=1; human_seeds=2; shift ;;
        --held-out) held_out=1; first_seed=700; shift ;;
        --out) out=$2; shift 2 ;;
        --level-file) levels=$2; shift 2 ;;
        --game) game=$2; shift 2 ;;
        --report-tool) report=$2; shift 2 ;;
        --levelgen) levelgen=$2; shift 2 ;;
        *) echo "check-levels: unknown argument $1" >&2; exit 2 ;;
    esac
done
game=${game:-$build/game}
report=${report:-$build/tools/autoplay/level_report}
levelgen=${levelgen:-$build/tools/levelgen/levelgen}
for tool in "$game" "$report" "$levelgen"; do
    [ -x "$tool" ] || { echo "check-levels: $tool is not built (ninja -C $build game level_report levelgen)" >&2; exit 2; }
done
hard=$("$levelgen" --hard-levels)
last_seed() { echo $((first_seed + $1 - 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One job a line: PLAYER SEED FIRST-LAST. Ten levels a job, the long late levels first, keep every slot busy to the end.
if [ "$sample" = 1 ]; then
    for level in 1 2 3 4 5 8 12 20 33 50 75 100 125 150 175 200; do echo "superhuman $first_seed $level-$level"; done
    for seed in $(seq "$first_seed" "$(last_seed 2)"); do
        for level in 1 3 6 11 25 60 120 200; do echo "human $seed $level-$level"; done
    done
else
    for first in $(seq 191 -10 1); do
        for seed in $(seq "$first_seed" "$(last_seed "$human_seeds")"); do echo "human $seed $first-$((first + 9))"; done
        for seed in $(seq "$first_seed" "$(last_seed "$seeds")"); do echo "superhuman $seed $first-$((first + 9))"; done
    done
fi > "$work/jobs"

start=$(date +%s.%N)
xargs -P "$jobs" -L 1 sh -c '
    data=$(mktemp -d -p "$0")
    "$1" --headless --data-dir "$data" --level-file "$2" --player "$3" --seed "$4" --autoplay "$5" > "$0/$3-$4-$5.jsonl"
' "$work" "$game" "$levels" < "$work/jobs"
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

mkdir -p "$out"
name=levels
all=200
curve=--human-curve
# A sample shows the human's runs; the curve's rules need every level and many seeds.
if [ "$sample" = 1 ]; then name=levels-sample; all=0; curve=; fi
if [ "$held_out" = 1 ]; then name=$name-held-out; fi
"$report" --md "$out/$name.md" --png "$out/$name.png" --seeds "$seeds" --human-seeds "$human_seeds" \
    --first-seed "$first_seed" --levels "$all" --wall "$wall" --hard "$hard" $curve \
    --superhuman "$work"/superhuman-*.jsonl --human "$work"/human-*.jsonl
