#!/usr/bin/env bash
# layout_tool.sh -- milliner-layout end to end: a layout drawn, cut, centred and shown, then
# loaded and run by the game; every kind of bad input refused with status 2 and the file
# left as it was; check's findings with status 1.
# Arguments: the folder of the milliner binary, the repository root.
set -u
BIN=$1
ROOT=$2
TOOL="$BIN/../tools/layout/milliner-layout"
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
# shellcheck source=../support/cli_checks.sh
. "$ROOT/tests/support/cli_checks.sh"

# run STATUS COMMAND...: runs it, keeps stdout and stderr, checks the exit status.
run() {
    local expected=$1
    shift
    "$@" >"$WORK/out" 2>"$WORK/err"
    local status=$?
    [ "$status" -eq "$expected" ] || fail "$* exited $status, expected $expected"
}

# has_row TEXT: a row of show's cell list reads TEXT, runs of spaces counted as one.
has_row() { tr -s ' ' <"$WORK/out" | grep -qF -- "$1" || fail "show lists no row: $1"; }

# unchanged FILE: FILE is byte for byte its copy in FILE.before, and no temporary file is left.
unchanged() {
    cmp -s "$1" "$1.before" || fail "$1 was changed"
    if ls -A "$(dirname "$1")" | grep -q '\.tmp-'; then fail "a temporary file was left beside $1"; fi
}

[ -x "$TOOL" ] || { echo "FAIL: $TOOL is not built"; exit 1; }

# --- help
run 0 "$TOOL" --help
for word in "new --cols C --rows R --size S -o FILE" "remove FILE X,Y" "move FILE X,Y --to PX,PY,PZ" \
    "turn FILE X,Y --euler A,B,C" "center FILE" "link FILE" "show FILE" "check FILE" "add FILE X,Y" \
    "add-rect FILE X,Y --cols C --rows R" "set-id FILE X,Y ID" "set-coordinate FILE X,Y NX,NY" \
    "board FILE [--position X,Y,Z] [--turn DEG]" "preview FILE -o OUT.png" \
    "1  check only: the file was read and has errors or warnings"; do
    has "$WORK/out" "$word"
done
run 2 "$TOOL"

# --- the round trip, in a copy of the content so that the game can load the result
cp -r "$ROOT/content" "$WORK/content"
L="$WORK/content/layouts/mine.json"
run 0 "$TOOL" new --cols 3 --rows 2 --size 1.5 -o "$L"
has "$L" '"$schema": "../schemas/layout.schema.json"'
run 0 "$TOOL" show "$L"
cat >"$WORK/expected" <<TEXT
$L: 6 cells; board at (0, 0, 0), rotation (0, 0, 0) (Euler degrees)

y\x  0    1    2
  1 [1]--[3]--[5]
     |    |    |
  0 [0]--[2]--[4]
TEXT
head -6 "$WORK/out" | diff "$WORK/expected" - >/dev/null || fail "show after new drew a different picture"

run 0 "$TOOL" remove "$L" 1,1
has "$WORK/out" "removed 1 cell; saved 5 cells"
run 0 "$TOOL" center "$L"
has "$WORK/out" "board moved to (1.5, 0, 0.75)"
run 0 "$TOOL" show "$L"
cat >"$WORK/expected" <<TEXT
$L: 5 cells; board at (1.5, 0, 0.75), rotation (0, 0, 0) (Euler degrees)

y\x  0    1    2
  1 [1]   .   [5]
     |         |
  0 [0]--[2]--[4]
(-- and | : each lists the other; -> <- ^ v : only one lists the other, the arrow points at the listed cell)

cell   id  local position    local rotation  neighbours
(0,0)  0   (-1.5, 0, -0.75)  (0, 0, 0)       (1,0) (0,1)
(0,1)  1   (-1.5, 0, 0.75)   (0, 0, 0)       (0,0)
(1,0)  2   (0, 0, -0.75)     (0, 0, 0)       (2,0) (0,0)
(2,0)  4   (1.5, 0, -0.75)   (0, 0, 0)       (1,0) (2,1)
(2,1)  5   (1.5, 0, 0.75)    (0, 0, 0)       (2,0)
TEXT
diff "$WORK/expected" "$WORK/out" || fail "show after remove and center"
run 0 "$TOOL" check "$L"
has "$WORK/out" "ok, 5 cells"

