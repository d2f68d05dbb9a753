#!/usr/bin/env bash
# build-web.sh -- builds the browser page into build/web/site (the web preset: Debian's emscripten).
# The page ships the UI font's baked distance fields, made by the native font baker: that one
# tool is built first with the ci preset.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${MILLINER_JOBS:-$(nproc)}
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target milliner_bake_font
export NODE_PATH=/usr/share/nodejs  # the toolchain's optimiser needs Debian's acorn
cmake --preset web -DMILLINER_BAKE_FONT="$PWD/build/ci/engine/platform/window/milliner_bake_font" >/dev/null
cmake --build --preset web -j "$jobs"
