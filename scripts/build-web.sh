#!/usr/bin/env bash
# build-web.sh -- builds the browser page into build/web/site (the web preset: Debian's emscripten).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs  # the toolchain's optimiser needs Debian's acorn
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
