#!/usr/bin/env bash
# Re-records the shelf of replays (tests/replays/*.rbr) after a change that
# alters play on purpose: each replay's input is played into today's game,
# the replay is written anew with fresh checksums and its stored report is
# replaced. `git diff --stat tests/replays` then shows which ones changed.
#   bash tools/rerecord_replays.sh [NAME.rbr ...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci --target ringblade >/dev/null
exe=build/ci/app/ringblade
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
replays=("$@")
[ ${#replays[@]} -gt 0 ] || replays=(tests/replays/*.rbr)
for replay in "${replays[@]}"; do
  rm -rf "$work/data"
  "$exe" --headless --rerecord "$replay" --report json --data-dir "$work/data" \
    >"${replay%.rbr}.report" 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
  echo "re-recorded $replay"
done
