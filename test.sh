#!/usr/bin/env bash
# test.sh -- installs what is missing, builds, and runs every test (warnings are errors);
# then runs the engine, game and command-line tests again under AddressSanitizer and UBSan,
# and each fuzz target for a short fixed number of inputs (scripts/fuzz.sh runs them long).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh

jobs=$(nproc)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs" -L 'engine|game|cli'

scripts/fuzz.sh --runs 2000
