#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
