#!/usr/bin/env bash
# Unpacks Debian's own packages of another CPU (arm64, armhf) into a sysroot for the cross
# compilers, and prints its path. The packages are only downloaded, through a private apt
# state, and unpacked with dpkg-deb: nothing of that CPU is installed on this machine.
# Box2D is then rebuilt there from Debian's source without fused multiply-adds, which that
# CPU's package has and x86-64's cannot: with them the falling bubbles take other paths.
# The sysroot is kept in the cache for later runs and made again when its package list or
# this script changes.
# Usage: scripts/cross-sysroot.sh ARCH PACKAGE...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=$1
shift
packages=("$@")
cache=${GAME_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/game-cross}/$arch
sysroot=$cache/sysroot
stamp=$sysroot/.packages
# The packages and this script's own steps make the sysroot.
wanted=$(printf '%s\n' "${packages[@]}" | sort; sha256sum < "$0")
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  echo "$sysroot"
  exit 0
fi

# The machine's own package sources, for binaries and sources alike.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/state" "$apt_dir/sources"
: > "$apt_dir/status"
rm -f "$apt_dir"/archives/*.deb "$apt_dir"/sources/*
for file in /etc/apt/sources.list.d/*.sources; do
  if [ -f "$file" ]; then
    sed 's/^Types: deb$/Types: deb deb-src/' "$file" > "$apt_dir/sources/$(basename "$file")"
  fi
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb \1\ndeb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources/machine.list"
fi
# The empty status has apt fetch every dependency; the machine's own dpkg state is not read.
apt_opts=(-q -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
          -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources"
          -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::State::status=$apt_dir/status" -o "Dir::Cache=$apt_dir"
          -o "Dir::Cache::archives=$apt_dir/archives" -o Debug::NoLocking=1)
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >&2
apt-get "${apt_opts[@]}" install --download-only -y --no-install-recommends "${packages[@]}" >&2

rm -rf "$sysroot"
mkdir -p "$sysroot"
find "$apt_dir/archives" -maxdepth 1 -name '*.deb' -print0 |
  xargs -0 -P "$(nproc)" -I{} dpkg-deb -x {} "$sysroot"
rm -f "$apt_dir"/archives/*.deb
# Links to absolute paths would point into this machine's own files.
find "$sysroot" -type l -lname '/*' -print0 |
  while IFS= read -r -d '' link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
  done

triple=$(dpkg-architecture -a "$arch" -q DEB_HOST_MULTIARCH 2>/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only box2d >&2)
dpkg-source -x "$work"/box2d_*.dsc "$work/box2d" >&2
cmake -S "$work/box2d" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triple.cmake" -DGAME_SYSROOT="$sysroot" \
  -DCMAKE_CXX_FLAGS=-ffp-contract=off -DBUILD_SHARED_LIBS=ON -DBOX2D_BUILD_DOCS=OFF \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF >&2
cmake --build "$work/build" >&2
library=$(basename "$(realpath "$sysroot/usr/lib/$triple/libbox2d.so")")
cp "$work/build/bin/$library" "$sysroot/usr/lib/$triple/$library"

echo "$wanted" > "$stamp"
echo "$sysroot"