# The game loads the saved file as the first level's board and runs.
sed -i 's/"gridControllerDataSo": "rect_3x2"/"gridControllerDataSo": "mine"/' "$WORK/content/levels/level_01.json"
has "$WORK/content/levels/level_01.json" '"mine"'
run 0 "$BIN/milliner" --headless --content "$WORK/content"
# ... and plays on it: a group dragged onto its cell (0,0) lands there.
run 0 "$BIN/milliner" --headless --content "$WORK/content" --moves "0:0,0" --json
has "$WORK/out" '"OnHatGroupPlaced"'
python3 - "$WORK/out" <<'PY' || fail "the dragged group is not on cell (0,0)"
import json, sys
report = json.load(open(sys.argv[1]))
cell = next(c for c in report["cells"] if c["x"] == 0 and c["y"] == 0)
sys.exit(0 if cell["stack"] else 1)
PY
# A board of 30 by 30 cells 2.2 apart sends the camera far back to frame it, and reaches
# further than the floor that is drawn: it still takes a finger, and the group lands where
# it was dragged, far corner too.
run 0 "$TOOL" new --cols 30 --rows 30 --size 2.2 -o "$WORK/content/layouts/large.json"
sed 's/"gridControllerDataSo": "mine"/"gridControllerDataSo": "large"/' "$WORK/content/levels/level_01.json" >"$WORK/large_level.json"
run 0 "$BIN/milliner" --headless --content "$WORK/content" --level "$WORK/large_level.json" --prefs DragDropTutorial=1 --moves "0:3,4 1:28,27" --json
python3 - "$WORK/out" <<'PY' || fail "the dragged groups are not on cells (3,4) and (28,27) of the large board"
import json, sys
report = json.load(open(sys.argv[1]))
stacks = {(c["x"], c["y"]): c["stack"] for c in report["cells"]}
sys.exit(0 if stacks[(3, 4)] and stacks[(28, 27)] else 1)
PY
# ... and it is that file the game read: spoilt, it stops the game with its name.
cp "$L" "$WORK/mine.good"
sed -i '0,/"gridId": 0/s//"gridId": "zero"/' "$L"
run 2 "$BIN/milliner" --headless --content "$WORK/content"
has "$WORK/err" "layouts/mine.json: gridControllerData.allGridDatas[0].gridId: expected an integer"
cp "$WORK/mine.good" "$L"

# --- move and turn
run 0 "$TOOL" move "$L" 0,1 --to -1.5,0.25,1
run 0 "$TOOL" turn "$L" 2,0 --euler 0,-90,0
run 0 "$TOOL" show "$L"
has "$WORK/out" "(0,1)  1   (-1.5, 0.25, 1)   (0, 0, 0)"
has "$WORK/out" "(2,0)  4   (1.5, 0, -0.75)   (0, -90, 0)"

# --- numbers a command did not change are written as they were read
N="$WORK/numbers.json"
sed -e '0,/"gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}/s//"gridLocalEulerAngle": {"x": 30, "y": -90, "z": 370}/' \
    -e 's/"gridLocalPosition": {"x": 0, "y": 0, "z": -0.75}/"gridLocalPosition": {"x": 0.1, "y": 0, "z": -0.75}/' "$L" >"$N"
has "$N" '"gridLocalEulerAngle": {"x": 30, "y": -90, "z": 370}'
for edit in "link $N" "board $N --turn 30" "move $N 2,0 --to 1.5,0,-0.7" "add $N 3,0" "set-id $N 2,1 42"; do
    # shellcheck disable=SC2086
    run 0 "$TOOL" $edit
    has "$N" '"gridLocalEulerAngle": {"x": 30, "y": -90, "z": 370}'
    has "$N" '"gridLocalPosition": {"x": 0.1, "y": 0, "z": -0.75}'
done

# A board centred once is centred: centring it again rewrites no number.
run 0 "$TOOL" center "$N"
cp "$N" "$N.before"
run 0 "$TOOL" center "$N"
unchanged "$N"

