#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (the fuzz preset: clang, ASan and UBSan) for SECONDS each
# (default 600), at most two at once (LOMA_FUZZ_JOBS sets another number), each with its seed corpus,
# a 512 MB memory limit and a 512 MB limit on any one allocation:
#   ./scripts/fuzz.sh [seconds] [target ...]      (all targets when none is named)
# The targets over LomaComp's components run on Qt's offscreen platform; the caches that fontconfig
# and its kind keep for the life of the process are not reported as leaks (tests/vcl/lsan-qt.supp).
# Everything a run produces goes to the folder it names at the start: per target its log, the inputs
# it added to the corpus (corpus/) and any finding (crash-*, leak-*, timeout-*, oom-*). The summary
# gives each target's executions, coverage (cov/ft) and findings; the exit status is 1 when anything
# was found. A finding is mended with its input kept in fuzz/regressions/<folder>/, which the tests
# replay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_objects fuzz_forms fuzz_datafile fuzz_numbers fuzz_compforms fuzz_cursor
  fuzz_numedits fuzz_indexlabel)
jobs=${LOMA_FUZZ_JOBS:-2}

declare -A corpus=([fuzz_objects]=objects [fuzz_forms]=forms [fuzz_datafile]=datafile [fuzz_numbers]=numbers
  [fuzz_compforms]=compforms [fuzz_cursor]=cursor [fuzz_numedits]=numedits [fuzz_indexlabel]=indexlabel)
for t in "${targets[@]}"; do
  [ -n "${corpus[$t]:-}" ] || { echo "unknown fuzz target: $t" >&2; exit 2; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${targets[@]}"
out=build/fuzz/findings-$(date -u +%Y%m%dT%H%M%SZ)
mkdir -p "$out"
echo "fuzz findings and logs: $out"

run() {
  local t=$1 dir="$out/$1"
  mkdir -p "$dir/corpus"
  # The first folder takes the new inputs; the seed corpus in the tree is only read. A target whose
  # inputs are texts has a dictionary of their words (fuzz/dict/).
  local dict=()
  [ -f "fuzz/dict/${corpus[$t]}.dict" ] && dict=(-dict="fuzz/dict/${corpus[$t]}.dict")
  # AddressSanitizer keeps freed memory in quarantine (256 MB by default) to catch late uses, and the
  # call stack of every allocation and release; with Qt loaded both grow past the 512 MB limit by
  # themselves (docs/fuzzing.md), so the targets over LomaComp keep a 16 MB quarantine and no stacks
  # (a finding's own stack is still reported; its replay in the asan preset gives the rest).
  local asan=""
  case $t in
    fuzz_compforms | fuzz_cursor | fuzz_numedits | fuzz_indexlabel) asan="quarantine_size_mb=16:malloc_context_size=0" ;;
  esac
  ASAN_OPTIONS="$asan" QT_QPA_PLATFORM=offscreen \
    LSAN_OPTIONS="suppressions=$PWD/tests/vcl/lsan-qt.supp:print_suppressions=0" \
    "build/fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=512 \
    -timeout=30 -print_final_stats=1 "${dict[@]}" -artifact_prefix="$dir/" "$dir/corpus" "fuzz/corpus/${corpus[$t]}" \
    >"$dir/log" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  echo "running $t for $seconds s"
  run "$t" &
  running=$((running + 1))
done
wait

found=0
printf '%-16s %14s %8s %8s %s\n' target executions cov ft findings
for t in "${targets[@]}"; do
  dir="$out/$t"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$dir/log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -oE 'ft: [0-9]+' "$dir/log" | tail -1 | cut -d' ' -f2)
  n=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \
    -o -name 'slow-unit-*' \) | wc -l)
  # A run that ended early without an artifact (a broken build, a sanitizer stop) is a finding too.
  if [ "$n" -eq 0 ] && ! grep -q '^Done [0-9]* runs' "$dir/log"; then n="run did not finish (see log)"; fi
  printf '%-16s %14s %8s %8s %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$n"
  [ "$n" = 0 ] || found=1
done
exit $found
