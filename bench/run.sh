#!/usr/bin/env bash
# Prints the speed table: real-time factor of a headless autoplay, the
# offscreen frame, allocations per frame, round frame against its physics
# floor, peak memory. With a second build it measures both side by side in
# one run (the machine may be shared, so only figures taken together
# compare) and prints the ratios.
#
#   bench/run.sh [BUILD_DIR] [BEFORE_BUILD_DIR]
#
# BUILD_DIR defaults to build/release; each holds app/ringblade and
# bench/ringblade_bench. REPETITIONS (default 5) sets the benchmark runs
# whose medians are taken.
set -euo pipefail
cd "$(dirname "$0")/.."
after=${1:-build/release}
before=${2:-}
repetitions=${REPETITIONS:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for dir in "$after" $before; do
  for exe in app/ringblade bench/ringblade_bench; do
    [[ -x "$dir/$exe" ]] || { echo "run.sh: no $dir/$exe (build it first)" >&2; exit 2; }
  done
done

# Medians of the benchmarks the table needs, as JSON.
benchmarks() {
  "$1/bench/ringblade_bench" \
    --benchmark_filter='BM_RoundFrame/|BM_RoundPhysicsFloor/|BM_RoundPhysicsReplay/|BM_RoundAllocationsAfterWarmUp/|BM_GameFrame' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null
}

# Game seconds per wall second of a headless autoplay of 20 rounds.
realtime() {
  local start end report
  start=$(date +%s.%N)
  report=$("$1/app/ringblade" --headless --autoplay --rounds 20 --seed 7 --report json \
    --data-dir "$(mktemp -d -p "$scratch")" 2>/dev/null | tail -1)
  end=$(date +%s.%N)
  python3 -c 'import json,sys; s=json.loads(sys.argv[1])["summary"]; print(s["run_seconds"]/(float(sys.argv[3])-float(sys.argv[2])))' \
    "$report" "$start" "$end"
}

# Peak resident memory (MB) of an offscreen round of 1,200 frames.
peak() {
  /usr/bin/time -f '%M' "$1/app/ringblade" --offscreen 1280x720 --autoplay --seed 3 \
    --frames 1200 --data-dir "$(mktemp -d -p "$scratch")" 2>&1 >/dev/null | tail -1 |
    awk '{ printf "%.0f\n", $1 / 1024 }'
}

measure() {
  local name=$1 dir=$2
  benchmarks "$dir" >"$scratch/$name.json"
  realtime "$dir" >"$scratch/$name.realtime"
  peak "$dir" >"$scratch/$name.peak"
}

# Taken in turn, the builds see the same load.
measure after "$after"
[[ -n "$before" ]] && measure before "$before"

python3 - "$scratch" ${before:+before} <<'EOF'
import json, sys
scratch = sys.argv[1]
names = ["after"] + sys.argv[2:]

def figures(name):
    runs = json.load(open(f"{scratch}/{name}.json"))["benchmarks"]
    median = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
    if not median:  # a single repetition has no aggregates
        median = {r["run_name"]: r for r in runs if r.get("run_type") == "iteration"}
    def time(key, unit):
        r = median.get(key)
        if not r: return None
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1}[r["time_unit"]]
        return r["real_time"] * scale * (1000 if unit == "us" else 1)
    def counter(key, field):
        r = median.get(key)
        return r.get(field) if r else None
    f = {}
    f["realtime"] = float(open(f"{scratch}/{name}.realtime").read())
    f["offscreen"] = time("BM_GameFrameOffscreen/iterations:300", "ms")
    f["allocs"] = counter("BM_RoundFrame/10/iterations:1500", "allocs")
    f["allocs30"] = counter("BM_RoundFrame/30/iterations:1500", "allocs")
    f["allocsGame"] = counter("BM_GameFrameHeadless/iterations:300", "allocs")
    f["allocsWarm"] = counter("BM_RoundAllocationsAfterWarmUp/10/iterations:1500", "allocs")
    f["allocsWarm30"] = counter("BM_RoundAllocationsAfterWarmUp/30/iterations:1500", "allocs")
    for n in (10, 30):
        frame, floor = time(f"BM_RoundFrame/{n}/iterations:1500", "us"), time(f"BM_RoundPhysicsFloor/{n}", "us")
        f[f"frame{n}"], f[f"floor{n}"] = frame, floor
        f[f"ratio{n}"] = frame / floor if frame and floor else None
        moving = time(f"BM_RoundPhysicsReplay/{n}/iterations:1500", "us")
        f[f"moving{n}"] = moving
        f[f"movingRatio{n}"] = frame / moving if frame and moving else None
    f["peak"] = float(open(f"{scratch}/{name}.peak").read())
    return f

def show(v, fmt):
    return "n/a" if v is None else fmt.format(v)

rows = [
    ("headless autoplay, --rounds 20 --seed 7 (game s / wall s)", "realtime", "{:.0f}x"),
    ("offscreen 1280x720 frame during a round", "offscreen", "{:.2f} ms"),
    ("allocations per round frame, 10 fighters", "allocs", "{:.1f}"),
    ("allocations per round frame, 30 fighters", "allocs30", "{:.1f}"),
    ("allocations per autoplayed frame (headless)", "allocsGame", "{:.1f}"),
    ("allocations per round frame after 4,500 frames, 10 fighters", "allocsWarm", "{:.3f}"),
    ("allocations per round frame after 4,500 frames, 30 fighters", "allocsWarm30", "{:.3f}"),
    ("10-fighter round frame", "frame10", "{:.0f} us"),
    ("10-fighter physics floor", "floor10", "{:.0f} us"),
    ("10-fighter frame / floor", "ratio10", "{:.2f}x"),
    ("10-fighter moving floor (Box2D alone on the round's path)", "moving10", "{:.0f} us"),
    ("10-fighter frame / moving floor", "movingRatio10", "{:.2f}x"),
    ("30-fighter round frame", "frame30", "{:.0f} us"),
    ("30-fighter physics floor", "floor30", "{:.0f} us"),
    ("30-fighter frame / floor", "ratio30", "{:.2f}x"),
    ("30-fighter moving floor (Box2D alone on the round's path)", "moving30", "{:.0f} us"),
    ("30-fighter frame / moving floor", "movingRatio30", "{:.2f}x"),
    ("peak memory, offscreen round (MB)", "peak", "{:.0f}"),
]
data = {n: figures(n) for n in names}
header = "| figure | " + " | ".join(reversed(names)) + (" | after / before |" if len(names) > 1 else " |")
print(header)
print("|---" * (len(names) + 1 + (len(names) > 1)) + "|")
for label, key, fmt in rows:
    cells = [show(data[n][key], fmt) for n in reversed(names)]
    if len(names) > 1:
        a, b = data["after"][key], data["before"][key]
        cells.append(show(a / b if a is not None and b else None, "{:.2f}"))
    print(f"| {label} | " + " | ".join(cells) + " |")
EOF
