#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer, UndefinedBehaviorSanitizer and
# leak detection, with the fuzz targets, and runs every test there (the fuzz runs among them).
# Usage: scripts/sanitize.sh [BUILD_DIR [CTEST_ARGS...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-asan}")
shift $(( $# > 0 ? 1 : 0 ))
"$root/scripts/install-packages.sh" clang libclang-rt-14-dev llvm
# shellcheck source=scripts/sanitizers/env.sh
source "$root/scripts/sanitizers/env.sh"

# Line tables are all a report's stack needs, and a fraction of full debug information's cost.
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -gline-tables-only"
mkdir -p "$build"
clang -c -O2 "$root/scripts/sanitizers/keep_libraries.c" -o "$build/keep_libraries.o"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined $build/keep_libraries.o" -DGAME_FUZZERS=ON -DGAME_BENCHMARKS=OFF \
  -DGAME_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 "$@"
