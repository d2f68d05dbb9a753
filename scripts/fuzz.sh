#!/usr/bin/env bash
# fuzz.sh -- builds the libFuzzer targets (fuzz preset) and runs each over a seed corpus made
# from the shipped files.
#   scripts/fuzz.sh --runs N        each target for N inputs, one after another (the test gate)
#   scripts/fuzz.sh --seconds S     all targets side by side for S seconds each (long sessions);
#                                   what they find is kept in build/fuzz/corpus/TARGET/found
# Crashes are saved as build/fuzz/findings/TARGET-crash-*; the exit status is 1 when any target
# found one. A summary line per target gives its executions.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=runs
AMOUNT=2000
case "${1:-}" in
    --runs) AMOUNT=$2 ;;
    --seconds) MODE=seconds; AMOUNT=$2 ;;
    "") ;;
    *) echo "usage: scripts/fuzz.sh [--runs N | --seconds S]" >&2; exit 2 ;;
esac
TARGETS=(FuzzContent FuzzLayout FuzzTuning FuzzPrefs)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

OUT=build/fuzz
LOGS="$OUT/logs-$MODE"  # a short and a long run may go on side by side
SEEDS="$OUT/seeds-$MODE"
mkdir -p "$OUT/findings" "$LOGS"
rm -rf "$SEEDS"
for t in "${TARGETS[@]}"; do mkdir -p "$SEEDS/$t" "$OUT/corpus/$t/found"; done

# FuzzContent: the first byte picks the file, in the order of kFiles in fuzz/FuzzContent.cpp.
content_files=(levels.json levels/level_01.json layouts/rect_3x3.json hat_animations.json hat_properties.json
    sprites.json materials.json stickman_materials.json ui_event.json levels/level_02.json layouts/ring_4x4.json levels/level_03.json)
for i in "${!content_files[@]}"; do
    { printf "\\$(printf '%03o' "$i")"; cat "content/${content_files[$i]}"; } >"$SEEDS/FuzzContent/seed-$i"
done
cp content/layouts/*.json "$SEEDS/FuzzLayout/"
cp content/levels/level_0[1-9].json "$SEEDS/FuzzLayout/"  # the same target reads each text as a level too
printf '{"stack_count_for_merge": 4, "requirement_increase_amount_per_loop": -1}' >"$SEEDS/FuzzTuning/file.json"
printf 'stack_count_for_merge=3' >"$SEEDS/FuzzTuning/override"
cp content/schemas/remote_tuning.schema.json "$SEEDS/FuzzTuning/"
printf '{\n  "AudioStatus": 1,\n  "DragDropTutorial": 1,\n  "HapticStatus": 0,\n  "Level": 14,\n  "LevelLoopCount": 1\n}\n' >"$SEEDS/FuzzPrefs/prefs.json"
printf '{"Level": 5.0}' >"$SEEDS/FuzzPrefs/float.json"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# run TARGET: one libFuzzer session; its log in $LOGS/TARGET.log.
run() {
    local t=$1 scratch
    local common=(-dict=fuzz/json.dict -timeout=10 -print_final_stats=1 -artifact_prefix="$OUT/findings/$t-")
    if [ "$MODE" = runs ]; then
        scratch=$(mktemp -d)  # new inputs of a short run are not kept
        "$OUT/fuzz/$t" "${common[@]}" -runs="$AMOUNT" "$scratch" "$SEEDS/$t" >"$LOGS/$t.log" 2>&1
        local status=$?
        rm -rf "$scratch"
        return $status
    fi
    "$OUT/fuzz/$t" "${common[@]}" -max_total_time="$AMOUNT" "$OUT/corpus/$t/found" "$SEEDS/$t" >"$LOGS/$t.log" 2>&1
}

failed=0
if [ "$MODE" = runs ]; then
    for t in "${TARGETS[@]}"; do run "$t" || failed=1; done
else
    pids=()
    for t in "${TARGETS[@]}"; do run "$t" & pids+=($!); done
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
fi

for t in "${TARGETS[@]}"; do
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$LOGS/$t.log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$LOGS/$t.log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|deadly signal' "$LOGS/$t.log"; then
        echo "fuzz: $t FOUND A FAULT after $execs inputs (see $LOGS/$t.log and $OUT/findings/)"
        failed=1
    else
        echo "fuzz: $t: $execs inputs, coverage $cov, no findings"
    fi
done
exit $failed
