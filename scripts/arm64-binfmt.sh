#!/usr/bin/env bash
# Runs a command with arm64 programs, and those they start, run by the emulator with their
# libraries from SYSROOT. Where it can, the kernel learns of the emulator in a binfmt_misc of
# the command's own (a new user and mount namespace), so the machine's registrations stay as
# they were; inside a chroot, which may not make user namespaces, the emulator is registered
# with the machine for the run and removed after.
# Usage: scripts/arm64-binfmt.sh SYSROOT COMMAND [ARGS...]
set -euo pipefail
sysroot=$1
shift
binfmt=/proc/sys/fs/binfmt_misc
rule=/usr/share/binfmts/qemu-aarch64

register() { # NAME
  field() { sed -n "s/^$1 //p" "$rule"; }
  mountpoint -q "$binfmt" || mount -t binfmt_misc binfmt_misc "$binfmt"
  echo ":$1:M::$(field magic):$(field mask):$(command -v qemu-aarch64-static):F" > "$binfmt/register"
}

if [ "${ARM64_BINFMT_PRIVATE:-}" = 1 ]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
  register qemu-aarch64
  QEMU_LD_PREFIX=$sysroot exec "$@"
fi
if unshare --user --map-root-user --mount true 2>/dev/null; then
  ARM64_BINFMT_PRIVATE=1 exec unshare --user --map-root-user --mount "$0" "$sysroot" "$@"
fi
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
name=game-aarch64-$$
undo="echo -1 > $binfmt/$name"
mountpoint -q "$binfmt" || undo="$undo; umount $binfmt"
"${sudo_cmd[@]}" bash -c "$(declare -f register); binfmt=$binfmt rule=$rule register $name"
trap '"${sudo_cmd[@]}" sh -c "$undo"' EXIT
QEMU_LD_PREFIX=$sysroot "$@"
