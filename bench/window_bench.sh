#!/usr/bin/env bash
# What the game's window costs, screen by screen, under a virtual display:
# CPU-seconds per second of all its threads, presents per second, CPU per
# presented frame per megapixel, resident memory, and the pixels drawn and
# changed a frame (the game's --frame-stats). Each figure is the
# median of the rounds with its spread (lowest..highest). The game runs on all
# cores, then pinned to one core and to two.
#
# Other programs can be measured beside it the same way, as black boxes, in
# alternation (A B A B): --peer NAME WxH 'COMMAND' [KEYS], where WxH is the
# size of its window and KEYS, if given, are typed into it (xdotool) once it
# is up, to reach the screen to measure. A peer's frames are counted from
# outside with perf's user probes: --peer-probe LIB 'SYM...' after a --peer
# records when it calls those functions of the library LIB it draws with.
# A frame may put its picture up in several calls (one function calling
# another, or a few rectangles one after the other), so calls closer together
# than 4 ms count as one frame; the bench prints the calls and frames a
# second, the longest pause inside a frame and the shortest between two, so
# that the split can be seen to be clear. Without probes (none given, no
# perf, or not allowed: the bench says so) its CPU per frame per megapixel
# assumes one frame each 1/60 s.
#
# Usage: bench/window_bench.sh [--game PATH] [--size WxH] [--seconds N]
#          [--warmup N] [--rounds N] [--cores "all 1 2"] [--screens "title ..."]
#          [--renderer auto|gpu|software]
#          [--peer NAME WxH 'COMMAND' [KEYS] [--peer-probe LIB 'SYM...']]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$root/build/game
size=720x1280
seconds=6
warmup=9
rounds=3
cores="all 1 2"
screens="title map map-drag game:1 paused:1"
renderer=auto
peers=()

while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --screens) screens=$2; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    --peer)
      keys=""
      taken=4
      if [ $# -ge 5 ] && [[ $5 != --* ]]; then keys=$5; taken=5; fi
      peers+=("$2|$3|$4|$keys||")
      shift "$taken" ;;
    --peer-probe)
      if [ ${#peers[@]} -eq 0 ]; then echo "window_bench: --peer-probe belongs after a --peer" >&2; exit 2; fi
      last=${peers[-1]}
      peers[-1]="${last%||}|$2|$3"
      shift 3 ;;
    *) echo "window_bench: unknown option $1" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d)
xvfb_pid=""
probe_group=window_bench_$$
probes_set=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$probes_set" ] && perf probe -q -d "$probe_group:*" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
hz=$(getconf CLK_TCK)

cpus_for() { case $1 in all) echo "0-$(( $(nproc) - 1 ))" ;; 1) echo 0 ;; 2) echo 0-1 ;; *) echo "$1" ;; esac; }

# Every thread of the process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
megapixels() { awk -F x -v s="$1" 'BEGIN { split(s, d, "x"); printf "%.4f", d[1] * d[2] / 1e6 }'; }

# set_probes LIB 'SYM...': prints the perf events counting those calls, or
# nothing (and says why) when they cannot be set.
set_probes() {
  local lib=$1 sym events="" why where
  if ! command -v perf >/dev/null; then
    echo "window_bench: no perf; a peer's presents are assumed at 60 a second" >&2
    return
  fi
  for sym in $2; do
    # At the function's own entry: a probe by name also lands on the library's
    # call stub of it, counting its calls from inside the library twice.
    where=$(nm -D --defined-only "$lib" 2>/dev/null | awk -v s="$sym" '$3 == s && $2 ~ /^[TtWi]$/ { print "0x" $1; exit }')
    if ! why=$(perf probe -q -x "$lib" -a "$probe_group:$sym=${where:-$sym}" 2>&1); then
      echo "window_bench: cannot set a probe on $sym in $lib (${why:-not allowed});" \
        "a peer's presents are assumed at 60 a second" >&2
      return
    fi
    events+=${events:+,}$probe_group:$sym
  done
  echo "$events"
}

# Frames of PID a second over the next N seconds, from the times of the
# probed calls: calls less than 4 ms apart are one frame. Prints "FRAMES
# CALLS WITHIN BETWEEN" (a second; the longest gap inside a frame and the
# shortest between frames, in ms), or "-" when perf records nothing.
probe_frames() {
  local events=$1 pid=$2 n=$3 data=$work/probe.data
  rm -f "$data"
  perf record -q -e "$events" -p "$pid" -o "$data" -- sleep "$n" >/dev/null 2>&1 || true
  perf script -i "$data" -F time 2>/dev/null | awk -v n="$n" '
    { t = $1 + 0; d = t - last; last = t
      if (++calls == 1 || d > 0.004) { ++frames; if (calls > 1 && (between == 0 || d < between)) between = d }
      else if (d > within) within = d }
    END { if (!calls) print "-"; else printf "%.1f %.1f %.2f %.2f\n", frames / n, calls / n, within * 1000, between * 1000 }'
}

