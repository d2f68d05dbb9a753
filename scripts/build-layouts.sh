#!/usr/bin/env bash
# build-layouts.sh -- draws the board shapes added with the forty-level list, with the layout
# tool, into content/layouts/ (the older shapes were drawn by hand and are left alone).
# Run from anywhere after a build: bash scripts/build-layouts.sh [path/to/milliner-layout]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TOOL=${1:-$ROOT/build/dev/tools/layout/milliner-layout}
OUT=$ROOT/content/layouts
SIZE=1.6  # the spacing of every shipped board

# rect NAME COLS ROWS: a rectangle, to be cut.
rect() { "$TOOL" new --cols "$2" --rows "$3" --size "$SIZE" -o "$OUT/$1.json" --force >/dev/null; }
# cut NAME X,Y...: removes cells.
cut() { local name=$1; shift; "$TOOL" remove "$OUT/$name.json" "$@" >/dev/null; }
# place NAME [DEG]: centred on its cells, at the board position of every level, turned DEG.
place() {
    "$TOOL" center "$OUT/$1.json" >/dev/null
    "$TOOL" board "$OUT/$1.json" --position 0,0,0.5 --turn "${2:-0}" >/dev/null
    echo "$1: $("$TOOL" check "$OUT/$1.json" | tail -1)"
}
# keep NAME COLS ROWS TEST: a rectangle cut down to the cells for which TEST (an arithmetic
# expression in x and y) is true.
keep() {
    local name=$1 cols=$2 rows=$3 test=$4 x y gone=()
    rect "$name" "$cols" "$rows"
    for ((x = 0; x < cols; x++)); do
        for ((y = 0; y < rows; y++)); do
            (( $test )) || gone+=("$x,$y")
        done
    done
    [ ${#gone[@]} -eq 0 ] || cut "$name" "${gone[@]}"
}

# Long and narrow: two columns, six rows deep.
rect strip_2x6 2 6 && place strip_2x6
# A ring one cell wide around a 3x3 hole.
keep ring_5x5 5 5 'x == 0 || y == 0 || x == 4 || y == 4' && place ring_5x5
# A diagonal band three cells wide.
keep band_5x5 5 5 'x - y <= 1 && y - x <= 1' && place band_5x5
# U: a 4x4 square open at the top.
keep cee_4x4 4 4 '!((x == 1 || x == 2) && y >= 2)' && place cee_4x4
# A window: a 5x5 square with four panes missing.
keep window_5x5 5 5 '!((x == 1 || x == 3) && (y == 1 || y == 3))' && place window_5x5
# Zigzag: two-by-two blocks stepping up and down again.
keep zigzag_6x3 6 3 '(x / 2 == 1) ? (y >= 1) : (y <= 1)' && place zigzag_6x3
# A rectangle turned a third of the way to a diamond.
rect turned_rect_4x3 4 3 && place turned_rect_4x3 30
# Two 3x3 rooms joined by a one-cell bridge.
keep dumbbell_7x3 7 3 'x != 3 || y == 1' && place dumbbell_7x3
# A frame 6 wide and 4 deep, one cell thick.
keep frame_6x4 6 4 'x == 0 || y == 0 || x == 5 || y == 3' && place frame_6x4
# A rhombus in steps: every cell within two steps of the centre.
keep rhombus_5x5 5 5 '(x > 2 ? x - 2 : 2 - x) + (y > 2 ? y - 2 : 2 - y) <= 2' && place rhombus_5x5
# The 4x4 ring turned to stand on a corner.
keep turned_ring_4x4 4 4 'x == 0 || y == 0 || x == 3 || y == 3' && place turned_ring_4x4 45