# --- the board: moved and turned as a whole; degrees in, the quaternion stored
B2="$WORK/board.json"
cp "$L" "$B2"
run 0 "$TOOL" board "$B2" --position 1,0,0.5 --turn 90
has "$WORK/out" "board moved to (1, 0, 0.5), board turned to 90 degrees about the vertical axis"
has "$B2" '"gridControllerPosition": {"x": 1, "y": 0, "z": 0.5}'
has "$B2" '"gridControllerEulerAngle": {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677}'
run 0 "$TOOL" show "$B2"
has "$WORK/out" "board at (1, 0, 0.5), rotation (0, 90, 0) (Euler degrees)"
run 0 "$TOOL" board "$B2" --turn -45
has "$WORK/out" "board turned to -45 degrees"
run 0 "$TOOL" show "$B2"
has "$WORK/out" "rotation (0, 315, 0)"
has "$WORK/out" "board at (1, 0, 0.5)"  # a turn alone leaves the position

# --- cells added: one, a rectangle (grow is the same), lined up with the others
G="$WORK/grown.json"
run 0 "$TOOL" new --cols 2 --rows 1 --size 1.6 -o "$G"
run 0 "$TOOL" add "$G" 2,0
has "$WORK/out" "added (2,0) with id 2 at local position (3.2, 0, 0)"
run 0 "$TOOL" add "$G" 0,1 --id 7 --to 0,0.5,1.5
has "$WORK/out" "added (0,1) with id 7 at local position (0, 0.5, 1.5)"
run 0 "$TOOL" add-rect "$G" 1,0 --cols 3 --rows 2
has "$WORK/out" "added 4 cells from (1,0) to (3,1) (2 cells already there kept)"
run 0 "$TOOL" grow "$G" -1,0 --cols 1 --rows 1
has "$WORK/out" "added 1 cell from (-1,0) to (-1,0)"
run 0 "$TOOL" show "$G"
cat >"$WORK/expected" <<TEXT
$G: 9 cells; board at (0, 0, 0), rotation (0, 0, 0) (Euler degrees)

y\x  -1    0     1     2     3
  1  .    [ 7]--[ 8]--[ 9]--[11]
           |     |     |     |
  0 [12]--[ 0]--[ 1]--[ 2]--[10]
TEXT
head -6 "$WORK/out" | diff "$WORK/expected" - >/dev/null || { head -6 "$WORK/out" >"$WORK/err"; fail "show after add and add-rect drew a different picture"; }
has_row "(3,1) 11 (4.8, 0, 1.6)"
has_row "(-1,0) 12 (-1.6, 0, 0)"
run 0 "$TOOL" check "$G"
# ... and coordinates and ids set by hand; the links follow the coordinate.
run 0 "$TOOL" set-coordinate "$G" -1,0 -1,1
has "$WORK/out" "cell (-1,0) now has the coordinate (-1,1) (its place is unchanged)"
run 0 "$TOOL" set-id "$G" -1,1 5
run 0 "$TOOL" show "$G"
has_row "(-1,1) 5 (-1.6, 0, 0)"
has "$WORK/out" "[ 5]--[ 7]"
cp "$G" "$G.before"
bad_g() { local text=$1; shift; run 2 "$@"; has "$WORK/err" "$text"; unchanged "$G"; }
bad_g "$G: a cell already has the coordinate (0,0); nothing written" "$TOOL" add "$G" 0,0
bad_g "$G: id 7 is already the id of the cell at (0,1); nothing written" "$TOOL" add "$G" 5,5 --id 7
bad_g "$G: id 7 is already the id of the cell at (0,1); nothing written" "$TOOL" set-id "$G" 1,0 7
bad_g "$G: a cell already has the coordinate (0,0); nothing written" "$TOOL" set-coordinate "$G" 1,0 0,0
bad_g "$G: no cell has the coordinate (9,9)" "$TOOL" set-id "$G" 9,9 1
bad_g "set-id: \"x\" is not a whole number" "$TOOL" set-id "$G" 1,0 x
bad_g "set-coordinate: give FILE, X,Y and the new NX,NY" "$TOOL" set-coordinate "$G" 1,0
bad_g "add-rect: --rows is missing" "$TOOL" add-rect "$G" 0,0 --cols 2
bad_g "grow: --cols \"0\" is not a whole number from 1 to 100" "$TOOL" grow "$G" 0,0 --cols 0 --rows 1
bad_g "add-rect: the rectangle from (2147483647,0) runs past the largest coordinate" "$TOOL" add-rect "$G" 2147483647,0 --cols 2 --rows 1
bad_g "add: --size \"-1\" is not a number above 0" "$TOOL" add "$G" 5,5 --size -1
bad_g "board: give --position X,Y,Z, --turn DEG or both" "$TOOL" board "$G"
bad_g "board: --turn \"north\" is not a number of degrees" "$TOOL" board "$G" --turn north
bad_g "board: --position \"1,2\" is not three numbers X,Y,Z" "$TOOL" board "$G" --position 1,2
O="$WORK/one.json"
run 0 "$TOOL" new --cols 1 --rows 1 --size 1 -o "$O"
run 2 "$TOOL" add "$O" 1,0
has "$WORK/err" "no two cells share a row or column to measure the spacing from; give --size S or --to PX,PY,PZ; nothing written"

