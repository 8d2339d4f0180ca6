#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and runs every test: once in the
# normal build, then the web edition in a browser, once more under the sanitizers (with the
# bounded fuzz runs).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
"$root/scripts/web-build.sh"
"$root/scripts/web-test.sh"
"$root/scripts/sanitize.sh" "$root/build-asan"
