#!/usr/bin/env bash
# Runs one fuzz target as its tests do, with the sanitizer build's settings.
# Usage: scripts/fuzz-run.sh replay|fuzz PROGRAM NAME WORK_DIR [SECONDS]
#   replay: every seed and regression input of NAME once;
#   fuzz:   a bounded run on a fresh copy of the seeds; crash inputs land in WORK_DIR/artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/sanitizers/env.sh
source "$root/scripts/sanitizers/env.sh"
mode=$1 program=$2 name=$3 work=$4 seconds=${5:-7}
seeds=$root/fuzz/corpus/$name
regressions=$root/fuzz/regressions/$name
dict=$root/fuzz/dictionaries/$name.dict

case $mode in
  replay)
    mapfile -t inputs < <(find "$seeds" "$regressions" -type f 2>/dev/null | sort)
    (( ${#inputs[@]} )) || { echo "no inputs in $seeds" >&2; exit 1; }
    exec "$program" "${inputs[@]}"
    ;;
  fuzz)
    # The committed seeds never grow: the run works on its own copy.
    rm -rf "$work/corpus"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp "$seeds"/* "$work/corpus/"
    # Inputs up to 256 KiB: room to nest past any stack.
    args=(-max_total_time="$seconds" -max_len=262144 -print_final_stats=1 -timeout=60 -rss_limit_mb=2048
          -artifact_prefix="$work/artifacts/")
    [[ -f $dict ]] && args+=(-dict="$dict")
    exec "$program" "${args[@]}" "$work/corpus"
    ;;
  *)
    echo "usage: $0 replay|fuzz PROGRAM NAME WORK_DIR [SECONDS]" >&2
    exit 2
    ;;
esac
