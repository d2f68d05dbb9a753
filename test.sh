#!/usr/bin/env bash
# test.sh -- installs what is missing, builds, and runs every test (warnings are errors);
# then runs the engine, game and command-line tests again under AddressSanitizer and UBSan,
# each fuzz target for a short fixed number of inputs (scripts/fuzz.sh runs them long), and the
# browser page's tests in headless Chromium.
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

# The page, built with emscripten and played in headless Chromium (tests/web).
bash scripts/ensure-packages.sh --web
bash scripts/build-web.sh
if [ ! -d tests/web/node_modules ]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
node --test tests/web/*.test.mjs
