#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite,
# builds the tree again with clang (warnings are errors there too), then the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer, a short
# soak of autoplayed rounds in that build, and the web build in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
# The phone toolchains are clang: what it warns about is caught here.
cmake --preset clang >/dev/null
cmake --build --preset clang
bash tools/fuzz.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
# Two rounds on every map and platform pair.
SOAK_JOBS=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 )) SOAK_ROUNDS_PER_RUN=2 bash tools/soak.sh 42
# The web build, played by touch in headless Chromium.
bash tools/web.sh test
