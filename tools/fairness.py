#!/usr/bin/env python3
"""How fair a brawl round is, measured with the autoplay pilots.

Plays one round per seed on a fresh profile (brawl, map "0", pc) for each
pilot and rank, several runs at a time, and prints a Markdown table:

    python3 tools/fairness.py                 # seeds 1-100, the usual table
    python3 tools/fairness.py --seeds 101-200 --jobs 8

Rank 1 runs on an empty data folder, exactly as a new player starts; a
higher rank runs on a profile the game wrote itself and whose rank was then
set. See tools/README.md for what the columns mean and the aims.
"""
import argparse
import concurrent.futures
import json
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BINARY = os.path.join(ROOT, "build", "ci", "app", "ringblade")
# Who plays at which ranks: every pilot at rank 1 and at two higher tiers.
DEFAULT_RUNS = "novice:1,11,26 idle:1,11,26 ai:1,11,26"


def seeds_of(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def runs_of(text):
    runs = []
    for part in text.split():
        pilot, _, ranks = part.partition(":")
        runs += [(pilot, int(rank)) for rank in ranks.split(",")]
    return runs


def prepare_profile(binary, data_dir, rank):
    """Lets the game write its fresh profile, then sets the profile's rank."""
    subprocess.run([binary, "--headless", "--frames", "3", "--data-dir", data_dir],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
    with db:
        (text,) = db.execute("SELECT value FROM settings WHERE key = 'GameFile'").fetchone()
        profile = json.loads(text)
        profile["RankingNumber"] = rank
        db.execute("UPDATE settings SET value = ? WHERE key = 'GameFile'",
                   (json.dumps(profile, separators=(",", ":"), ensure_ascii=False),))
    db.close()


def play(binary, pilot, rank, seed):
    """The round line of one seed, or a dict with the run's error."""
    with tempfile.TemporaryDirectory(prefix="rb_fair_") as data_dir:
        if rank != 1:
            prepare_profile(binary, data_dir, rank)
        command = [binary, "--headless", "--autoplay", "--pilot", pilot, "--rounds", "1",
                   "--seed", str(seed), "--map", "0", "--platform", "pc", "--report", "json",
                   "--data-dir", data_dir]
        run = subprocess.run(command, capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if line.startswith('{"round"'):
            return json.loads(line)
    return {"error": f"seed {seed}: exit {run.returncode}: {run.stderr.strip()[-200:]}"}


def median(values):
    return statistics.median(values) if values else 0.0


def row(pilot, rank, lines):
    control = [line["control_seconds"] for line in lines]
    early = [line for line in lines
             if line["end"] == "player_killed" and line["control_seconds"] < 10]
    wins = [line for line in lines if line["place"] == 1]
    n = len(lines)
    return (f"| {pilot} | {rank} | {n} | {median(control):.1f} | "
            f"{100 * len(early) / n:.0f} % | {100 * len(wins) / n:.0f} % | "
            f"{median([line['game_seconds'] for line in lines]):.1f} | "
            f"{statistics.mean([line['place'] for line in lines]):.2f} | "
            f"{statistics.mean([line['kills'] for line in lines]):.2f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-100", help="first-last (default 1-100)")
    parser.add_argument("--runs", default=DEFAULT_RUNS,
                        help=f"pilot:rank,rank ... (default \"{DEFAULT_RUNS}\")")
    parser.add_argument("--jobs", type=int, default=6, help="runs at a time (default 6)")
    parser.add_argument("--binary", default=DEFAULT_BINARY, help="the ringblade executable")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"fairness: no game at {args.binary}; build it first (cmake --build --preset ci)")
    runs = runs_of(args.runs)
    seeds = seeds_of(args.seeds)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {(pilot, rank): [pool.submit(play, args.binary, pilot, rank, seed)
                                   for seed in seeds] for pilot, rank in runs}
        print(f"Seeds {args.seeds}, one brawl round each on map \"0\", pc.\n")
        print("| pilot | rank | rounds | median control s | fell in first 10 s | won "
              "| median round s | mean place | mean kills |")
        print("|---|---|---|---|---|---|---|---|---|")
        failed = []
        for (pilot, rank), waiting in futures.items():
            lines = [f.result() for f in waiting]
            failed += [line["error"] for line in lines if "error" in line]
            lines = [line for line in lines if "error" not in line]
            if lines:
                print(row(pilot, rank, lines), flush=True)
    for error in failed:
        print(f"fairness: {error}", file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
