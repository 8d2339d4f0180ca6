#!/usr/bin/env bash
# Checks the web edition built by scripts/web-build.sh: stored numbers read back exactly with
# the browser toolchain's library, a headless run under node plays the same 40 levels as the
# native build line for line, then the browser tests run in chromium
# (two phone shapes and a desktop window; screenshots in build-web/screenshots).
# Usage: scripts/web-test.sh [SITE]   (default build-web/site)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$(cd "${1:-$root/build-web/site}" && pwd)
native=${WEB_NATIVE_BUILD:-$root/build}

packages=(chromium fonts-dejavu-core openssl)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
"$root/scripts/install-packages.sh" "${packages[@]}"

echo "web: number texts through the browser toolchain's C library"
check=$root/build-web/number-check
mkdir -p "$check"
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -O2 -I"$root" -I"$root/Classes" "$root/tests/web/number_text_check.cpp" \
  "$root/engine/store/stored_value.cpp" "$root/Classes/rules/level_record.cpp" -o "$check/check.js"
node --no-experimental-fetch "$check/check.js"

echo "web: --autoplay 1-40 --seed 1 under node against the native build"
expected=$(mktemp)
got=$(mktemp)
trap 'rm -f "$expected" "$got"' EXIT
"$native/game" --headless --data-dir "$(mktemp -d)" --seed 1 --autoplay 1-40 >"$expected"
(cd "$site" && node --no-experimental-fetch game.js --headless --data-dir /tmp/web-autoplay \
  --resources /resources --seed 1 --autoplay 1-40) >"$got"
if ! diff "$expected" "$got"; then
  echo "web: the web build plays differently from the native build" >&2
  exit 1
fi
echo "web: the same $(wc -l <"$got") lines"

# The browser is Debian's; npm brings only the library that drives it.
(cd "$root" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
WEB_SITE="$site" node --test "$root/tests/web/"