# frame_stat LOG LINES KEY: the mean of the figure after KEY in the game's
# frame stats past the first LINES lines of LOG; "-" when there is none.
frame_stat() {
  tail -n +"$(($2 + 1))" "$1" |
    awk -v key="$3" '/frame stats:/ { for (i = 1; i < NF; ++i) if ($i == key) { sum += $(i + 1); n++ } }
                     END { if (n) printf "%.1f", sum / n; else print "-" }'
}

# measure LABEL CORES WxH LOG -- COMMAND...: one sample line into $work/samples.
measure() {
  local label=$1 cpus=$2 wh=$3 log=$4 keys=$5 events=$6
  shift 6
  taskset -c "$cpus" "$@" >"$log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if [ -n "$keys" ] && command -v xdotool >/dev/null; then
    for key in $keys; do xdotool key "$key" 2>/dev/null || true; sleep 1; done
    sleep 2
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "window_bench: $label ended early; see its output:" >&2
    tail -5 "$log" >&2
    return
  fi
  local lines_before t0 t1 rss
  lines_before=$(wc -l <"$log")
  local counted=""
  t0=$(cpu_ticks "$pid")
  if [ -n "$events" ]; then counted=$(probe_frames "$events" "$pid" "$seconds"); else sleep "$seconds"; fi
  t1=$(cpu_ticks "$pid")
  rss=$(rss_mib "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  local cps presents mp drawn changed
  cps=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / hz / s }')
  presents=$(frame_stat "$log" "$lines_before" presents/s)
  drawn=$(frame_stat "$log" "$lines_before" pixels/frame)
  changed=$(frame_stat "$log" "$lines_before" changed/frame)
  if [ -n "$events" ]; then
    read -r presents calls within between <<<"$counted"
    if [ "$presents" = - ]; then
      echo "window_bench: $label: perf recorded no probed call; its presents are assumed at 60 a second" >&2
    else
      echo "window_bench: $label: $presents frames/s from $calls probed calls/s;" \
        "calls inside a frame at most $within ms apart, frames at least $between ms apart" >&2
    fi
  fi
  mp=$(megapixels "$wh")
  echo "$label $cps $presents $mp $rss $drawn $changed" >>"$work/samples"
}

run_game() {
  local screen=$1 cpus=$2
  measure "game/$screen/cores=$3" "$cpus" "$size" "$work/game.log" "" "" \
    "$game" --screen "$size" --renderer "$renderer" --open "$screen" --frame-stats --data-dir "$work/data"
}

run_peer() {
  local spec=$1 cpus=$2 label=$3
  IFS='|' read -r name wh command keys lib _ <<<"$spec"
  # shellcheck disable=SC2086 # the command is given as words
  measure "$name/cores=$label" "$cpus" "$wh" "$work/peer.log" "$keys" "${peer_events[$lib]:-}" $command
}

# Each library is probed once for the whole run.
declare -A peer_events=()
for spec in "${peers[@]}"; do
  IFS='|' read -r _ _ _ _ lib symbols <<<"$spec"
  if [ -n "$lib" ] && [ -z "${peer_events[$lib]+set}" ]; then
    probes_set=1
    peer_events[$lib]=$(set_probes "$lib" "$symbols")
  fi
done

for round in $(seq "$rounds"); do
  for c in $cores; do
    cpus=$(cpus_for "$c")
    for screen in $screens; do
      rm -rf "$work/data"
      mkdir -p "$work/data"
      run_game "$screen" "$cpus" "$c"
    done
    for spec in "${peers[@]}"; do run_peer "$spec" "$cpus" "$c"; done
  done
  echo "window_bench: round $round of $rounds done" >&2
done

# Median and spread per label.
printf '%-28s %22s %18s %26s %20s %10s %10s\n' "what" "CPU-s/s" "presents/s" "CPU ms/frame/megapixel" "RSS MiB" \
  "drawn/fr" "changed/fr"
sort -k1,1 -s "$work/samples" | awk '
  function stat(list, n,    i, j, t, a, med) {
    split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    med = n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    return sprintf("%.3f (%.3f..%.3f)", med, a[1], a[n])
  }
  function flush() {
    if (label == "") return
    per = ""
    printf "%-28s %22s %18s %26s %20s %10s %10s\n", label, stat(cpu, n), (pres_ok ? stat(pres, n) : "-"),
           stat(perframe, n), stat(rss, n), median(drawn, n), median(changed, n)
  }
  # Pixels a frame: the median alone, "-" for a peer, whose pixels are not known.
  function median(list, n,    a) {
    if (list ~ /-/) return "-"
    split(stat(list, n), a, " ")
    return sprintf("%.0f", a[1])
  }
  {
    if ($1 != label) { flush(); label = $1; n = 0; cpu = pres = perframe = rss = drawn = changed = ""; pres_ok = 1 }
    ++n
    cpu = cpu " " $2
    rss = rss " " $5
    drawn = drawn " " $6
    changed = changed " " $7
    if ($3 == "-") { pres_ok = 0; fps = 60 } else { pres = pres " " $3; fps = $3 }
    perframe = perframe " " (fps > 0 ? $2 / fps * 1000 / $4 : 0)
  }
  END { flush() }'
