# Sourced by play.sh, test.sh and fuzz/run.sh: installs the Debian packages the build needs, only when missing.
SQUELBO_PACKAGES="g++ cmake ninja-build pkg-config ccache libssl-dev nlohmann-json3-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libsdl2-dev libfreetype-dev libpng-dev libimgui-dev"
# The sanitized trees: clang with its sanitizer and libFuzzer runtimes, lld and llvm-symbolizer.
SQUELBO_CLANG_PACKAGES="clang libclang-rt-14-dev lld llvm"

squelbo_install_deps() {
  local missing=""
  for pkg in $SQUELBO_PACKAGES "$@"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Missing packages:$missing (run as root or install sudo)" >&2; return 1; }
    sudo="sudo"
  fi
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

# SQUELBO_JOBS caps the build and test jobs on a shared machine.
squelbo_jobs() {
  [ -n "${SQUELBO_JOBS:-}" ] && { echo "$SQUELBO_JOBS"; return; }
  nproc 2>/dev/null || echo 4
}
