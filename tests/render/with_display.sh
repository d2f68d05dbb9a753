#!/usr/bin/env bash
# with_display.sh -- runs a command under a virtual X display so it can open GL ES contexts.
# Without xvfb-run there is nothing to draw on: say so and succeed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian package xvfb); render checks need a virtual display"
  exit 0
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
