#!/usr/bin/env bash
# hostile_input.sh -- every kind of hostile file and argument, one row each: the game and the
# layout tool refuse it with its message and status 2 (or handle it as stated), within a time
# limit (a hang fails the row), without a sanitizer report, and leave what is not theirs as it
# was. Fixtures are in tests/cli/hostile/; FIFOs, links, devices, folders and the large files
# are made here. Built with the asan preset this runs under AddressSanitizer and UBSan.
# Arguments: the folder of the milliner binary, the repository root.
set -u
BIN=$1
ROOT=$2
GAME="$BIN/milliner"
TOOL="$BIN/../tools/layout/milliner-layout"
FIX="$ROOT/tests/cli/hostile"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
C="$WORK/content"   # a fresh copy of the shipped content for every row
P="$WORK/prefs"     # a folder for the saved keys
S="$WORK/scratch"   # and one for anything else a row makes
FAILED=0
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
[ -x "$GAME" ] && [ -x "$TOOL" ] || { echo "FAIL: $GAME or $TOOL is not built"; exit 1; }
ROOT_USER=0
[ "$(id -u)" -eq 0 ] && ROOT_USER=1

# row NAME STATUS TEXT SETUP COMMAND [AFTER]: SETUP (shell text) prepares, COMMAND runs for 30 s
# at most and must exit STATUS with TEXT in its output; AFTER, when given, must then succeed.
# SETUP exiting 77 skips the row.
row() {
    local name=$1 status=$2 text=$3 setup=$4 command=$5 after=${6:-true}
    rm -rf "$C" "$P" "$S" "$WORK/out"
    cp -r "$ROOT/content" "$C"
    mkdir -p "$P" "$S"
    ( eval "$setup" )
    local prepared=$?
    if [ "$prepared" -eq 77 ]; then echo "note: skipped (needs root): $name"; return; fi
    [ "$prepared" -eq 0 ] || { echo "FAIL: $name: its setup failed"; FAILED=1; return; }
    eval "timeout 30 $command" >"$WORK/out" 2>&1 </dev/null
    local got=$?
    local why=""
    [ "$got" -eq 124 ] && why="did not finish within 30 s"
    [ -z "$why" ] && [ "$got" -ne "$status" ] && why="exited $got, expected $status"
    [ -z "$why" ] && ! grep -qF -- "$text" "$WORK/out" && why="its output lacks: $text"
    [ -z "$why" ] && grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer' "$WORK/out" && why="a sanitizer reported"
    [ -z "$why" ] && ! ( eval "$after" ) && why="afterwards: $after"
    if [ -n "$why" ]; then
        echo "FAIL: $name: $why"
        echo "--- output"; head -c 3000 "$WORK/out"; echo
        FAILED=1
    fi
}
needs_root() { [ "$ROOT_USER" -eq 1 ] || exit 77; }

H='"$GAME" --headless --max-seconds 5'
HC="$H --content \"\$C\""

# --- content files (exit 2, the file named)
row "a number beyond double range in a level" 2 "levels/level_01.json: levelRequirementsList[0].hatCount: a number is beyond the range of a double: '1e309'" \
    'cp "$FIX/level_number_overflow.json" "$C/levels/level_01.json"' "$HC"
row "a negative one in a layout" 2 "layouts/rect_3x2.json: gridControllerData.allGridDatas[0].gridLocalPosition.x: a number is beyond the range of a double: '-1e309'" \
    'cp "$FIX/layout_number_overflow.json" "$C/layouts/rect_3x2.json"' "$HC"
row "a float beyond float range" 2 "hat_animations.json: hatTransferJumpForce: 1e+39 is beyond the range of a 32-bit float" \
    'cp "$FIX/animations_float_overflow.json" "$C/hat_animations.json"' "$HC"
row "nesting 20000 deep (100 KB)" 2 "ui_event.json: nested deeper than 64 levels" \
    'printf "%.0s[" $(seq 20000) >"$C/ui_event.json"; printf "%.0s]" $(seq 20000) >>"$C/ui_event.json"' "$HC"
