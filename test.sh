#!/usr/bin/env bash
# Builds the tests (Debug, AddressSanitizer and UndefinedBehaviorSanitizer) and runs them all through CTest.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
squelbo_install_deps clang libclang-rt-14-dev xvfb xauth libgl1-mesa-dri

# The save loader's fuzz target needs clang's libFuzzer, so it has a tree of its own; the main
# tree runs it as one of its tests.
FUZZ_BUILD=build/fuzz
# -O1: fast enough to fuzz, quick to compile.
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DSQUELBO_FUZZ=ON -DSQUELBO_SANITIZE=ON >/dev/null
cmake --build "$FUZZ_BUILD" -j "$(squelbo_jobs)" --target save_fuzzer

BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSQUELBO_TESTS=ON -DSQUELBO_SANITIZE=ON -DSQUELBO_WERROR=ON \
  -DSQUELBO_FUZZER="$PWD/$FUZZ_BUILD/fuzz/save_fuzzer" >/dev/null
cmake --build "$BUILD" -j "$(squelbo_jobs)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" -j "$(squelbo_jobs)" --output-on-failure "$@"
