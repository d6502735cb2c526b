#!/usr/bin/env bash
# Plays one replay of the shelf (tests/replays/NAME.rbr) headless and
# compares its report with the stored one (NAME.report). A drift fails at
# its first frame; a report that differs fails with the difference.
#   bash tools/check_replay.sh path/to/ringblade tests/replays/NAME.rbr
set -euo pipefail
exe=$1
replay=$2
report="${replay%.rbr}.report"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$exe" --headless --replay "$replay" --report json --data-dir "$work/data" \
    >"$work/report" 2>"$work/stderr"; then
  grep '^ringblade:' "$work/stderr" >&2 || tail -n 5 "$work/stderr" >&2
  echo "$replay no longer plays as recorded; if play changed on purpose, run" \
    "bash tools/rerecord_replays.sh" >&2
  exit 1
fi
diff -u "$report" "$work/report"
