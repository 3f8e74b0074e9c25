#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With --fuzz also clang and its libFuzzer runtime, for fuzz/run.sh.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libavformat-dev libavcodec-dev libswscale-dev
  libswresample-dev libavutil-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Another program (an automatic update, another installer) may hold the
# package locks for a while: wait up to ten minutes for them rather than
# fail. apt-get waits for dpkg's lock itself; the package lists' lock it
# does not, so an update refused for that lock is tried again.
lock_wait=600
apt_get() { $sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$lock_wait "$@"; }
waited=0
until out=$(apt_get update -qq 2>&1); do
  if ! grep -q "Could not get lock" <<<"$out" || [ "$waited" -ge "$lock_wait" ]; then
    printf '%s\n' "$out" >&2
    exit 1
  fi
  [ "$waited" -eq 0 ] && echo "Waiting for another program to let go of the package lists..." >&2
  sleep 5
  waited=$((waited + 5))
done
apt_get install -y -qq --no-install-recommends "${missing[@]}"
