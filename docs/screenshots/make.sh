#!/usr/bin/env bash
# make.sh -- draws the README's screenshots with the game itself (software GL under xvfb-run
# works). Usage: docs/screenshots/make.sh [path/to/milliner]
set -euo pipefail
milliner=${1:-build/dev/app/milliner}
out=$(dirname "$0")
shot() { xvfb-run -a "$milliner" --screenshot "$out/$1" "${@:2}" >/dev/null; }
for size in 1080x1920 720x1600 1600x900; do
  # A fresh install: the first level opens with the tutorial.
  shot "opening-$size.png" --size "$size" --frames 330
  # Level 5, a group in the hand on its way to the ring's right-hand cell.
  shot "drag-$size.png" --size "$size" --prefs DragDropTutorial=1 --prefs Level=4 --moves "1:2,1" --max-seconds 3.15 --frames 1
  # Level 9, four hats on the cell at the top of the ell.
  shot "tall-stack-$size.png" --size "$size" --prefs DragDropTutorial=1 --prefs Level=8 --moves "0:1,0 2:0,2 1:0,0 0:2,1 1:0,3" --frames 1
done
# Level 1: hats passing from one stack to its neighbour, the five flying to the goal, the end.
shot transfer-mid-flight.png --size 540x960 --moves "0:0,0 2:1,0" --max-seconds 4.25 --frames 1
shot merge-into-goal.png --size 540x960 --moves "0:0,0 2:1,0" --max-seconds 5.2 --frames 1
shot level-completed.png --size 540x960 --moves "0:0,0 2:1,0 1:2,0 1:2,1 2:1,1" --frames 720
