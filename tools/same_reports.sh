#!/usr/bin/env bash
# Compares the autoplay reports of two builds of ringblade, for a change that
# must leave play alone (a refactoring): three rounds of seeds 1-5 on maps
# 0, 4 and 6, pc and android, each from a fresh profile. Prints each run
# that differs and fails if there is one.
#   bash tools/same_reports.sh OLD_EXE NEW_EXE
set -uo pipefail
old=$1 new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # exe tag seed map platform
  local dir="$work/$2-$3-$4-$5"
  mkdir -p "$dir"
  "$1" --headless --autoplay --rounds 3 --seed "$3" --map "$4" --platform "$5" --report json \
    --data-dir "$dir/data" >"$dir/out" 2>/dev/null
  echo "exit=$?" >>"$dir/out"
}
export -f run
export work
jobs=()
for seed in 1 2 3 4 5; do for map in 0 4 6; do for platform in pc android; do
  jobs+=("$old old $seed $map $platform" "$new new $seed $map $platform")
done; done; done
printf '%s\n' "${jobs[@]}" | xargs -P 4 -L 1 bash -c 'run "$@"' _
status=0 count=0
for seed in 1 2 3 4 5; do for map in 0 4 6; do for platform in pc android; do
  count=$((count + 1))
  if ! cmp -s "$work/old-$seed-$map-$platform/out" "$work/new-$seed-$map-$platform/out"; then
    echo "differs: --seed $seed --map $map --platform $platform"
    status=1
  fi
done; done; done
[ $status = 0 ] && echo "all $count reports byte-identical ($(sha256sum "$work"/new-*/out | sha256sum | cut -c1-12))"
exit $status
