#!/usr/bin/env bash
# Builds the web edition: installs what is missing (Debian 12), builds the libraries for the
# browser once (scripts/web-libs.sh, cached), the native tools for the assets, then the game.
# Leaves a folder of static files (index.html, game.js, game.wasm, game.data) in OUT.
# Usage: scripts/web-build.sh [OUT]   (default build-web/site)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web/site}
native=${WEB_NATIVE_BUILD:-$root/build}
web=$root/build-web/game

"$root/scripts/install-packages.sh" emscripten nodejs node-acorn dpkg-dev xz-utils bzip2 tcl make cmake ninja-build \
  pkg-config g++ ca-certificates
# The assets come from the native tools; the native game is what the web one is checked against.
"$root/scripts/setup.sh" "$native" assets game
# The page's own assets: the native ones with the music at a bit rate that fits a download
# (stereo 44.1 kHz, gapless, as on the desktop) and the PNGs packed tighter (the same pixels),
# made again only when those change.
# 64 kbps is the lowest rate whose first frame holds the gapless tag in stereo.
encoding=(--music-kbps 64 --png-level 9)
assets=$root/build-web/resources
if [ ! "$assets/.stamp" -nt "$native/resources/.stamp" ] || [ "$(cat "$assets/.stamp")" != "${encoding[*]}" ]; then
  rm -rf "$assets"
  "$native/tools/assetgen/assetgen" --out "$assets" --fonts /usr/share/fonts/truetype/dejavu "${encoding[@]}" >/dev/null
  cp "$native/resources/level_data.xml" "$assets/"
  echo "${encoding[*]}" >"$assets/.stamp"
fi
prefix=$("$root/scripts/web-libs.sh")
# The libraries' places are kept in the build's cache: a new set of libraries starts it anew.
[ "$(cat "$web/libraries" 2>/dev/null)" = "$prefix" ] || rm -rf "$web"

# Emscripten's optimiser needs the system's acorn.
export NODE_PATH=/usr/share/nodejs
# The reference player rides along: the browser tests win a level and compare
# --autoplay lines with the native build through it.
# -O2: smaller than -O3 at the same frame cost (-Oz, smaller still, makes software frames slower).
emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DGAME_TESTS=OFF \
  -DGAME_BENCHMARKS=OFF -DGAME_TOOLS=OFF -DGAME_AUTOPLAY=ON -DGAME_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DWEB_RESOURCE_DIR="$assets" >/dev/null
echo "$prefix" >"$web/libraries"
cmake --build "$web" --target game -j "${WEB_JOBS:-$(nproc)}"
mkdir -p "$out"
cp "$web/game.html" "$out/index.html"
cp "$web/game.js" "$web/game.wasm" "$web/game.data" "$out/"
echo "web edition: $out"
