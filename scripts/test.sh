#!/usr/bin/env bash
# The whole test command: checks formatting, then builds with warnings as errors and runs every test
# with g++ (debug), under AddressSanitizer and UndefinedBehaviorSanitizer (asan), with clang++
# (clang) and optimized (release), and runs each benchmark of the release build once as a smoke test.
# Build jobs follow CMAKE_BUILD_PARALLEL_LEVEL when it is set.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format.sh
for preset in debug asan clang release; do
  echo "=== $preset ==="
  cmake --preset "$preset" -DLOMA_WERROR=ON >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "=== benchmarks (one iteration each) ==="
# Benchmarks with large data sets take a small one when LOMA_BENCH_SMOKE is set.
export LOMA_BENCH_SMOKE=1
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  if ! out=$("$b" --benchmark_min_time=0 2>&1); then
    echo "$out"
    echo "$(basename "$b"): FAILED" >&2
    exit 1
  fi
  echo "$(basename "$b"): ran"
done
