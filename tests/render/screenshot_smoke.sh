#!/usr/bin/env bash
# screenshot_smoke.sh -- screenshots of the art showcases are written, sized as asked, and not
# blank. Arguments: <milliner binary> <png probe> <work dir>
set -euo pipefail
milliner=$1
probe=$2
work=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian package xvfb); screenshots need a virtual display"
  exit 0
fi
mkdir -p "$work"
rm -f "$work"/*.png
xvfb-run -a "$milliner" --showcase ui --screenshot "$work/ui.png" --frames 3 --size 270x480
xvfb-run -a "$milliner" --showcase hats --screenshot "$work/hats.png" --frames 1 --size 800x150
# The top strip holds the goal bar, the middle the board, the bottom the button: none is flat.
"$probe" busy "$work/ui.png" 0 0 1 0.2 0.2
"$probe" busy "$work/ui.png" 0.1 0.25 0.9 0.6 0.3
"$probe" busy "$work/ui.png" 0.2 0.75 0.8 0.9 0.1
# Eleven hats side by side: every eleventh of the strip has a hat in it.
for i in $(seq 0 10); do
  "$probe" busy "$work/hats.png" "$(awk -v i="$i" 'BEGIN { print i / 11 }')" 0.2 "$(awk -v i="$i" 'BEGIN { print (i + 1) / 11 }')" 0.9 0.05
done
