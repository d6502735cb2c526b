#!/usr/bin/env bash
# Prints the speed table: real-time factor of headless autoplays (20 rounds
# as the menu chooses, and 10 rounds on each of maps "0", "4" and "6"), the
# offscreen and windowed frame with their allocations, the round frame
# against its resting and moving floors, the swarm frame, peak memory
# offscreen and in a window. With a second build it measures both side by
# side in one run (the machine may be shared, so only figures taken together
# compare) and prints the ratios.
#
#   bench/run.sh [BUILD_DIR] [BEFORE_BUILD_DIR]
#
# BUILD_DIR defaults to build/release; each holds app/ringblade and
# bench/ringblade_bench. REPETITIONS (default 5) sets the benchmark runs
# whose medians are taken. The window figures need a display; without one
# they are taken under xvfb-run when it is installed, else shown as n/a.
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

# Runs a command with a display: the one there is, or a virtual one.
windowed() {
  if [[ -n "${DISPLAY:-}" ]]; then
    "$@"
  elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    return 1
  fi
}

# Medians of the benchmarks the table needs, as JSON.
benchmarks() {
  "$1/bench/ringblade_bench" \
    --benchmark_filter='BM_RoundFrame/|BM_RoundRestingFloor/|BM_RoundPhysicsReplay/|BM_RoundAllocationsAfterWarmUp/|BM_GameFrameOffscreen|BM_GameFrameHeadless|BM_SwarmFrame/|BM_SwarmRestingFloor/' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null
}

# The windowed frame's medians, as JSON (no benchmarks without a display).
windowBenchmarks() {
  windowed "$1/bench/ringblade_bench" --benchmark_filter='BM_GameFrameWindowed' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null || echo '{"benchmarks": []}'
}

# Game seconds per wall second of a headless autoplay (extra flags: $2...).
realtime() {
  local dir=$1 start end report
  shift
  start=$(date +%s.%N)
  report=$("$dir/app/ringblade" --headless --autoplay --seed 7 --report json "$@" \
    --data-dir "$(mktemp -d -p "$scratch")" 2>/dev/null | tail -1)
  end=$(date +%s.%N)
  python3 -c 'import json,sys; s=json.loads(sys.argv[1])["summary"]; print(s["run_seconds"]/(float(sys.argv[3])-float(sys.argv[2])))' \
    "$report" "$start" "$end"
}

# Peak resident memory (MB) of an autoplayed round of 1,200 frames, drawn
# as the flags in $2 say, run through the command $3 (`env`, `windowed`).
peak() {
  local dir=$1 flags=$2
  # shellcheck disable=SC2086 # the flags are words
  "$3" /usr/bin/time -f '%M' "$dir/app/ringblade" $flags --autoplay --seed 3 --frames 1200 \
    --data-dir "$(mktemp -d -p "$scratch")" 2>&1 >/dev/null | tail -1 |
    awk '{ printf "%.0f\n", $1 / 1024 }'
}

measure() {
  local name=$1 dir=$2
  benchmarks "$dir" >"$scratch/$name.json"
  windowBenchmarks "$dir" >"$scratch/$name.window.json"
  {
    echo "menu $(realtime "$dir" --rounds 20)"
    for map in 0 4 6; do echo "map$map $(realtime "$dir" --rounds 10 --map "$map")"; done
    echo "peak $(peak "$dir" "--offscreen 1280x720" env)"
    echo "peakWindow $(peak "$dir" "" windowed || echo nan)"
  } >"$scratch/$name.figures"
}

# Taken in turn, the builds see the same load.
measure after "$after"
[[ -n "$before" ]] && measure before "$before"

python3 - "$scratch" ${before:+before} <<'EOF'
import json, sys
scratch = sys.argv[1]
names = ["after"] + sys.argv[2:]

