#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and plays the game in a window.
# Extra arguments go to the game (for example: ./run.sh --headless --json).
#   ./run.sh --web [--host ADDRESS] [--port N]   builds the browser page and serves it (on
#                                                127.0.0.1 at a free port unless told)
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  shift
  bash scripts/ensure-packages.sh --web
  bash scripts/build-web.sh
  exec node scripts/serve-web.mjs build/web/site "$@"
fi
bash scripts/ensure-packages.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
exec ./build/dev/app/milliner "$@"
