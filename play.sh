#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
squelbo_install_deps >&2

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(squelbo_jobs)" --target squelbo >&2
exec "$BUILD/squelbo" "$@"
