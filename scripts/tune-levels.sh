#!/usr/bin/env bash
# Picks each generated level's layout: the human-paced player plays every layout
# choice of every level with a few seeds of its own (not the level check's), and
# the choice whose win rate, shots and length come nearest the difficulty curve
# is printed as the table for tools/levelgen/layout_variants.h.
#
#   scripts/tune-levels.sh [--build DIR] [--seeds N] [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
seeds=10
jobs=$(( $(nproc) * 2 / 3 > 0 ? $(nproc) * 2 / 3 : 1 ))
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        *) echo "tune-levels: unknown argument $1" >&2; exit 2 ;;
    esac
done
game="$build/game"
levelgen="$build/tools/levelgen/levelgen"
choices=8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for variant in $(seq 0 $((choices - 1))); do
    "$levelgen" --out "$work/levels-$variant.xml" --variant "$variant" > /dev/null
    for first in $(seq 191 -10 1); do
        for seed in $(seq 1001 $((1000 + seeds))); do echo "$variant $seed $first-$((first + 9))"; done
    done
done > "$work/jobs"
xargs -P "$jobs" -L 1 sh -c '
    data=$(mktemp -d -p "$0")
    "$1" --headless --data-dir "$data" --level-file "$0/levels-$2.xml" --player human --seed "$3" --autoplay "$4" |
        sed "s/^/$2 /" > "$0/result-$2-$3-$4.txt"
' "$work" "$game" < "$work/jobs"

# The curve aimed at: nearly always won to level 30, then down to 70 % at the last level;
# from 5 shots to 27; never under 25 s of play.
cat "$work"/result-*.txt | awk '
    {
        variant = $1; line = substr($0, length($1) + 2)
        match(line, /"level":[0-9]+/); level = substr(line, RSTART + 8, RLENGTH - 8) + 0
        won = line ~ /"won":true/
        match(line, /"shots":[0-9]+/); shots = substr(line, RSTART + 8, RLENGTH - 8) + 0
        match(line, /"seconds":[0-9.]+/); secs = substr(line, RSTART + 10, RLENGTH - 10) + 0
        key = level " " variant
        runs[key]++; wins[key] += won
        if (won) { wonShots[key] += shots; wonSecs[key] += secs }
    }
    END {
        printf "{0"
        for (level = 1; level <= 200; level++) {
            target = level <= 30 ? 1 : 0.95 - 0.25 * (level - 31) / 169
            targetShots = 5 + 22 * (level - 1) / 199
            best = 0; bestScore = 1e9
            for (variant = 0; variant < '"$choices"'; variant++) {
                key = level " " variant
                if (!(key in runs)) continue
                rate = wins[key] / runs[key]
                shots = wins[key] ? wonShots[key] / wins[key] : 0
                secs = wins[key] ? wonSecs[key] / wins[key] : 0
                score = (rate > target ? rate - target : target - rate) + 0.01 * (shots > targetShots ? shots - targetShots : targetShots - shots)
                if (secs < 25) score += 0.2
                if (score < bestScore) { best = variant; bestScore = score }
            }
            printf ", %d", best
        }
        printf "}\n"
    }'
