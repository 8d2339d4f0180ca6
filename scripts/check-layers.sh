#!/usr/bin/env bash
# Fails on an include against the layers: tools/ -> platform/ -> Classes/ -> engine/,
# Classes/rules on nothing of ours, nothing outside tools/ on a tool, and no cycle
# between modules or between files.
# Usage: scripts/check-layers.sh [ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find engine Classes platform tools \( -name '*.h' -o -name '*.cpp' \) | sort >"$work/files"
xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' <"$work/files" >"$work/includes" || true

awk -v module_edges="$work/modules" -v file_edges="$work/edges" '
  # The module a file belongs to: an engine folder, the rules, the game, a platform folder, a tool.
  # The program'"'"'s entry stands on every platform folder, the browser'"'"'s among them.
  function module_of(path, parts) {
    if (path == "platform/desktop/main.cpp") return "platform/main"
    split(path, parts, "/")
    if (parts[1] == "engine" || parts[1] == "tools") return parts[1] "/" parts[2]
    if (parts[1] == "Classes") return parts[2] == "rules" ? "rules" : "game"
    if (parts[2] == "desktop" || parts[2] == "jvm" || parts[2] == "web") return "platform/" parts[2]
    return "platform"
  }
  # How high a module stands; a module includes only its own level and those below.
  function rank_of(module) {
    if (module ~ /^engine\//) return 0
    if (module == "rules" || module == "game") return 1
    if (module ~ /^platform/) return 2
    return 3
  }
  function normalise(path, parts, n, i, out, depth, kept) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "." || parts[i] == "") continue
      if (parts[i] == ".." && depth > 0) { depth--; continue }
      kept[++depth] = parts[i]
    }
    out = kept[1]
    for (i = 2; i <= depth; i++) out = out "/" kept[i]
    return out
  }
  # The file a quoted include names, as the include paths find it; empty for a system header.
  function resolve(from, name, dir, candidate) {
    dir = from
    sub(/\/[^\/]*$/, "", dir)
    candidate = normalise(dir "/" name)
    if (candidate in known) return candidate
    if (name in known) return name
    if (("Classes/" name) in known) return "Classes/" name
    return ""
  }
  function fault(text) {
    print "check-layers: " text > "/dev/stderr"
    faults++
  }
  FNR == NR { known[$0] = 1; next }
  {
    file = substr($0, 1, index($0, ":") - 1)
    name = $0
    sub(/^[^"]*"/, "", name)
    sub(/".*$/, "", name)
    target = resolve(file, name)
    if (target == "") next
    print file, target > file_edges
    from = module_of(file)
    to = module_of(target)
    if (from == to) next
    print from, to > module_edges
    if (from == "rules")
      fault(file " includes " target ": the rules include nothing of ours")
    else if (to ~ /^tools\// && from !~ /^tools\//)
      fault(file " includes " target ": only a tool includes a tool")
    else if (rank_of(to) > rank_of(from))
      fault(file " includes " target ": " from " stands below " to)
  }
  END { exit faults > 0 }
' "$work/files" "$work/includes" || failed=1
touch "$work/modules" "$work/edges"

for edges in "$work/modules" "$work/edges"; do
  if ! tsort "$edges" >/dev/null 2>"$work/loop"; then
    echo "check-layers: a cycle of includes: $(grep -v 'input contains a loop' "$work/loop" | sed 's/^tsort: //' | tr '\n' ' ')" >&2
    failed=1
  fi
done

if [ -n "${failed:-}" ]; then
  echo "check-layers: includes against the layers" >&2
  exit 1
fi
echo "check-layers: the includes follow the layers"
