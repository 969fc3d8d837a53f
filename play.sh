#!/usr/bin/env bash
# Builds the game (Release) and starts it; arguments go to the game (see ./play.sh --help).
# SQUELBO_VARIANT=Touch|TouchDemo|Desktop|DesktopDemo picks the build variant (default Touch).
set -euo pipefail
cd "$(dirname "$0")"

VARIANT="${SQUELBO_VARIANT:-Touch}"
case "$VARIANT" in
  Touch) BUILD=build/release ;;
  # Each variant keeps its own folder, so changing variant does not rebuild the whole game.
  TouchDemo | Desktop | DesktopDemo) BUILD="build/release-${VARIANT,,}" ;;
  *)
    echo "squelbo: SQUELBO_VARIANT=$VARIANT is no variant; use Touch, TouchDemo, Desktop or DesktopDemo" >&2
    exit 2
    ;;
esac

. scripts/deps.sh
squelbo_install_deps >&2

# Configuring finds added or removed sources, so the build need not re-check them.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSQUELBO_RECHECK_SOURCES=OFF \
  -DSQUELBO_BUILD_VARIANT="$VARIANT" >/dev/null
# Ninja says "no work to do" when the game is built already; ask first and stay quiet then.
if [[ "$(ninja -C "$BUILD" -n squelbo 2>&1 || true)" != *"ninja: no work to do."* ]]; then
  cmake --build "$BUILD" -j "$(squelbo_jobs)" --target squelbo >&2
fi
exec "$BUILD/squelbo" "$@"
