#!/usr/bin/env bash
# Builds the Debian package from the working tree (its tracked and new files, not the build
# folders) in a clean copy, runs lintian on it and leaves the .deb and its lintian report in OUT.
# Usage: scripts/package.sh [OUT]   (JOBS=N; DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
# builds without the tests and their build dependencies)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)
"$root/scripts/install-packages.sh" dpkg-dev debhelper fakeroot lintian git

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dragon-rescue"
git -C "$root" ls-files -z --cached --others --exclude-standard |
  (cd "$root" && xargs -0 cp --parents -t "$work/dragon-rescue" --)
(cd "$work/dragon-rescue" && dpkg-buildpackage -us -uc -j"${JOBS:-$(nproc)}")
cp "$work"/dragon-rescue[_-]* "$out"/
changes=$(ls "$out"/dragon-rescue_*.changes | tail -1)
lintian --info --display-info "$changes" | tee "$out/lintian.txt"
echo "package: $(ls "$out"/dragon-rescue_*.deb | tail -1)"
