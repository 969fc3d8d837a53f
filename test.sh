#!/usr/bin/env bash
# Builds the tests and the fuzz targets (clang, Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all through CTest; arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
# python3 runs the source rules (tools/checks).
squelbo_install_deps $SQUELBO_CLANG_PACKAGES python3 xvfb xauth libgl1-mesa-dri

BUILD=build/test
# A tree configured with another compiler (g++ built it before) cannot switch in place.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD"
fi
# Line tables are enough for symbolised stack traces and cost less to compile and link than -g.
# The benchmarks are built too, so a change that breaks them fails here; CTest does not run them.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DSQUELBO_TESTS=ON -DSQUELBO_FUZZ=ON -DSQUELBO_SANITIZE=ON \
  -DSQUELBO_BENCH=ON -DSQUELBO_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(squelbo_jobs)"
# The game takes the device's language from the locale; the tests expect English texts whatever
# the machine's locale is (the language tests set their own).
export LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" -j "$(squelbo_jobs)" --output-on-failure "$@"
