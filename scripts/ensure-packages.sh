#!/usr/bin/env bash
# ensure-packages.sh -- installs the Debian packages the build needs, only those missing.
# Works as root, through sudo otherwise, and says what is needed when it can do neither.
#   scripts/ensure-packages.sh         the native build, its tests and the window
#   scripts/ensure-packages.sh --web   and the browser page: its toolchain, server and tests
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libstb-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  xvfb xauth libgl1-mesa-dri fonts-comfortaa python3
  clang-14 libclang-rt-14-dev
)
# The page: emscripten (its optimiser runs on node with acorn), node for the server and the
# browser tests, npm for their puppeteer-core (Debian's own npm only where node came without
# one), and the browser they drive.
WEB_PACKAGES=(emscripten node-acorn nodejs chromium)

case "${1:-}" in
  "") ;;
  --web)
    PACKAGES+=("${WEB_PACKAGES[@]}")
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
  *) echo "usage: scripts/ensure-packages.sh [--web]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "error: these Debian packages are missing and I can neither run apt-get as root nor use sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
