#!/usr/bin/env bash
# The level check: the reference player plays every level of the committed level
# file with several seeds, one game process per core, and the report goes to
# docs/levels.md and docs/levels.png. Exits 1 when a level breaks a rule.
#
#   scripts/check-levels.sh [--build DIR] [--seeds N] [--sample] [--out DIR] [--level-file FILE]
#
# --sample plays a spread of levels with one seed (the short form the tests run).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
seeds=5
sample=0
out="$root/docs"
levels="$root/resources/level_data.xml"
game=""
report=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --sample) sample=1; seeds=1; shift ;;
        --out) out=$2; shift 2 ;;
        --level-file) levels=$2; shift 2 ;;
        --game) game=$2; shift 2 ;;
        --report-tool) report=$2; shift 2 ;;
        *) echo "check-levels: unknown argument $1" >&2; exit 2 ;;
    esac
done
game=${game:-$build/game}
report=${report:-$build/tools/autoplay/level_report}
for tool in "$game" "$report"; do
    [ -x "$tool" ] || { echo "check-levels: $tool is not built (ninja -C $build game level_report)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One job a line: SEED FIRST-LAST. Ten levels a job, the long late levels first, keep every core busy to the end.
if [ "$sample" = 1 ]; then
    for level in 1 2 3 4 5 8 12 20 33 50 75 100 125 150 175 200; do echo "1 $level-$level"; done
else
    for seed in $(seq 1 "$seeds"); do
        for first in $(seq 191 -10 1); do echo "$seed $first-$((first + 9))"; done
    done | sort -t' ' -k2 -rn -s
fi > "$work/jobs"

start=$(date +%s.%N)
xargs -P "$(nproc)" -L 1 sh -c '
    data=$(mktemp -d -p "$0")
    "$1" --headless --data-dir "$data" --level-file "$2" --seed "$3" --autoplay "$4" > "$0/result-$3-$4.jsonl"
' "$work" "$game" "$levels" < "$work/jobs"
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

mkdir -p "$out"
name=levels
all=200
if [ "$sample" = 1 ]; then name=levels-sample; all=0; fi
"$report" --md "$out/$name.md" --png "$out/$name.png" --seeds "$seeds" --levels "$all" --wall "$wall" \
    "$work"/result-*.jsonl
