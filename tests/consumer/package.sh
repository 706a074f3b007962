#!/bin/sh
# Builds the Debian packages of this build tree with CPack, checks their control fields, extracts them
# into a scratch root with dpkg-deb and builds and runs the consumer application against that root,
# with find_package and with pkg-config. Exits 77 (skipped) when the Debian package tools are missing.
# Arguments: cpack, cmake, build tree, scratch directory, compiler, build type, libdir (relative),
# project version, extra compiler flags.
set -eu
cpack=$1 cmake=$2 tree=$3 out=$4 cxx=$5 type=$6 libdir=$7 version=$8 flags=${9:-}
here=$(dirname "$0")
for tool in dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool not found (install dpkg-dev, see scripts/deps.sh)"
    exit 77
  }
done
rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$tree/CPackConfig.cmake" -G DEB -B "$out/packages" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}

fail() {
  echo "package: $*" >&2
  exit 1
}
field() { dpkg-deb -f "$1" "$2"; }
arch=$(dpkg --print-architecture)
soversion=$(echo "$version" | cut -d. -f1-2)
runtime=$(ls "$out"/packages/libloma"$soversion"_*.deb 2>/dev/null) || fail "no runtime package libloma$soversion"
dev=$(ls "$out"/packages/libloma-dev_*.deb 2>/dev/null) || fail "no package libloma-dev"
for deb in "$runtime" "$dev"; do
  [ "$(field "$deb" Architecture)" = "$arch" ] || fail "$deb: architecture $(field "$deb" Architecture), not $arch"
  [ "$(field "$deb" Version)" = "$version" ] || fail "$deb: version $(field "$deb" Version), not $version"
  [ -n "$(field "$deb" Maintainer)" ] || fail "$deb: no maintainer"
done
# Dependencies of the runtime package come from dpkg-shlibdeps: the C++ runtime and Qt's widgets.
depends=$(field "$runtime" Depends)
for dep in libstdc++6 libqt6widgets6; do
  echo "$depends" | grep -q "$dep" || fail "runtime package does not depend on $dep: $depends"
done
[ "$(field "$dev" Depends)" = "libloma$soversion (= $version)" ] ||
  fail "libloma-dev depends on '$(field "$dev" Depends)', not on libloma$soversion (= $version)"
# Libraries in the runtime package, headers and development files in the -dev package only.
dpkg-deb -c "$runtime" | grep -q "/usr/$libdir/liblomacomp.so.$soversion" || fail "runtime package lacks liblomacomp"
! dpkg-deb -c "$runtime" | grep -Eq '/include/|\.so$|cmake|pkgconfig' || fail "runtime package holds development files"
for f in "include/loma/lomaunit/LomaUnit.h" "$libdir/cmake/Loma/LomaConfig.cmake" "$libdir/pkgconfig/loma.pc" \
  "$libdir/liblomaplatform.so"; do
  dpkg-deb -c "$dev" | grep -q "/usr/$f" || fail "libloma-dev lacks /usr/$f"
done
# Each package carries the copyright notice of the project.
dpkg-deb -c "$runtime" | grep -q " \./usr/share/doc/libloma$soversion/copyright$" ||
  fail "runtime package lacks /usr/share/doc/libloma$soversion/copyright"
dpkg-deb -c "$dev" | grep -q " \./usr/share/doc/libloma-dev/copyright$" || fail "libloma-dev lacks /usr/share/doc/libloma-dev/copyright"

root=$out/root
for deb in "$runtime" "$dev"; do dpkg-deb -x "$deb" "$root"; done
cmp -s "$root/usr/share/doc/libloma-dev/copyright" "$here/../../COPYRIGHT" || fail "the copyright file is not COPYRIGHT"
"$cmake" -S "$here/app" -B "$out/app" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_FLAGS="$flags" >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
# The consumer must have found the package in the extracted root, not an installed copy elsewhere.
grep -q "Loma_DIR:PATH=$root/usr/$libdir/cmake/Loma" "$out/app/CMakeCache.txt" ||
  fail "find_package did not use $root/usr: $(grep Loma_DIR "$out/app/CMakeCache.txt")"
"$cmake" --build "$out/app" >"$out/build.log" 2>&1 || {
  cat "$out/build.log" >&2
  exit 1
}
ran=$("$out/app/consumer") || fail "the consumer built with find_package failed: $ran"
echo "$ran" | grep -q "consumer: ok" || fail "the consumer built with find_package said: $ran"
echo "find_package: $ran"
ran=$(sh "$here/pkgconfig.sh" "$cxx" "$root/usr" "$libdir" "$out/pkgconfig" "$flags") ||
  fail "the consumer built with pkg-config failed: $ran"
echo "$ran" | grep -q "consumer: ok" || fail "the consumer built with pkg-config said: $ran"
echo "pkg-config: $ran"