row "a key given twice" 2 "levels/level_01.json: levelRequirementsList[0]: the key \"hatCount\" appears twice in one object" \
    'cp "$FIX/level_duplicate_key.json" "$C/levels/level_01.json"' "$HC"
row "a content file that is a folder" 2 "materials.json: is a folder, not a regular file" \
    'rm "$C/materials.json"; mkdir "$C/materials.json"' "$HC"
row "a content file that is a FIFO" 2 "levels/level_01.json: is a FIFO (named pipe), not a regular file" \
    'rm "$C/levels/level_01.json"; mkfifo "$C/levels/level_01.json"' "$HC"
row "a symbolic link loop in the content" 2 "layouts/rect_3x3.json: cannot be opened: a symbolic link loop" \
    'rm "$C/layouts/rect_3x3.json"; ln -s rect_3x3.json "$C/layouts/rect_3x3.json"' "$HC"
row "a content link to a file outside" 2 "sprites.json: leads through a symbolic link to $S/sprites.json, outside the folder" \
    'mv "$C/sprites.json" "$S/sprites.json"; ln -s "$S/sprites.json" "$C/sprites.json"' "$HC"
row "a content link to /dev/urandom" 2 "levels/level_02.json: leads through a symbolic link to /dev/urandom, outside the folder" \
    'rm "$C/levels/level_02.json"; ln -s /dev/urandom "$C/levels/level_02.json"' "$HC"
row "a linked folder outside the content" 2 "layouts/rect_3x2.json: leads through a symbolic link to $S/layouts/rect_3x2.json" \
    'mv "$C/layouts" "$S/layouts"; ln -s "$S/layouts" "$C/layouts"' "$HC"
row "a content file past 4 MB" 2 "levels.json: is larger than the 4 MB limit for a file" \
    'truncate -s 5M "$C/levels.json"' "$HC"
row "10001 cells in a layout" 2 "layouts/rect_3x2.json: gridControllerData.allGridDatas: holds 10001 cells; a layout holds at most 10000" \
    'python3 -c "
