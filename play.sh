#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
squelbo_install_deps >&2

BUILD=build/release
# Configuring finds added or removed sources, so the build need not re-check them.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSQUELBO_RECHECK_SOURCES=OFF >/dev/null
# Ninja says "no work to do" when the game is built already; ask first and stay quiet then.
if [[ "$(ninja -C "$BUILD" -n squelbo 2>&1 || true)" != *"ninja: no work to do."* ]]; then
  cmake --build "$BUILD" -j "$(squelbo_jobs)" --target squelbo >&2
fi
exec "$BUILD/squelbo" "$@"