def figures(name):
    runs = []
    for part in ("json", "window.json"):
        try:
            runs += json.load(open(f"{scratch}/{name}.{part}"))["benchmarks"]
        except ValueError:  # the benchmark program failed
            pass
    median = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
    median.update({r["run_name"]: r for r in runs
                   if r.get("run_type") == "iteration" and r["run_name"] not in median})
    def time(key, unit):
        r = median.get(key)
        if not r or r.get("error_occurred"): return None
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1}[r["time_unit"]]
        return r["real_time"] * scale * (1000 if unit == "us" else 1)
    def cpu(key):
        r = median.get(key)
        if not r or r.get("error_occurred"): return None
        return r["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1}[r["time_unit"]]
    def counter(key, field):
        r = median.get(key)
        return r.get(field) if r and not r.get("error_occurred") else None
    f = {}
    for line in open(f"{scratch}/{name}.figures"):
        key, value = line.split()
        f[key] = None if value == "nan" else float(value)
    f["offscreen"] = time("BM_GameFrameOffscreen/iterations:300", "ms")
    f["allocsOffscreen"] = counter("BM_GameFrameOffscreen/iterations:300", "allocs")
    f["windowed"] = cpu("BM_GameFrameWindowed/iterations:300")
    f["allocsWindowed"] = counter("BM_GameFrameWindowed/iterations:300", "allocs")
    f["allocs"] = counter("BM_RoundFrame/10/iterations:1500", "allocs")
    f["allocs30"] = counter("BM_RoundFrame/30/iterations:1500", "allocs")
    f["allocsGame"] = counter("BM_GameFrameHeadless/iterations:300", "allocs")
    f["allocsWarm"] = counter("BM_RoundAllocationsAfterWarmUp/10/iterations:1500", "allocs")
    f["allocsWarm30"] = counter("BM_RoundAllocationsAfterWarmUp/30/iterations:1500", "allocs")
    for n in (10, 30):
        frame = time(f"BM_RoundFrame/{n}/iterations:1500", "us")
        floor = time(f"BM_RoundRestingFloor/{n}/iterations:1500", "us")
        f[f"frame{n}"], f[f"floor{n}"] = frame, floor
        f[f"ratio{n}"] = frame / floor if frame and floor else None
        moving = time(f"BM_RoundPhysicsReplay/{n}/iterations:1500", "us")
        f[f"moving{n}"] = moving
        f[f"movingRatio{n}"] = frame / moving if frame and moving else None
    for n in (8, 24, 48):
        f[f"swarm{n}"] = time(f"BM_SwarmFrame/{n}", "us")
    swarmFloor = time("BM_SwarmRestingFloor/48", "us")
    f["swarmRatio48"] = f["swarm48"] / swarmFloor if f["swarm48"] and swarmFloor else None
    return f

def show(v, fmt):
    return "n/a" if v is None else fmt.format(v)

rows = [
    ("headless autoplay, --rounds 20 --seed 7 (game s / wall s)", "menu", "{:.0f}x"),
    ('headless autoplay, map "0", --rounds 10', "map0", "{:.0f}x"),
    ('headless autoplay, map "4", --rounds 10', "map4", "{:.0f}x"),
    ('headless autoplay, map "6", --rounds 10', "map6", "{:.0f}x"),
    ("offscreen 1280x720 frame during a round", "offscreen", "{:.2f} ms"),
    ("windowed 1280x720 frame during a round (CPU time)", "windowed", "{:.2f} ms"),
    ("allocations per offscreen frame", "allocsOffscreen", "{:.1f}"),
    ("allocations per windowed frame", "allocsWindowed", "{:.1f}"),
    ("allocations per autoplayed frame (headless)", "allocsGame", "{:.1f}"),
    ("allocations per round frame, 10 fighters", "allocs", "{:.1f}"),
    ("allocations per round frame, 30 fighters", "allocs30", "{:.1f}"),
    ("allocations per round frame after 4,500 frames, 10 fighters", "allocsWarm", "{:.3f}"),
    ("allocations per round frame after 4,500 frames, 30 fighters", "allocsWarm30", "{:.3f}"),
    ("10-fighter round frame", "frame10", "{:.0f} us"),
    ("10-fighter resting floor (Box2D alone, nothing moved)", "floor10", "{:.0f} us"),
    ("10-fighter frame / resting floor", "ratio10", "{:.2f}x"),
    ("10-fighter moving floor (Box2D alone on the round's path)", "moving10", "{:.0f} us"),
    ("10-fighter frame / moving floor", "movingRatio10", "{:.2f}x"),
    ("30-fighter round frame", "frame30", "{:.0f} us"),
    ("30-fighter resting floor (Box2D alone, nothing moved)", "floor30", "{:.0f} us"),
    ("30-fighter frame / resting floor", "ratio30", "{:.2f}x"),
    ("30-fighter moving floor (Box2D alone on the round's path)", "moving30", "{:.0f} us"),
    ("30-fighter frame / moving floor", "movingRatio30", "{:.2f}x"),
    ("swarm frame, 8 wave fighters", "swarm8", "{:.0f} us"),
    ("swarm frame, 24 wave fighters", "swarm24", "{:.0f} us"),
    ("swarm frame, 48 wave fighters", "swarm48", "{:.0f} us"),
    ("swarm frame / resting floor, 48 wave fighters", "swarmRatio48", "{:.2f}x"),
    ("peak memory, offscreen round (MB)", "peak", "{:.0f}"),
    ("peak memory, windowed round (MB)", "peakWindow", "{:.0f}"),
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
