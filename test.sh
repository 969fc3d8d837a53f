#!/usr/bin/env bash
# Builds the tests (Debug, AddressSanitizer and UndefinedBehaviorSanitizer) and runs them all through CTest.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
squelbo_install_deps

BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSQUELBO_TESTS=ON -DSQUELBO_SANITIZE=ON -DSQUELBO_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(squelbo_jobs)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" -j "$(squelbo_jobs)" --output-on-failure "$@"
