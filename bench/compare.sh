#!/usr/bin/env bash
# compare.sh BASE_BENCH NEW_BENCH [FILTER] -- runs two builds of milliner_bench one after the other
# on the same machine, case by case, and prints their median times side by side. Run it under
# xvfb-run for the cases that draw or open a window.
#   xvfb-run -a bench/compare.sh ../perf-base/build/dev/bench/milliner_bench build/dev/bench/milliner_bench
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: compare.sh BASE_BENCH NEW_BENCH [FILTER]" >&2
  exit 2
fi
base=$1 new=$2 filter=${3:-.}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cases=$("$new" --benchmark_list_tests --benchmark_filter="$filter")
for c in $cases; do
  # Anchored, so one case does not run its longer-named neighbours too.
  pattern="^${c}\$"
  for which in base new; do
    bin=$base
    [[ $which == new ]] && bin=$new
    "$bin" --benchmark_filter="$pattern" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
      --benchmark_format=csv 2>/dev/null | grep '_median"\?,' >>"$out/$which.csv" || true
  done
done
python3 - "$out/base.csv" "$out/new.csv" <<'PY'
import csv, sys
def rows(path):
    out = {}
    with open(path) as f:
        for r in csv.reader(f):
            if len(r) > 4: out[r[0].replace('_median', '')] = (float(r[2]), r[4])
    return out
base, new = rows(sys.argv[1]), rows(sys.argv[2])
print(f"{'case':52} {'before':>12} {'after':>12} {'unit':>5} {'x':>7}")
for name, (t, unit) in new.items():
    b = base.get(name)
    before = f"{b[0]:12.3f}" if b else f"{'(absent)':>12}"
    ratio = f"{b[0] / t:7.1f}" if b and t > 0 else f"{'':>7}"
    print(f"{name:52} {before} {t:12.3f} {unit:>5} {ratio}")
PY
