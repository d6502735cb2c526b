#!/usr/bin/env bash
# Autoplayed rounds over every map and platform under the sanitizer build.
# Prints the rounds played and the sanitizer reports found; exits 1 when
# any run reports, crashes or fails to play its rounds.
#
#   tools/soak.sh [ROUNDS]        ROUNDS in total (default 1000)
#
# Settings from the environment:
#   SOAK_BIN             the game to run (default build/asan/app/ringblade)
#   SOAK_JOBS            runs at the same time (default 2)
#   SOAK_ROUNDS_PER_RUN  rounds of one game process (default 5)
#   SOAK_SEED            first seed; run k plays seed SOAK_SEED + k (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-1000}
bin=${SOAK_BIN:-build/asan/app/ringblade}
jobs=${SOAK_JOBS:-2}
per_run=${SOAK_ROUNDS_PER_RUN:-5}
first_seed=${SOAK_SEED:-1}
for n in "$rounds" "$jobs" "$per_run" "$first_seed"; do
  [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || { echo "soak: expected a positive number, got '$n'" >&2; exit 2; }
done
[[ -x "$bin" ]] || { echo "soak: no game at $bin (build the asan preset first)" >&2; exit 2; }

# Every map of the game scene, in its order.
mapfile -t maps < <(python3 - <<'EOF'
import json
def walk(node):
    if isinstance(node, dict):
        if "CandidateMaps" in node:
            for m in node["CandidateMaps"]:
                print(m["Name"])
            return True
        return any(walk(v) for v in node.values())
    if isinstance(node, list):
        return any(walk(v) for v in node)
    return False
walk(json.load(open("content/scenes/Main.json")))
EOF
)
[[ ${#maps[@]} -gt 0 ]] || { echo "soak: no maps found in content/scenes/Main.json" >&2; exit 2; }
platforms=(pc android ios)
orientations=(landscape portrait)

work=$(mktemp -d "${TMPDIR:-/tmp}/ringblade-soak.XXXXXX")
runs=$(((rounds + per_run - 1) / per_run))

# One game process: run k takes the k-th map and platform pair, so the runs
# cycle through every pair; the orientation alternates with each cycle.
play() {
  local k=$1
  local pairs=$((${#maps[@]} * ${#platforms[@]}))
  local map=${maps[$((k % ${#maps[@]}))]}
  local platform=${platforms[$(((k / ${#maps[@]}) % ${#platforms[@]}))]}
  local orientation=${orientations[$(((k / pairs) % 2))]}
  local count=$per_run
  if ((k == runs - 1 && rounds % per_run != 0)); then count=$((rounds % per_run)); fi
  local dir="$work/run-$k"
  mkdir -p "$dir"
  echo "--map $map --platform $platform --orientation $orientation --seed $((first_seed + k))" \
    >"$dir/flags"
  local rc=0
  ASAN_OPTIONS="log_path=$dir/report:detect_leaks=1:abort_on_error=0" \
    UBSAN_OPTIONS="log_path=$dir/report:print_stacktrace=1:halt_on_error=1" \
    "$bin" --headless --autoplay --rounds "$count" --seed "$((first_seed + k))" --map "$map" \
    --platform "$platform" --orientation "$orientation" --report json --data-dir "$dir/data" \
    >"$dir/out.json" 2>"$dir/err.log" || rc=$?
  echo "$rc" >"$dir/rc"
  echo "$count" >"$dir/wanted"
}
export -f play
export bin work runs rounds per_run first_seed
export maps_list="${maps[*]}" platforms_list="${platforms[*]}" orientations_list="${orientations[*]}"

echo "soak: $rounds rounds in $runs runs over maps ${maps[*]} and platforms ${platforms[*]}," \
  "$jobs at a time ($work)"
seq 0 $((runs - 1)) | xargs -P "$jobs" -I{} bash -c '
  read -ra maps <<<"$maps_list"; read -ra platforms <<<"$platforms_list"
  read -ra orientations <<<"$orientations_list"; play {}'

played=0
reports=0
failed=0
for dir in "$work"/run-*; do
  got=$(grep -c '^{"round"' "$dir/out.json" || true)
  played=$((played + got))
  found=$(find "$dir" -maxdepth 1 -name 'report*' | wc -l)
  reports=$((reports + found))
  if [[ "$(cat "$dir/rc")" != 0 || "$got" != "$(cat "$dir/wanted")" || "$found" != 0 ]]; then
    failed=$((failed + 1))
    if ((failed <= 3)); then
      echo "soak: $(cat "$dir/flags"): exit $(cat "$dir/rc"), $got of $(cat "$dir/wanted") rounds," \
        "$found reports"
      for report in "$dir"/report*; do [[ -e "$report" ]] && head -n 20 "$report"; done
      [[ "$found" == 0 ]] && tail -n 5 "$dir/err.log"
    fi
  fi
done

echo "soak: rounds played $played of $rounds, sanitizer reports $reports, failed runs $failed of $runs"
if ((failed > 0)); then
  echo "soak: runs kept in $work" >&2
  exit 1
fi
rm -rf "$work"
