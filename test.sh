#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and runs every test: once in the
# normal build, then the web edition in a browser, once in an arm64 build under emulation (with
# the same levels played on both CPUs, and a 32-bit arm build), once more under the sanitizers
# (with the bounded fuzz runs).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
"$root/scripts/web-build.sh"
"$root/scripts/web-test.sh"
"$root/scripts/cross-test.sh" "$root/build"
"$root/scripts/sanitize.sh" "$root/build-asan"
