#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and plays the game in a window.
# Extra arguments go to the game (for example: ./run.sh --headless --json).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
exec ./build/dev/app/milliner "$@"