# --- preview: the game's renderer draws the layout offscreen; a picture, not a check of it
# A build without the window front end (the sanitizer build) says so and draws nothing.
SHOT="$WORK/preview.png"
"$TOOL" preview "$G" -o "$SHOT" >"$WORK/out" 2>"$WORK/err"
if grep -qF "this build has no window front end to draw with" "$WORK/err"; then
    [ ! -e "$SHOT" ] || fail "a preview without a renderer wrote a picture"
    echo "note: this build has no window front end; the preview cases are skipped"
elif command -v xvfb-run >/dev/null 2>&1; then
    cp "$G" "$G.before"
    run 0 xvfb-run -a -s "-screen 0 1280x1024x24" "$TOOL" preview "$G" -o "$SHOT" --width 270 --height 480
    has "$WORK/out" "$SHOT: $G drawn (270x480)"
    python3 - "$SHOT" <<'PY' || fail "the preview is not a 270x480 PNG with a board on it"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
w, h = struct.unpack(">II", data[16:24])
assert (w, h) == (270, 480), (w, h)
chunks, i = b"", 8
while i < len(data):
    n, kind = struct.unpack(">I4s", data[i:i + 8])
    if kind == b"IDAT": chunks += data[i + 8:i + 8 + n]
    i += 12 + n
raw = zlib.decompress(chunks)
# More than one colour: the board is drawn over the background.
colours = {raw[r * (w * 4 + 1) + 1 + c * 4: r * (w * 4 + 1) + 1 + c * 4 + 3] for r in range(0, h, 8) for c in range(0, w, 8)}
assert len(colours) > 20, len(colours)
PY
    unchanged "$G"
    run 0 xvfb-run -a -s "-screen 0 1280x1024x24" "$TOOL" preview "$ROOT/content/layouts/rect_3x2.json" -o "$SHOT" --level level_01
    has "$WORK/out" "with the first tray and goals of level_01"
    run 2 xvfb-run -a -s "-screen 0 1280x1024x24" "$TOOL" preview "$G" -o "$SHOT" --level no_such_level
    has "$WORK/err" "--level no_such_level: neither a level of the content nor a level file that loads"
else
    echo "note: xvfb-run is not installed; the preview cases are skipped"
fi
run 2 "$TOOL" preview "$G"
has "$WORK/err" "preview: -o OUT.png is missing"

# --- bad input: status 2, the file named, the file untouched
cp "$L" "$L.before"
bad() {  # bad TEXT COMMAND...: refused with TEXT on stderr, nothing written
    local text=$1
    shift
    run 2 "$@"
    has "$WORK/err" "$text"
    unchanged "$L"
}
bad "$L: no cell has the coordinate (9,9); nothing written" "$TOOL" remove "$L" 0,0 9,9
bad "$L: no cell has the coordinate (1,1)" "$TOOL" move "$L" 1,1 --to 0,0,0
bad "$L: no cell has the coordinate (-1,0)" "$TOOL" turn "$L" -1,0 --euler 0,0,0
bad "remove: give FILE and at least one X,Y" "$TOOL" remove "$L"
bad "remove: \"1;1\" is not a coordinate X,Y" "$TOOL" remove "$L" "1;1"
bad "move: --to \"1,2\" is not three numbers A,B,C" "$TOOL" move "$L" 0,0 --to 1,2
bad "move: --to \"nan,0,0\" is not three numbers" "$TOOL" move "$L" 0,0 --to nan,0,0
bad "turn: --euler is missing" "$TOOL" turn "$L" 0,0
bad "turn: unknown option --to" "$TOOL" turn "$L" 0,0 --to 1,2,3
bad "move: --to needs a value" "$TOOL" move "$L" 0,0 --to
bad "unknown command \"frob\"" "$TOOL" frob "$L"
bad "$L: already exists; pass --force to replace it" "$TOOL" new --cols 2 --rows 2 --size 1 -o "$L"
bad "new: --size \"0\" is not a number above 0" "$TOOL" new --cols 2 --rows 2 --size 0 -o "$WORK/other.json"
bad "new: --cols \"101\" is not a whole number from 1 to 100" "$TOOL" new --cols 101 --rows 2 --size 1 -o "$WORK/other.json"
bad "new: --rows is missing" "$TOOL" new --cols 2 --size 1 -o "$WORK/other.json"
[ ! -e "$WORK/other.json" ] || fail "a refused new wrote its file"

