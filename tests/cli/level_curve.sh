#!/usr/bin/env bash
# level_curve.sh -- every shipped level, played by the greedy bot with a few fixed seeds, lands
# near its band of content/curve.json. The seeds make it deterministic; with so few plays a
# rate is rough, so a level fails only when it is further than MARGIN points outside its band:
# what this catches is an edit that turns a hard level easy or an easy one hard.
# Arguments: the folder of the milliner binary, the repository root.
set -u
BIN=$1
ROOT=$2
CHECK="$BIN/../tools/check/milliner-check"
SEEDS=10
MARGIN=25
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

[ -x "$CHECK" ] || { echo "FAIL: $CHECK is not built"; exit 1; }
"$CHECK" --content "$ROOT/content" --levels all --seeds "$SEEDS" --jobs 2 --json "$WORK/rating.json" >"$WORK/out" 2>"$WORK/err"
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: milliner-check exited $status"
    cat "$WORK/out" "$WORK/err"
    exit 1
fi
python3 - "$WORK/rating.json" "$ROOT/content/curve.json" "$SEEDS" "$MARGIN" <<'PY'
import json, sys
rating, curve = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
seeds, margin = int(sys.argv[3]), int(sys.argv[4])
rated = {r["name"]: r for r in rating["levels"] if r["bot"] == "greedy"}
failed = False
for n, band in enumerate(curve["bands"], 1):
    r = rated.get(band["level"])
    if r is None or r["plays"] != seeds:
        print(f"FAIL: level {n} ({band['level']}) was not played {seeds} times")
        failed = True
        continue
    rate = 100 * r["winRate"]
    low, high = max(0, band["low"] - margin), min(100, band["high"] + margin)
    verdict = "ok" if low <= rate <= high else "FAIL"
    failed |= verdict == "FAIL"
    print(f"{verdict}: level {n:2d} {band['level']}: {rate:5.1f}% over {seeds} seeds, band {band['low']}-{band['high']}%, "
          f"accepted {low}-{high}%")
if len(rated) != len(curve["bands"]):
    print(f"FAIL: {len(rated)} levels rated, the curve has {len(curve['bands'])}")
    failed = True
sys.exit(1 if failed else 0)
PY
