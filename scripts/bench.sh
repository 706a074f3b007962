#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (each compares the library with a peer in one run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
for b in build/release/bench/bench_*; do "$b" "$@"; done