# Files that are not layouts the game loads.
B="$WORK/broken.json"
printf '{"gridControllerData": {' >"$B"
cp "$B" "$B.before"
run 2 "$TOOL" center "$B"
has "$WORK/err" "$B: not valid JSON"
unchanged "$B"
run 2 "$TOOL" show "$B"
run 2 "$TOOL" check "$B"
has "$WORK/err" "$B: not valid JSON"
run 2 "$TOOL" check "$WORK/missing.json"
has "$WORK/err" "$WORK/missing.json: does not exist"

I="$WORK/invalid.json"
sed 's/"gridId": 2,/"gridId": 2.5,/' "$L" >"$I"
cp "$I" "$I.before"
run 2 "$TOOL" link "$I"
has "$WORK/err" "$I: gridControllerData.allGridDatas[2].gridId: expected an integer, found 2.5"
unchanged "$I"
run 1 "$TOOL" check "$I"  # read fine, so check reports it as a problem
has "$WORK/out" "$I: gridControllerData.allGridDatas[2].gridId: expected an integer, found 2.5"
has "$WORK/out" "$I: 1 error (the game refuses it), 0 warnings"
unchanged "$I"

# A folder that cannot be written: the old file stays. Root writes anywhere, so as root the
# tool runs as nobody when it can.
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null; then AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups); else AS_USER=(none); fi
fi
if [ "${AS_USER[0]:-}" != none ]; then
    mkdir "$WORK/locked"
    cp "$L" "$WORK/locked/l.json"
    cp "$L" "$WORK/locked/l.json.before"
    chmod a+rx "$WORK" && chmod a+r "$WORK/locked/l.json" && chmod a-w "$WORK/locked"
    run 2 "${AS_USER[@]}" "$TOOL" center "$WORK/locked/l.json"
    has "$WORK/err" "$WORK/locked/l.json: not written: cannot create a temporary file in $WORK/locked"
    cmp -s "$WORK/locked/l.json" "$WORK/locked/l.json.before" || fail "a failed write changed the file"
    chmod u+w "$WORK/locked"
else
    echo "note: the unwritable-folder case needs a user other than root (or setpriv); skipped"
fi
# A folder that is a file.
touch "$WORK/plain"
run 2 "$TOOL" new --cols 1 --rows 1 --size 1 -o "$WORK/plain/x.json"
has "$WORK/err" "$WORK/plain/x.json: not written: cannot create a temporary file in $WORK/plain"

