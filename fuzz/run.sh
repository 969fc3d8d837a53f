#!/usr/bin/env bash
# Fuzzes the save loader and the content loader together for MINUTES minutes on every core
# (builds them first when needed), then prints per target the inputs run and every crash file.
# Exits 1 when a target crashed, leaked, hung or ran out of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
  echo "usage: fuzz/run.sh MINUTES" >&2
  exit 2
fi
seconds=$(($1 * 60))
. scripts/deps.sh
squelbo_install_deps $SQUELBO_CLANG_PACKAGES

# A tree of its own, optimised: at -O0 (the test tree) the targets run less than half as fast.
BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DSQUELBO_FUZZ=ON -DSQUELBO_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$(squelbo_jobs)" --target save_fuzzer content_fuzzer

# The cores are split in proportion to the core-seconds each target needs for the same number of
# inputs: a save input (a whole save written and read back) costs about four content ones (a
# 30-minute run on 15 cores measured 507 and 2183 inputs a second per core).
cores=$(squelbo_jobs)
save_cores=$(((cores * 4 + 2) / 5))
[ "$save_cores" -ge "$cores" ] && save_cores=$((cores - 1))
[ "$save_cores" -lt 1 ] && save_cores=1
content_cores=$((cores - save_cores))
[ "$content_cores" -lt 1 ] && content_cores=1

root=$PWD
out="$root/$BUILD/fuzz-run"
rm -rf "$out"
# Allocation stacks of one frame make every input a fifth cheaper; a report still shows where the
# fault happened, and replaying its input (with the default options) shows the full stacks.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:malloc_context_size=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One long-lived worker per core: each reads the shared corpus folder again as the others add to
# it. (Fork mode restarts its jobs, and the engine with them, far too often.) A worker that finds a
# crash stops; the others go on. Each writes its own log, fuzz-N.log, in the target's folder.
start() {
  local name=$1 target=$2 jobs=$3
  shift 3
  mkdir -p "$out/$name/artifacts" "$root/$BUILD/fuzz-corpus/$name"
  (cd "$out/$name" && "$root/$BUILD/fuzz/$target" -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name/artifacts/" "$@" \
    "$root/$BUILD/fuzz-corpus/$name" "$root/fuzz/corpus/$name" >/dev/null 2>&1) &
}
# Workers each keep what they find, so a run leaves thousands of inputs that add nothing new; a
# merge keeps one input per feature, so the next run's workers start in seconds, not minutes.
minimise() {
  local name=$1 target=$2
  local corpus="$root/$BUILD/fuzz-corpus/$name" merged="$root/$BUILD/fuzz-corpus/$name.merging"
  mkdir -p "$out/$name" "$corpus"
  [ -n "$(ls -A "$corpus")" ] || return 0
  rm -rf "$merged"
  mkdir "$merged"
  "$root/$BUILD/fuzz/$target" -merge=1 -timeout=10 -rss_limit_mb=2048 "$merged" "$corpus" >"$out/$name/merge.log" 2>&1
  rm -rf "$corpus"
  mv "$merged" "$corpus"
}
minimise save save_fuzzer &
minimise content content_fuzzer &
wait

echo "Fuzzing for $1 minute(s): save loader on $save_cores core(s), content loader on $content_cores"
started=$SECONDS
start save save_fuzzer "$save_cores"
start content content_fuzzer "$content_cores" -dict="$root/fuzz/content.dict"
wait
elapsed=$((SECONDS - started))
[ "$elapsed" -gt 0 ] || elapsed=1

# The inputs a worker ran: its final count, or the last progress line of one that crashed.
worker_inputs() {
  local final
  final=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$1" | grep -oE '[0-9]+$' | tail -1 || true)
  [ -n "$final" ] && { echo "$final"; return; }
  grep -oE '^#[0-9]+' "$1" | tail -1 | tr -d '#' | grep . || echo 0
}

found=0
report() {
  local name=$1 jobs=$2 inputs=0 log artifact
  for log in "$out/$name"/fuzz-*.log; do
    [ -e "$log" ] && inputs=$((inputs + $(worker_inputs "$log")))
  done
  echo "$name: $inputs inputs in ${elapsed}s on $jobs core(s), $((inputs / (elapsed * jobs))) a second per core" \
    "(logs: $out/$name/)"
  for artifact in "$out/$name/artifacts/"*; do
    [ -e "$artifact" ] || continue
    echo "  found: $artifact"
    found=1
  done
}
report save "$save_cores"
report content "$content_cores"
exit "$found"
