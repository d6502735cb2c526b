#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
cmake --preset fuzz >/dev/null
shopt -s nullglob
# Only the fuzz targets: the rest of the tree is built and tested by the ci preset.
targets=()
for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "${source%.cpp}")"); done
[ ${#targets[@]} -gt 0 ] || exit 0
cmake --build --preset fuzz --target "${targets[@]}"
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "build/fuzz/work/$name"
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "build/fuzz/work/$name" \
    $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
done
