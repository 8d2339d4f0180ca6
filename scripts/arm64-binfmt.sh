#!/usr/bin/env bash
# Runs a command with arm64 programs, and those they start, run by the emulator with their
# libraries from SYSROOT. The kernel learns of the emulator in a binfmt_misc of the command's
# own (a new user and mount namespace), so the machine's registrations stay as they were.
# Usage: scripts/arm64-binfmt.sh SYSROOT COMMAND [ARGS...]
set -euo pipefail
if [ "${ARM64_BINFMT_PRIVATE:-}" != 1 ]; then
  ARM64_BINFMT_PRIVATE=1 exec unshare --user --map-root-user --mount "$0" "$@"
fi
sysroot=$1
shift
rule=/usr/share/binfmts/qemu-aarch64
field() { sed -n "s/^$1 //p" "$rule"; }
mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
echo ":qemu-aarch64:M::$(field magic):$(field mask):$(command -v qemu-aarch64-static):F" \
  > /proc/sys/fs/binfmt_misc/register
QEMU_LD_PREFIX=$sysroot exec "$@"
