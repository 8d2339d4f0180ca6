#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the game and generates its assets.
# Usage: scripts/setup.sh [BUILD_DIR [TARGET...]]   (no target: build everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift $(( $# > 0 ? 1 : 0 ))
targets=("$@")

packages=(g++ cmake ninja-build pkg-config
          libbox2d-dev libtinyxml2-dev libjansson-dev rapidjson-dev
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          libsqlite3-dev zlib1g-dev libcurl4-openssl-dev libssl-dev ca-certificates libcairo2-dev libmp3lame-dev libmpg123-dev
          libgtest-dev libbenchmark-dev xvfb xauth fonts-dejavu-core libegl-mesa0 libgl1-mesa-dri
          desktop-file-utils appstream man-db openjdk-17-jdk-headless junit5)

"$root/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_WARNINGS_AS_ERRORS=ON >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
