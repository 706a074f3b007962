#!/bin/sh
# Builds the consumer application with nothing but pkg-config and the compiler, as a project without
# CMake would, and runs it. Arguments: compiler, installed prefix, libdir (relative), build directory,
# extra compiler flags.
set -eu
cxx=$1 prefix=$2 libdir=$3 out=$4 flags=${5:-}
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
mkdir -p "$out"
# The prefix comes from the file's own place, not from the one configured at build time.
includedir=$(pkg-config --variable=includedir loma)
[ "$(cd "$includedir" && pwd -P)" = "$(cd "$prefix/include/loma" && pwd -P)" ] || {
  echo "pkg-config: includedir is $includedir, not under $prefix" >&2
  exit 1
}
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags $(pkg-config --cflags loma) "$(dirname "$0")/app/main.cpp" -o "$out/consumer" \
  $(pkg-config --libs loma) -Wl,-rpath,"$(pkg-config --variable=libdir loma)"
exec "$out/consumer"
