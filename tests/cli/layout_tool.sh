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
FAILED=0

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out"
    echo "--- stderr"; cat "$WORK/err"
    FAILED=1
}

# run STATUS COMMAND...: runs it, keeps stdout and stderr, checks the exit status.
run() {
    local expected=$1
    shift
    "$@" >"$WORK/out" 2>"$WORK/err"
    local status=$?
    [ "$status" -eq "$expected" ] || fail "$* exited $status, expected $expected"
}

# has FILE TEXT: FILE contains TEXT (fixed string).
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2"; }

# unchanged FILE: FILE is byte for byte its copy in FILE.before, and no temporary file is left.
unchanged() {
    cmp -s "$1" "$1.before" || fail "$1 was changed"
    if ls -A "$(dirname "$1")" | grep -q '\.tmp-'; then fail "a temporary file was left beside $1"; fi
}

[ -x "$TOOL" ] || { echo "FAIL: $TOOL is not built"; exit 1; }

# --- help
run 0 "$TOOL" --help
for word in "new --cols C --rows R --size S -o FILE" "remove FILE X,Y" "move FILE X,Y --to PX,PY,PZ" \
    "turn FILE X,Y --euler A,B,C" "center FILE" "link FILE" "show FILE" "check FILE" \
    "1  check only: the file was read and has problems"; do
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
has "$WORK/err" "$WORK/missing.json: cannot be read (no such file)"

I="$WORK/invalid.json"
sed 's/"gridId": 2,/"gridId": 2.5,/' "$L" >"$I"
cp "$I" "$I.before"
run 2 "$TOOL" link "$I"
has "$WORK/err" "$I: gridControllerData.allGridDatas[2].gridId: expected an integer, found 2.5"
unchanged "$I"
run 1 "$TOOL" check "$I"  # read fine, so check reports it as a problem
has "$WORK/out" "$I: gridControllerData.allGridDatas[2].gridId: expected an integer, found 2.5"
has "$WORK/out" "$I: 1 problem"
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

# --- check: a hand-made file with each kind of problem
P="$WORK/problems.json"
cat >"$P" <<'JSON'
{
  "gridControllerData": {
    "allGridDatas": [
      {"gridCoordinate": {"x": 0, "y": 0}, "allNeighbours": [{"x": 1, "y": 0}, {"x": 5, "y": 5}], "gridId": 0,
       "gridLocalPosition": {"x": 0, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}},
      {"gridCoordinate": {"x": 1, "y": 0}, "allNeighbours": [], "gridId": 1,
       "gridLocalPosition": {"x": 1, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}},
      {"gridCoordinate": {"x": 1, "y": 0}, "allNeighbours": [{"x": 0, "y": 0}], "gridId": 2,
       "gridLocalPosition": {"x": 1, "y": 0, "z": 0}, "gridLocalEulerAngle": {"x": 0, "y": 0, "z": 0}}
    ],
    "gridControllerPosition": {"x": 0, "y": 0, "z": 0},
    "gridControllerEulerAngle": {"x": 0, "y": 0, "z": 0, "w": 1}
  }
}
JSON
cp "$P" "$P.before"
run 1 "$TOOL" check "$P"
has "$WORK/out" "$P: gridControllerData.allGridDatas[0].allNeighbours[1]: {\"x\":5,\"y\":5} names no cell"
has "$WORK/out" "$P: gridControllerData.allGridDatas[2].gridCoordinate: (1,0) is also the coordinate of gridControllerData.allGridDatas[1]"
has "$WORK/out" "$P: gridControllerData.allGridDatas[0].allNeighbours[0]: (0,0) lists (1,0), but gridControllerData.allGridDatas[1] at (1,0) does not list (0,0) back"
has "$WORK/out" "$P: 3 problems"
unchanged "$P"
run 0 "$TOOL" show "$P"
has "$WORK/out" "* (1,0) holds 2 cells: ids 1, 2"
has "$WORK/out" "(0,0) lists (5,5), where there is no cell"
has "$WORK/out" "  0 [ 0]--[1*]"
unchanged "$P"
bad_p() { run 2 "$@"; has "$WORK/err" "$P: 2 cells have the coordinate (1,0); cannot tell which one is meant"; unchanged "$P"; }
bad_p "$TOOL" move "$P" 1,0 --to 0,0,0
# link rewrites the lists from the coordinates; the far and the one-way links are gone.
run 0 "$TOOL" link "$P"
has "$WORK/out" "neighbours relinked"
run 1 "$TOOL" check "$P"
has "$WORK/out" "$P: 1 problem"  # only the doubled coordinate is left
run 0 "$TOOL" remove "$P" 1,0
has "$WORK/out" "removed 2 cells; saved 1 cell"
run 0 "$TOOL" check "$P"

# Cells far apart are listed, not drawn on a page billions of columns wide.
F="$WORK/far.json"
sed -e 's/"gridCoordinate": {"x": 0, "y": 0}/"gridCoordinate": {"x": -2147483648, "y": 0}/' \
    -e 's/"gridCoordinate": {"x": 2, "y": 1}/"gridCoordinate": {"x": 2147483647, "y": 1}/' "$L" >"$F"
run 0 "$TOOL" show "$F"
has "$WORK/out" "(the cells span 4294967296 columns by 2 rows: too large to draw)"
has "$WORK/out" "(-2147483648,0)  0"

[ "$FAILED" -eq 0 ] && echo "layout_tool: all passed"
exit "$FAILED"
