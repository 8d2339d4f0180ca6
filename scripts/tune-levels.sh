#!/usr/bin/env bash
# Picks each generated level's layout: the human-paced player plays every layout
# choice of every level with seeds of its own (not the level check's, nor its
# held-out ones), and the choice that comes nearest the difficulty curve, with a
# margin inside each of the check's rules, is printed as the table for
# tools/levelgen/layout_variants.h. Each choice's figures go to standard error.
#
#   scripts/tune-levels.sh [--build DIR] [--seeds N] [--jobs N] [--levels FIRST-LAST[,FIRST-LAST...]]
#
# --levels tunes only those levels; the others keep their choice in layout_variants.h.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
# Thirty: with ten, a choice that won 10 of 10 was often a 90 % level, and the levels 1 to 10
# need 95 % on every run of the check. The table's levels 5 to 30, short to play, were picked
# with --seeds 80.
seeds=30
# The superhuman player's shots on one early level run from 4 to 15 between seeds.
super_seeds=9
first_seed=1001
jobs=$(( $(nproc) * 2 / 3 > 0 ? $(nproc) * 2 / 3 : 1 ))
levels=1-200
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --levels) levels=$2; shift 2 ;;
        *) echo "tune-levels: unknown argument $1" >&2; exit 2 ;;
    esac
done
ranges=${levels//,/ }
for range in $ranges; do
    case "$range" in
        [0-9]*-[0-9]*) ;;
        *) echo "tune-levels: --levels wants FIRST-LAST[,FIRST-LAST...], not $levels" >&2; exit 2 ;;
    esac
done
game="$build/game"
levelgen="$build/tools/levelgen/levelgen"
table="$root/tools/levelgen/layout_variants.h"
choices=$(sed -n 's/.*kLayoutChoices = \([0-9]*\);.*/\1/p' "$table")
current=$(sed -n '/kLayoutVariants{/,/};/p' "$table" | sed 's/.*{//; s/}.*//' | tr -cs '0-9' ' ')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for variant in $(seq 0 $((choices - 1))); do
    "$levelgen" --out "$work/levels-$variant.xml" --variant "$variant" > /dev/null
    for range in $ranges; do
        from=${range%-*}
        to=${range#*-}
        # Ten levels a job; the jobs are sorted to play the long late levels first.
        for first in $(seq "$from" 10 "$to"); do
            last=$((first + 9 > to ? to : first + 9))
            for seed in $(seq "$first_seed" $((first_seed + seeds - 1))); do echo "$variant human $seed $first-$last"; done
        done
        # The superhuman player's shots are a rule of the first ten levels.
        if [ "$from" -le 10 ]; then
            for seed in $(seq "$first_seed" $((first_seed + super_seeds - 1))); do
                echo "$variant superhuman $seed $from-$((to < 10 ? to : 10))"
            done
        fi
    done
done | sort -t ' ' -k4 -rn > "$work/jobs"
xargs -P "$jobs" -L 1 sh -c '
    data=$(mktemp -d -p "$0")
    "$1" --headless --data-dir "$data" --level-file "$0/levels-$2.xml" --player "$3" --seed "$4" --autoplay "$5" |
        sed "s/^/$2 $3 /" > "$0/result-$2-$3-$4-$5.txt"
' "$work" "$game" < "$work/jobs"

# The curve aimed at: nearly always won to level 30, then down to 70 % at the last level; from
# 5 shots to 27. Each rule of the level check is kept with a margin, so seeds it never played
# see the same curve: levels 1 to 10 at 99 % (the rule: 95 %), to 30 at 92 % (85 %), every level
# at 45 % (35 %); a median win of 24 s to 150 s (20 s to 3 min); the superhuman player's median
# shots of levels 1 to 10 at most 7 (8).
cat "$work"/result-*.txt | awk -v ranges="$ranges" -v current="$current" -v choices="$choices" '
    function under(value, least) { return value < least ? least - value : 0 }
    {
        variant = $1; player = $2; line = substr($0, length($1) + length($2) + 3)
        match(line, /"level":[0-9]+/); level = substr(line, RSTART + 8, RLENGTH - 8) + 0
        won = line ~ /"won":true/
        match(line, /"shots":[0-9]+/); shots = substr(line, RSTART + 8, RLENGTH - 8) + 0
        match(line, /"seconds":[0-9.]+/); secs = substr(line, RSTART + 10, RLENGTH - 10) + 0
        key = level " " variant
        if (player == "superhuman") { superShots[key, ++superRuns[key]] = shots; next }
        runs[key]++; wins[key] += won
        if (won) { wonShots[key] += shots; wonSecs[key, wins[key]] = secs }
    }
    function median(values, key, n,    i, j, t, v) {
        for (i = 1; i <= n; i++) v[i] = values[key, i]
        for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    function tuned(level,    n, i, r, ends) {
        n = split(ranges, r, " ")
        for (i = 1; i <= n; i++) {
            split(r[i], ends, "-")
            if (level >= ends[1] + 0 && level <= ends[2] + 0) return 1
        }
        return 0
    }
    END {
        split(current, kept, " ")
        printf "{0"
        for (level = 1; level <= 200; level++) {
            best = kept[level + 1] + 0
            if (!tuned(level)) { printf ", %d", best; continue }
            target = level <= 30 ? 1 : 0.95 - 0.25 * (level - 31) / 169
            least = level <= 10 ? 0.99 : level <= 30 ? 0.92 : 0.45
            targetShots = 5 + 22 * (level - 1) / 199
            bestScore = 1e9
            for (variant = 0; variant < choices; variant++) {
                key = level " " variant
                if (!(key in runs)) continue
                rate = wins[key] / runs[key]
                shots = wins[key] ? wonShots[key] / wins[key] : 0
                secs = wins[key] ? median(wonSecs, key, wins[key]) : 0
                super = superRuns[key] ? median(superShots, key, superRuns[key]) : 0
                score = (rate > target ? rate - target : target - rate) + 0.01 * (shots > targetShots ? shots - targetShots : targetShots - shots)
                score += 8 * under(rate, least)
                # The guide levels are a handful of shots by design.
                if (level > 4) score += 0.1 * under(secs, 24) + 0.1 * under(-secs, -150)
                score += 0.2 * under(-super, -7)
                printf "level %d choice %d: won %d/%d, %.1f shots, median %.1f s, superhuman %.1f shots, score %.3f\n", level, variant, wins[key], runs[key], shots, secs, super, score > "/dev/stderr"
                if (score < bestScore) { best = variant; bestScore = score }
            }
            printf ", %d", best
        }
        printf "}\n"
    }'
