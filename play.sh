#!/usr/bin/env bash
# Installs what is missing, builds, generates the assets and opens the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" "$root/build" game assets
exec "$root/build/game" "$@"
