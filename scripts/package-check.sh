#!/usr/bin/env bash
# Installs the Debian packages into a clean Debian 12 root and builds and runs the consumer
# application there, with find_package and with pkg-config, against nothing but the installed
# packages. Needs root (debootstrap and chroot) and the network; takes several minutes, so the test
# command does not run it.
#   scripts/package-check.sh [DIR]   DIR holds the .deb files (default: build them with package.sh)
# The root is made in /tmp with Debian's debootstrap from the mirror apt already uses, and removed at
# the end (LOMA_KEEP_ROOT=1 keeps it for a look).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
[ "$(id -u)" -eq 0 ] || { echo "package-check: needs root (debootstrap, chroot)" >&2; exit 1; }
if ! command -v debootstrap >/dev/null; then
  echo "Installing: debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

debs=${1:-}
if [ -z "$debs" ]; then
  scripts/package.sh
  debs=build/release/packages
fi
shopt -s nullglob
files=("$debs"/*.deb)
[ ${#files[@]} -gt 0 ] || { echo "package-check: no .deb files in $debs" >&2; exit 1; }

# The Debian mirror of this machine's own apt sources (deb822 or one-line form).
mirror=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -1 || true)
[ -n "$mirror" ] || mirror=$(grep -hsE '^deb ' /etc/apt/sources.list | awk '{print $2}' | grep -v security | head -1 || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

root=$(mktemp -d /tmp/loma-deb12.XXXXXX)
chmod 755 "$root" # apt downloads as its own user, which must reach the root
cleanup() {
  # Never remove the root while anything is still mounted inside it.
  if mountpoint -q "$root/proc"; then umount "$root/proc" || { echo "left $root (proc mounted)" >&2; return; }; fi
  if [ "${LOMA_KEEP_ROOT:-0}" = 1 ]; then echo "Root kept: $root"; else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

echo "=== debootstrap bookworm from $mirror into $root ==="
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -20 "$root.debootstrap.log" >&2
  exit 1
}
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mkdir -p "$root/check/debs"
cp "${files[@]}" "$root/check/debs/"
cp -r "$src/tests/consumer/app" "$root/check/app"

echo "=== inside the root: install the packages, build and run the consumer ==="
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root QT_QPA_PLATFORM=offscreen \
  /bin/bash -euo pipefail -c '
export DEBIAN_FRONTEND=noninteractive
# No terminal inside the root: dpkg writes its log without one.
echo "Dpkg::Use-Pty \"0\";" >/etc/apt/apt.conf.d/90nopty
cd /check/debs
apt-get update -qq
# The packages pull their own dependencies (the shlibdeps list); the tools are the consumer'"'"'s.
apt-get install -y -qq --no-install-recommends ./*.deb cmake make g++ pkg-config >/dev/null
dpkg-query -W "libloma*"
for p in $(dpkg-query -W -f="\${Package}\n" "libloma*"); do
  grep -q "All rights reserved" "/usr/share/doc/$p/copyright" || { echo "$p: no copyright file" >&2; exit 1; }
done
echo "copyright files installed"
echo "--- find_package"
cmake -S /check/app -B /check/build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build /check/build -j4 >/dev/null
/check/build/consumer
echo "--- pkg-config (no run path: the system loader finds the libraries)"
g++ -std=c++20 $(pkg-config --cflags loma) /check/app/main.cpp -o /check/consumer-pc $(pkg-config --libs loma)
/check/consumer-pc
ldd /check/consumer-pc | grep libloma
echo "--- remove"
apt-get remove -y -qq $(dpkg-query -W -f="\${Package}\n" "libloma*") >/dev/null
test ! -e /usr/include/loma && echo "headers removed"
'
echo "package-check: passed"
