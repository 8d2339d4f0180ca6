#!/usr/bin/env bash
# Phones run arm: builds the whole game for arm64 with Debian's cross compiler and runs its
# suite under user-mode emulation, compiles and links the game for 32-bit arm, and checks
# that a sample of levels plays the same on arm64 as in the native build.
# Usage: scripts/cross-test.sh [NATIVE_BUILD [CTEST_ARGS...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath -m "${1:-$root/build}")
shift $(( $# > 0 ? 1 : 0 ))
"$root/scripts/install-packages.sh" g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user-static dpkg-dev

game_packages=(libc6-dev libstdc++-12-dev libbox2d-dev libtinyxml2-dev libjansson-dev rapidjson-dev
               libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsqlite3-dev
               libcurl4-openssl-dev libssl-dev)
arm64_root=$("$root/scripts/cross-sysroot.sh" arm64 "${game_packages[@]}" libgtest-dev libcairo2-dev libmp3lame-dev)
armhf_root=$("$root/scripts/cross-sysroot.sh" armhf "${game_packages[@]}")

# cross_build DIR TOOLCHAIN SYSROOT [CMAKE_ARGS...]
cross_build() {
  local dir=$1 toolchain=$2 sysroot=$3
  shift 3
  # The native build's optimisation without its debug information: the emulated runs need only
  # the results, and without debug information it compiles in four fifths of the time.
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" -DGAME_SYSROOT="$sysroot" -DGAME_BENCHMARKS=OFF \
    "$@" >/dev/null
  cmake --build "$dir"
}

# same_levels ARM64_BUILD SYSROOT: the levels tuned here must play the same on a phone. A
# spread of levels, seeds and both players, each job once natively and once emulated.
same_levels() {
  local arm64=$1 sysroot=$2 result mismatches=0
  for seed in 1 2; do
    for first in $(seq $((seed * 20 - 9)) 50 200); do
      echo "$seed $first-$((first + 9)) superhuman"
    done
    echo "$seed $((seed * 40 + 1))-$((seed * 40 + 5)) human"
  done > "$work/jobs"
  while read -r seed levels player; do
    echo "native $native/game $seed $levels $player"
    echo "arm64 $arm64/game $seed $levels $player qemu-aarch64-static -L $sysroot"
  done < "$work/jobs" | xargs -P "$(nproc)" -L 1 bash -c '
    name=$1 game=$2 seed=$3 levels=$4 player=$5
    shift 5
    "$@" "$game" --headless --data-dir "$(mktemp -d -p "$0")" --player "$player" --seed "$seed" \
      --autoplay "$levels" > "$0/$name-$player-$seed-$levels.jsonl"' "$work"
  for result in "$work"/native-*.jsonl; do
    if ! cmp -s "$result" "${result/native-/arm64-}"; then
      echo "cross-test: $(basename "${result#*native-}" .jsonl) plays otherwise on arm64:" >&2
      diff "$result" "${result/native-/arm64-}" >&2 || true
      mismatches=$((mismatches + 1))
    fi
  done
  [ "$mismatches" -eq 0 ] || return 1
  echo "cross-test: $(cat "$work"/native-*.jsonl | wc -l) levels play the same on arm64"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arm64=$native-arm64
cross_build "$arm64" aarch64-linux-gnu "$arm64_root"
cross_build "$native-armhf" arm-linux-gnueabihf "$armhf_root" -DGAME_TESTS=OFF -DGAME_TOOLS=OFF
# Tests that start the game as a child process reach the emulator through binfmt_misc.
"$root/scripts/arm64-binfmt.sh" "$arm64_root" \
  ctest --test-dir "$arm64" --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
same_levels "$arm64" "$arm64_root"
