#!/bin/sh
# Builds the first program of the LomaUnit guide as the guide shows it, its CMakeLists.txt beside the
# source in an empty folder, against an installed tree, and runs it.
# Arguments: scratch folder, examples/guides, cmake, install prefix, compiler, build type, extra flags.
set -eu
out=$1 src=$2 cmake=$3 prefix=$4 cxx=$5 type=$6 flags=${7:-}
rm -rf "$out"
mkdir -p "$out"
cp "$src/first/CMakeLists.txt" "$src/unit_first.cpp" "$out"
"$cmake" -S "$out" -B "$out/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_FLAGS="$flags" >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log" >&2
  exit 1
}
"$cmake" --build "$out/build" >"$out/build.log" 2>&1 || {
  cat "$out/build.log" >&2
  exit 1
}
"$out/build/first"
