#!/usr/bin/env bash
# game_screenshot.sh -- `milliner --screenshot` on the game itself: the picture after the
# opening is written at the size asked for, the board and the tray are drawn, and the same run
# gives the same picture twice (fixed steps, fixed seed).
# Arguments: <milliner binary> <png probe> <work dir>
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
xvfb-run -a "$milliner" --screenshot "$work/opening.png" --frames 300 --size 270x480 --seed 7
xvfb-run -a "$milliner" --screenshot "$work/again.png" --frames 300 --size 270x480 --seed 7
xvfb-run -a "$milliner" --screenshot "$work/moved.png" --frames 300 --size 270x480 --seed 7 --moves "1:0,0"
# Level label (top left), goal bar (top), board (upper middle) and tray (lower middle) are not
# flat ground.
"$probe" busy "$work/opening.png" 0.02 0.02 0.2 0.06 0.05
"$probe" busy "$work/opening.png" 0.3 0.05 0.7 0.25 0.2
"$probe" busy "$work/opening.png" 0.15 0.25 0.85 0.55 0.2
"$probe" busy "$work/opening.png" 0.1 0.62 0.9 0.78 0.1
# Nothing differs between two runs of the same steps.
if "$probe" differ "$work/opening.png" "$work/again.png" 0 0 1 1 0.0005; then
  echo "FAIL: two identical runs drew different pictures"
  exit 1
fi
echo "ok: identical runs, identical pictures"
# The move took the middle group to a cell: the board and the tray look different.
"$probe" differ "$work/opening.png" "$work/moved.png" 0.15 0.25 0.85 0.55 0.005
"$probe" differ "$work/opening.png" "$work/moved.png" 0.35 0.62 0.65 0.78 0.03