# --- check: a hand-made file with each kind of problem. Errors are what the game refuses to
# play; warnings what it plays but is odd.
P="$WORK/problems.json"
cat >"$P" <<'JSON'
{
  "gridControllerData": {
    "allGridDatas": [
      {"gridCoordinate": {"x": 0, "y": 0}, "allNeighbours": [{"x": 1, "y": 0}, {"x": 5, "y": 5}], "gridId": 0,
       "gridLocalPosition": {"x": 0, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}},
      {"gridCoordinate": {"x": 1, "y": 0}, "allNeighbours": [], "gridId": 1,
       "gridLocalPosition": {"x": 1, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}},
      {"gridCoordinate": {"x": 1, "y": 0}, "allNeighbours": [], "gridId": 2,
       "gridLocalPosition": {"x": 1, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}},
      {"gridCoordinate": {"x": 3, "y": 3}, "allNeighbours": [], "gridId": 2,
       "gridLocalPosition": {"x": 3, "y": 0, "z": 3}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}}
    ],
    "gridControllerPosition": {"x": 0, "y": 0, "z": 0},
    "gridControllerEulerAngle": {"x": 0, "y": 0, "z": 0, "w": 1}
  }
}
JSON
cp "$P" "$P.before"
run 1 "$TOOL" check "$P"
has "$WORK/out" "error: $P: gridControllerData.allGridDatas[2].gridCoordinate: allGridDatas[2] at (1, 0) (id 2) stands where allGridDatas[1] at (1, 0) (id 1) stands"
has "$WORK/out" "error: $P: gridControllerData.allGridDatas[3].gridId: allGridDatas[3] at (3, 3) (id 2) has the id of allGridDatas[2]"
has "$WORK/out" "error: $P: gridControllerData.allGridDatas[0].allNeighbours[0]: allGridDatas[0] at (0, 0) (id 0) lists (1, 0), but"
has "$WORK/out" "warning: $P: gridControllerData.allGridDatas[0].allNeighbours[1]: {\"x\":5,\"y\":5} names no cell"
has "$WORK/out" "warning: $P: gridControllerData.allGridDatas[3].allNeighbours: allGridDatas[3] at (3, 3) (id 2) has no neighbour"
has "$WORK/out" "$P: 3 errors (the game refuses it), "
unchanged "$P"
run 0 "$TOOL" show "$P"
has "$WORK/out" "* (1,0) holds 2 cells: ids 1, 2"
has "$WORK/out" "(0,0) lists (5,5), where there is no cell"
unchanged "$P"
bad_p() { run 2 "$@"; has "$WORK/err" "$P: 2 cells have the coordinate (1,0); cannot tell which one is meant"; unchanged "$P"; }
bad_p "$TOOL" move "$P" 1,0 --to 0,0,0
# The game refuses the file, the tools still open it to mend it: link rewrites the lists from
# the coordinates (the far and the one-way links go), remove takes the doubled cells, set-id
# and add give the lone cell an id of its own and a neighbour.
run 0 "$TOOL" link "$P"
has "$WORK/out" "neighbours relinked"
run 0 "$TOOL" remove "$P" 1,0
has "$WORK/out" "removed 2 cells; saved 2 cells"
run 1 "$TOOL" check "$P"
has "$WORK/out" "$P: 0 errors (the game refuses it), 2 warnings"
run 0 "$TOOL" set-id "$P" 3,3 9
run 0 "$TOOL" add "$P" 3,2 --size 1
has "$WORK/out" "added (3,2) with id 10 at local position (3, 0, 2)"
run 0 "$TOOL" add "$P" 1,0
run 0 "$TOOL" check "$P"
has "$WORK/out" "ok, 4 cells"
# An empty board: an error for check, nothing to centre.
E="$WORK/empty.json"
run 0 "$TOOL" new --cols 1 --rows 1 --size 1 -o "$E"
has "$WORK/out" "1 column by 1 row, 1 apart"
run 0 "$TOOL" remove "$E" 0,0
cp "$E" "$E.before"
run 1 "$TOOL" check "$E"
has "$WORK/out" "error: $E: gridControllerData.allGridDatas: the layout has no cells"
run 0 "$TOOL" center "$E"
has "$WORK/out" "$E: no cells, so there is no centre to move to; the board stays at (0, 0, 0); nothing written"
unchanged "$E"
run 2 "$TOOL" preview "$E" -o "$WORK/empty.png"
has "$WORK/err" "preview: $E: the game refuses this layout (see milliner-layout check); nothing written"
[ ! -e "$WORK/empty.png" ] || fail "a refused preview wrote a picture"
# Degrees where the board's quaternion belongs: the message asks for a quaternion.
D="$WORK/degrees.json"
sed 's/"gridControllerEulerAngle": {[^}]*}/"gridControllerEulerAngle": {"x": 0, "y": 90, "z": 0}/' "$L" >"$D"
run 1 "$TOOL" check "$D"
has "$WORK/out" 'gridControllerData.gridControllerEulerAngle: {"x":0,"y":90,"z":0} looks like Euler angles, but a quaternion {x, y, z, w} is expected here; those degrees are {"x": 0, "y": 0.70710677, "z": 0, "w": 0.70710677}'

# Cells far apart are listed, not drawn on a page billions of columns wide.
F="$WORK/far.json"
sed -e 's/"gridCoordinate": {"x": 0, "y": 0}/"gridCoordinate": {"x": -2147483648, "y": 0}/' \
    -e 's/"gridCoordinate": {"x": 2, "y": 1}/"gridCoordinate": {"x": 2147483647, "y": 1}/' "$L" >"$F"
run 0 "$TOOL" show "$F"
has "$WORK/out" "(the cells span 4294967296 columns by 2 rows: too large to draw)"
has "$WORK/out" "(-2147483648,0)  0"

[ "$FAILED" -eq 0 ] && echo "layout_tool: all passed"
exit "$FAILED"
