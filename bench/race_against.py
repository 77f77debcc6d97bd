#!/usr/bin/env python3
"""The race benchmark of this tree beside the one of an earlier commit, in one run.

Usage: bench/race_against.py [COMMIT] [--rounds N]

COMMIT defaults to the last commit before the game's layers became libraries of their own
(the parent of the commit that added src/layers.txt). This tree is built with the bench
preset; the earlier commit is checked out in a temporary git worktree and built with the same
settings. The two race_bench programs then take turns, N rounds each (5 unless told), so that
a busy machine slows both alike, and the script prints the median time of a whole race of
each and their ratio: the earlier time over this tree's, so 1.0 or more means this tree's
race is at least as fast.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCHMARK = "BM_WholeRace"
# The bench preset's settings, for a commit that has no such preset.
BENCH_SETTINGS = ["-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DHOOVES_TESTS=OFF",
                  "-DHOOVES_BENCHMARKS=ON"]
JOBS = "8"


def git(*args):
    return subprocess.run(["git", "-C", SOURCE, *args], check=True, capture_output=True,
                          text=True).stdout.strip()


def before_the_layers():
    added = git("log", "--diff-filter=A", "--format=%H", "--", "src/layers.txt").split()
    if not added:
        sys.exit("race_against: no commit adds src/layers.txt; name a commit")
    return git("rev-parse", added[-1] + "^")


def build(source, build_dir, configure):
    subprocess.run(configure, cwd=source, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target", "race_bench", "-j", JOBS],
                   cwd=source, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "bench", "race_bench")


def race_time(program):
    """Microseconds of real time per whole race, from one run of the benchmark."""
    out = subprocess.run([program, f"--benchmark_filter=^{BENCHMARK}$",
                          "--benchmark_format=json", "--benchmark_min_time=1"],
                         check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["real_time"] * scale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("commit", nargs="?")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    commit = git("rev-parse", args.commit) if args.commit else before_the_layers()
    here = git("rev-parse", "--short", "HEAD")

    new_build = os.path.join(SOURCE, "build", "bench")
    new_program = build(SOURCE, new_build, ["cmake", "--preset", "bench"])
    with tempfile.TemporaryDirectory(prefix="hooves-race-against-") as scratch:
        old_source = os.path.join(scratch, "tree")
        git("worktree", "add", "--detach", old_source, commit)
        try:
            old_build = os.path.join(old_source, "build", "bench")
            old_program = build(old_source, old_build,
                                ["cmake", "-S", old_source, "-B", old_build, "-G", "Ninja",
                                 *BENCH_SETTINGS])
            old_times, new_times = [], []
            for _ in range(args.rounds):
                old_times.append(race_time(old_program))
                new_times.append(race_time(new_program))
        finally:
            git("worktree", "remove", "--force", old_source)

    old, new = statistics.median(old_times), statistics.median(new_times)
    print(f"{BENCHMARK}, median of {args.rounds} alternating runs, real time per race:")
    print(f"  before  {commit[:7]}  {old:9.1f} us")
    print(f"  now     {here:7}  {new:9.1f} us")
    print(f"  ratio (before / now)  {old / new:.3f}")


if __name__ == "__main__":
    main()
