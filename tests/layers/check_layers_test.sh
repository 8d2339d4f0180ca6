#!/usr/bin/env bash
# The layer check on small trees: each case adds one include to a clean tree and
# expects the check to fail with its reason, or to pass.
# Usage: tests/layers/check_layers_test.sh CHECK_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clean tree: one file in each layer, each including the layer below.
clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{engine/core,engine/render,Classes/rules,Classes/utils,platform/desktop,tools/autoplay,tools/levelgen}
  cd "$work/tree"
  echo '#include <vector>' >engine/core/node.h
  echo '#include "engine/core/node.h"' >engine/render/sprite.h
  echo '#include <string>' >Classes/rules/codes.h
  printf '#include "rules/codes.h"\n#include "engine/render/sprite.h"\n#include "utils/Random.h"\n' >Classes/GameZone.h
  echo '' >Classes/utils/Random.h
  printf '#include "GameZone.h"\n#include "../Classes/rules/codes.h"\n' >platform/app_entry.h
  echo '#include "platform/app_entry.h"' >platform/desktop/driver.h
  echo '#include "tools/levelgen/board.h"' >tools/autoplay/player.h
  echo '#include "rules/codes.h"' >tools/levelgen/board.h
}

failures=0
# expect FILE INCLUDE VERDICT: VERDICT is "pass" or a text the check must print.
expect() {
  clean_tree
  [ -z "$2" ] || echo "#include \"$2\"" >>"$1"
  local out status=0
  out=$("$check" "$work/tree" 2>&1) || status=$?
  if [ "$3" = pass ]; then
    [ $status -eq 0 ] && return
  elif [ $status -ne 0 ] && grep -qF -- "$3" <<<"$out"; then
    return
  fi
  echo "FAIL: $1 with \"$2\" wanted \"$3\", got (exit $status):" >&2
  echo "$out" >&2
  failures=$((failures + 1))
}

expect engine/core/node.h "" pass
expect tools/autoplay/player.h "platform/desktop/driver.h" pass
expect engine/core/node.h "GameZone.h" "engine/core stands below game"
expect engine/core/node.h "../../platform/app_entry.h" "engine/core stands below platform"
expect Classes/GameZone.h "platform/desktop/driver.h" "game stands below platform/desktop"
expect Classes/rules/codes.h "engine/core/node.h" "the rules include nothing of ours"
expect Classes/rules/codes.h "utils/Random.h" "the rules include nothing of ours"
expect platform/desktop/driver.h "tools/autoplay/player.h" "only a tool includes a tool"
expect Classes/GameZone.h "tools/levelgen/board.h" "only a tool includes a tool"
expect engine/core/node.h "engine/render/sprite.h" "a cycle of includes"
expect tools/levelgen/board.h "tools/autoplay/player.h" "a cycle of includes"
expect Classes/utils/Random.h "GameZone.h" "a cycle of includes"

[ $failures -eq 0 ] || exit 1
echo "check-layers cases: all as expected"