import json; cells=[{\"gridCoordinate\":{\"x\":i,\"y\":0},\"gridId\":i,\"gridLocalPosition\":{\"x\":i,\"y\":0,\"z\":0},\"gridLocalEulerAngle\":{\"x\":0,\"y\":0,\"z\":0}} for i in range(10001)]
json.dump({\"gridControllerData\":{\"allGridDatas\":cells,\"gridControllerPosition\":{\"x\":0,\"y\":0,\"z\":0},\"gridControllerEulerAngle\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1}}}, open(\"$C/layouts/rect_3x2.json\",\"w\"))"' "$HC"
row "101 hat groups in a level" 2 "levels/level_01.json: hatGroupPropertiesList: holds 101 hat groups; a level holds at most 100" \
    'python3 -c "
import json; d=json.load(open(\"$C/levels/level_01.json\")); d[\"hatGroupPropertiesList\"]=d[\"hatGroupPropertiesList\"][:1]*101
json.dump(d, open(\"$C/levels/level_01.json\",\"w\"))"' "$HC"
row "60 hats in one group" 2 "levels/level_01.json: hatGroupPropertiesList[0].hatLevels: holds 60 hats; a hat group holds at most 50" \
    'cp "$FIX/level_too_many_hats.json" "$C/levels/level_01.json"' "$HC"

# --- a level file given with --level
row "--level a FIFO" 2 "$S/fifo.json: is a FIFO (named pipe), not a regular file" 'mkfifo "$S/fifo.json"' "$H --level \"\$S/fifo.json\""
row "--level /dev/null" 2 "/dev/null: is a device, not a regular file" true "$H --level /dev/null"
row "--level /dev/urandom" 2 "/dev/urandom: is a device, not a regular file" true "$H --level /dev/urandom"
row "--level a folder" 2 "$S: is a folder, not a regular file" true "$H --level \"\$S\""
row "--level a symbolic link loop" 2 "$S/loop.json: cannot be opened: a symbolic link loop" \
    'ln -s loop.json "$S/loop.json"' "$H --level \"\$S/loop.json\""
row "--level a name over 255 characters" 2 "cannot be opened: its name is too long" true "$H --level \"\$S/$(printf 'n%.0s' $(seq 300)).json\""
row "--level a number beyond double range" 2 "level_number_overflow.json: levelRequirementsList[0].hatCount: a number is beyond the range of a double: '1e309'" true \
    "$H --level \"\$FIX/level_number_overflow.json\""
row "a layout name that climbs out with ../" 2 "gridControllerDataSo: \"../layouts/rect_3x3\" is not a layout name: it holds a \"/\"" true \
    "$H --level \"\$FIX/level_climbing_name.json\""
row "an absolute layout name" 2 "gridControllerDataSo: \"/etc/passwd\" is not a layout name: it holds a \"/\"" true \
    "$H --level \"\$FIX/level_absolute_name.json\""
row "a \\u0000 layout name" 2 "gridControllerDataSo: \"\\u0000\" is not a layout name: it holds a control character" true \
    "$H --level \"\$FIX/level_nul_name.json\""
row "a layout name over 255 characters" 2 "is not a layout name: it is longer than 200 characters" true \
    "$H --level \"\$FIX/level_long_name.json\""

# --- remote tuning and analytics
row "--remote-file a folder" 2 "$S: cannot read the tuning file: it is a folder, not a regular file" true "$H --remote-file \"\$S\""
row "--remote-file a FIFO" 2 "cannot read the tuning file: it is a FIFO (named pipe), not a regular file" \
    'mkfifo "$S/tuning.json"' "$H --remote-file \"\$S/tuning.json\""
row "a tuning integer that would wrap" 2 "tuning_wraps.json: \"stack_count_for_merge\": 18446744073709551615 is not a 32-bit integer" true \
    "$H --remote-file \"\$FIX/tuning_wraps.json\""
row "a tuning number beyond double range" 2 "tuning_number_overflow.json: the tuning file must be a JSON object of integers (stack_count_for_merge: a number is beyond" true \
    "$H --remote-file \"\$FIX/tuning_number_overflow.json\""
row "an unknown tuning key is warned about" 0 'stack_count_for_mege\" is not a tuning key the game reads; it is ignored' true \
    "$H --json --remote-file \"\$FIX/tuning_unknown_key.json\""
row "--remote a value that would wrap" 2 "18446744073709551615 is outside the 32-bit integer range" true \
    "$H --remote stack_count_for_merge=18446744073709551615"
row "--analytics-out a FIFO" 2 "not usable as the analytics file: it is a FIFO (named pipe), not a regular file" \
    'mkfifo "$S/reports"' "$H --analytics-out \"\$S/reports\""
row "--analytics-out a link" 2 "not usable as the analytics file: it is a symbolic link, not a regular file" \
    'echo keep >"$S/victim"; ln -s "$S/victim" "$S/reports"' "$H --analytics-out \"\$S/reports\"" \
    '[ "$(cat "$S/victim")" = keep ]'

# --- saved keys on the command line and in the prefs file
row "--prefs a key that is not UTF-8, with --json" 2 "is not valid UTF-8 text" true "$H --json --prefs \$'Le\\xffvel=1'"
row "--prefs a value beyond int" 2 "--prefs: \"Level=18446744073709551615\": 18446744073709551615 is outside the 32-bit integer range" true \
    "$H --prefs Level=18446744073709551615"
row "--prefs a value just past INT_MAX" 2 "2147483648 is outside the 32-bit integer range" true "$H --prefs Level=2147483648"
row "--prefs-file a folder is left alone" 0 "is a folder, not a regular file; it is left alone" \
    'mkdir "$P/prefs.json"; echo inside >"$P/prefs.json/file"' "$H --json --prefs-file \"\$P/prefs.json\"" \
    '[ "$(cat "$P/prefs.json/file")" = inside ] && [ "$(ls -A "$P")" = prefs.json ]'
row "--prefs-file a FIFO is left alone, no hang" 0 "is a FIFO (named pipe), not a regular file; it is left alone" \
    'mkfifo "$P/prefs.json"' "$H --json --prefs-file \"\$P/prefs.json\"" '[ -p "$P/prefs.json" ] && [ "$(ls -A "$P")" = prefs.json ]'
row "--prefs-file a link to /dev/null" 0 "is a symbolic link, not a regular file; it is left alone" \
    'ln -s /dev/null "$P/prefs.json"' "$H --json --prefs-file \"\$P/prefs.json\"" '[ -L "$P/prefs.json" ] && [ -c /dev/null ]'
row "--prefs-file a device node" 0 "is a device, not a regular file; it is left alone" \
    'needs_root; mknod "$P/prefs.json" c 1 3' "$H --json --prefs-file \"\$P/prefs.json\"" '[ -c "$P/prefs.json" ] && [ "$(ls -A "$P")" = prefs.json ]'
row "a stale temporary link is never written through" 0 '"Level": 3' \
    'echo keep >"$S/victim"; ln -s "$S/victim" "$P/prefs.json.tmp"; ln -s "$S/victim" "$P/.prefs.json.tmp-1-0"' \
    "$H --json --prefs Level=3 --prefs-file \"\$P/prefs.json\"" '[ "$(cat "$S/victim")" = keep ]'
row "\"Level\": 5.0 reads as 5" 0 '"level": 5' 'cp "$FIX/prefs_float_level.json" "$P/prefs.json"' "$H --json --prefs-file \"\$P/prefs.json\""
row "a key given twice is damage, set aside" 0 "the key \\\"Level\\\" appears twice in one object" \
    'cp "$FIX/prefs_duplicate_key.json" "$P/prefs.json"' "$H --json --prefs-file \"\$P/prefs.json\"" \
    'cmp -s "$P/prefs.json.damaged-1" "$FIX/prefs_duplicate_key.json"'
row "a truncated file is recovered from its last good copy" 0 '"level": 9' \
    'cp "$FIX/prefs_truncated.json" "$P/prefs.json"; cp "$FIX/prefs_last_good.json" "$P/prefs.json.last-good"' \
    "$H --json --prefs-file \"\$P/prefs.json\"" 'grep -q "\"Level\": 9" "$P/prefs.json"'

# --- the layout tool
L='"$C/layouts/rect_3x3.json"'
row "show /dev/urandom" 2 "/dev/urandom: is a device, not a regular file" true '"$TOOL" show /dev/urandom'
row "show a FIFO" 2 "is a FIFO (named pipe), not a regular file" 'mkfifo "$S/l.json"' '"$TOOL" show "$S/l.json"'
row "check a number beyond double range" 2 "a number is beyond the range of a double: '-1e309'" true '"$TOOL" check "$FIX/layout_number_overflow.json"'
row "new --force over a link" 2 "not written: is a symbolic link, not a regular file; it is left alone" \
    'echo keep >"$S/victim"; ln -s "$S/victim" "$S/l.json"' '"$TOOL" new --cols 2 --rows 2 --size 1 -o "$S/l.json" --force' \
    '[ "$(cat "$S/victim")" = keep ] && [ -L "$S/l.json" ]'
row "new --force over a FIFO" 2 "not written: is a FIFO (named pipe), not a regular file" \
    'mkfifo "$S/l.json"' '"$TOOL" new --cols 2 --rows 2 --size 1 -o "$S/l.json" --force' '[ -p "$S/l.json" ]'
row "new --force over a device node" 2 "not written: is a device, not a regular file" \
    'needs_root; mknod "$S/l.json" c 1 3' '"$TOOL" new --cols 2 --rows 2 --size 1 -o "$S/l.json" --force' '[ -c "$S/l.json" ]'
for command in "center $L" "link $L" "remove $L 0,0" "move $L 1,1 --to 0,1,0" "turn $L 1,1 --euler 0,90,0"; do
    row "a saving command ($command) frees nothing twice" 0 "saved" true "\"\$TOOL\" $command" \
        '[ -z "$(ls -A "$C/layouts" | grep tmp-)" ]'
done

[ "$FAILED" -eq 0 ] && echo "hostile input: every row as expected"
exit "$FAILED"
