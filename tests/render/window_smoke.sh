#!/usr/bin/env bash
# window_smoke.sh -- the window front end opens, plays some frames and quits cleanly on a
# virtual display; without an audio device it says so once and runs silent; without any
# display it says so in one line, points to --headless and exits without crashing.
# Arguments: <milliner binary> <png probe> <work dir>
set -uo pipefail
milliner=$1
work=$3
mkdir -p "$work"
# A window run saves progress in the user's data folder: keep it in the work folder instead.
export XDG_DATA_HOME="$work/data"
rm -rf "$XDG_DATA_HOME"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$milliner" 2>&1)
rc=$?
if [ $rc -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q -- "--headless" <<<"$out"; then
  echo "FAIL: without a display, expected exit 1 and one line naming --headless; got exit $rc:"
  echo "$out"
  exit 1
fi
echo "ok: no display -> $out"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian package xvfb); the window checks need a virtual display"
  exit 0
fi
out=$(ALSOFT_DRIVERS=no-such-driver xvfb-run -a "$milliner" --frames 30 2>&1)
rc=$?
if [ $rc -ne 0 ]; then
  echo "FAIL: a 30-frame window run exited with $rc:"
  echo "$out"
  exit 1
fi
if [ "$(grep -c "Audio:" <<<"$out")" -ne 1 ]; then
  echo "FAIL: without an audio device, expected exactly one Audio line; got:"
  echo "$out"
  exit 1
fi
if [ ! -f "$XDG_DATA_HOME/milliner/prefs.json" ]; then
  echo "FAIL: the window run saved no progress file in $XDG_DATA_HOME/milliner"
  exit 1
fi
echo "ok: window run of 30 frames; $(grep "Audio:" <<<"$out"); progress saved"
