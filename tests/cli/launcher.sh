#!/usr/bin/env bash
# launcher.sh -- the milliner command and the window front end beside it: a headless run loads
# no window, GL or sound library; a command line that needs a window reaches milliner-window
# whole, found beside the command's real file (never on PATH or in the working folder), and
# answers exactly as milliner-window itself; a command copied without it, or a build without
# the window, says which file it looked for, points to --headless and exits 1.
# Arguments: the folder of the milliner binary, the repository root.
set -u
BIN=$(realpath "$1")
ROOT=$2
GAME="$BIN/milliner"
WINDOW="$BIN/milliner-window"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_DATA_HOME="$WORK/data"  # nothing here may touch the player's progress
# shellcheck source=../support/cli_checks.sh
. "$ROOT/tests/support/cli_checks.sh"

# run STATUS COMMAND...: runs it without a display, from the decoys' folder with them first on
# PATH (below), keeps stdout and stderr, checks the status.
run() {
    local expected=$1
    shift
    (cd "$WORK/decoy" && PATH="$WORK/decoy:$PATH" exec env -u DISPLAY -u WAYLAND_DISPLAY "$@") >"$WORK/out" 2>"$WORK/err"
    local status=$?
    [ "$status" -eq "$expected" ] || fail "$* exited $status, expected $expected"
}

# place DIR: the command alone in DIR, as a copy of it that was moved or packed without its
# sibling would be (a hard link where the file system allows, else a copy).
place() {
    mkdir -p "$1"
    ln "$GAME" "$1/milliner" 2>/dev/null || cp "$GAME" "$1/milliner"
}

# A decoy: a milliner-window that the command must never take, in the working folder and on PATH.
mkdir -p "$WORK/decoy"
printf '#!/bin/sh\necho "the decoy ran"\nexit 42\n' >"$WORK/decoy/milliner-window"
chmod +x "$WORK/decoy/milliner-window"
decoy_ran() { grep -qF "decoy" "$WORK/out" "$WORK/err"; }

# --- a headless run loads none of the window's libraries
MOVES="0:0,0 1:1,0 2:2,0 0:0,1 1:1,1 2:2,1"
run 0 env LD_DEBUG=libs "$GAME" --headless --seed 5 --moves "$MOVES"
if readelf -l "$GAME" | grep -q "Requesting program interpreter"; then
    # The loader names every library it starts; the C library shows that it was listening.
    grep -qE 'calling init: .*/libc\.so' "$WORK/err" || fail "LD_DEBUG=libs printed no libraries: the check below proves nothing"
    loaded=$(grep -oE 'calling init: [^ ]+' "$WORK/err" | grep -iE 'lib(GL|GLES|EGL|GLX|glfw|openal|X11|xcb|wayland|asound|pulse|gbm|drm)' )
    [ -z "$loaded" ] || fail "a headless run loaded window libraries: $loaded"
fi

# --- a command line for the window reaches it whole and is answered as milliner-window answers
# Each row: the status, then the arguments (| between them, so that they may hold spaces).
mkdir -p "$WORK/no such folder"
rows=(
    "1|"                                                          # play: no display here
    "1|--frames|3"
    "1|--showcase|ui"
    "2|--replay|$WORK/no such folder/replay.json"                 # a path with spaces reaches it
    "2|--record|$WORK/r.json|--moves|0:0,0 1:1,0"
    "2|--screenshot|$WORK/shot.png|--seed|7|--bogus"
    "2|--screenshot|$WORK/shot.png|--frames|2|--seed|not a seed"
)
if [ -x "$WINDOW" ]; then
    for row in "${rows[@]}"; do
        IFS='|' read -r -a fields <<<"$row"
        status=${fields[0]}
        args=("${fields[@]:1}")
        run "$status" "$WINDOW" "${args[@]}"
        mv "$WORK/out" "$WORK/want.out"
        mv "$WORK/err" "$WORK/want.err"
        run "$status" "$GAME" "${args[@]}"
        cmp -s "$WORK/want.out" "$WORK/out" || fail "milliner ${args[*]}: its stdout differs from milliner-window's"
        cmp -s "$WORK/want.err" "$WORK/err" || fail "milliner ${args[*]}: its stderr differs from milliner-window's"
        ! decoy_ran || fail "milliner ${args[*]} ran the decoy"
    done
    # Through a link in another folder: the sibling of the real file, not of the link.
    mkdir -p "$WORK/link"
    ln -s "$GAME" "$WORK/link/milliner"
    run 2 "$WORK/link/milliner" --replay "$WORK/none.json"
    has "$WORK/err" "$WORK/none.json"
    ! decoy_ran || fail "the linked command ran the decoy"
else
    # A build without the window: the command's own folder has no front end to hand over to.
    run 1 "$GAME" --frames 3
    has "$WORK/err" "$WINDOW is missing"
    has "$WORK/err" "--headless"
    echo "note: this build has no window front end; the hand-over rows are skipped"
fi

# --- a command without its window front end beside it
place "$WORK/lonely"
LONELY="$WORK/lonely/milliner"
for args in "" "--frames 3" "--showcase hats --screenshot $WORK/hats.png" "--record $WORK/r.json"; do
    # shellcheck disable=SC2086 # the rows are split on purpose
    run 1 "$LONELY" $args
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "milliner $args alone: expected one line on stderr"
    has "$WORK/err" "milliner: no window front end: $WORK/lonely/milliner-window is missing"
    has "$WORK/err" "run with --headless"
    [ ! -s "$WORK/out" ] || fail "milliner $args alone printed on stdout"
done
# What needs no window is still answered: a headless level, help, a malformed option.
run 0 "$LONELY" --headless --seed 5 --moves "$MOVES"
has "$WORK/out" "milliner: headless run"
run 0 "$LONELY" --help
has "$WORK/out" "usage: milliner [options]"
run 2 "$LONELY" --frames 0
has "$WORK/err" "--frames wants a whole number of at least 1, not \"0\""
# A front end that is there but cannot be started says why.
printf 'not a program\n' >"$WORK/lonely/milliner-window"
chmod 644 "$WORK/lonely/milliner-window"
run 1 "$LONELY" --frames 3
has "$WORK/err" "milliner: cannot start the window front end $WORK/lonely/milliner-window: Permission denied"

if [ "$FAILED" -ne 0 ]; then exit 1; fi
echo "ok: headless runs load no window library; window command lines reach milliner-window whole; a missing one is named"
