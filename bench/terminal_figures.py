#!/usr/bin/env python3
"""Figures of the terminal front end, measured on the real program in a pseudo-terminal.

Usage: bench/terminal_figures.py path/to/hooves [--races]

Prints: the time from start to the complete welcome screen, the time from a key to the
redrawn screen, the CPU time used while the game waits for a key, the bytes written to the
terminal per horse advance during a race, and the peak memory; with --races, the wall time of twenty watched races.
"""
import os
import re
import shlex
import subprocess
import tempfile
import statistics
import sys
import time

import pexpect

GLYPH = "\u25ba"  # the horse


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def peak_kilobytes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def start(program):
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    env.pop("NO_COLOR", None)
    began = time.monotonic()
    game = pexpect.spawn(program, env=env, dimensions=(24, 80), encoding="utf-8",
                         codec_errors="replace", cwd=os.path.dirname(os.path.abspath(program)))
    game.delaybeforesend = None  # pexpect's own pause before each key would count as latency
    # The welcome is complete once its last line and the bottom corner are drawn.
    game.expect("press Enter")
    game.expect("\u2518")
    return game, time.monotonic() - began


def drain(game, quiet=0.1):
    """Reads until the game has been quiet for a while; the time the last bytes came."""
    last = time.monotonic()
    while True:
        try:
            game.read_nonblocking(1 << 16, timeout=quiet)
            last = time.monotonic()
        except pexpect.TIMEOUT:
            return last


def key_latency(game, key, repeats=20):
    """From sending a key to the last byte of the redraw it causes."""
    times = []
    for _ in range(repeats):
        drain(game)
        began = time.monotonic()
        game.send(key)
        game.read_nonblocking(1 << 16, timeout=5)
        times.append(drain(game, quiet=0.05) - began)
    return times


class tmux_game:
    """The game in a tmux pane of its own, on the main menu with "Run Race" highlighted."""

    def __init__(self, program):
        self.socket = f"hooves-figures-{os.getpid()}"
        self.program = program

    def __enter__(self):
        self.tmux("new-session", "-d", "-x", "80", "-y", "24", "-e", "LANG=C.UTF-8",
                  f"cd {shlex.quote(os.path.dirname(self.program))} && "
                  f"{shlex.quote(self.program)}")
        self.tmux("set-option", "-g", "escape-time", "0")
        self.wait_for("press Enter")
        self.keys("Enter")
        self.wait_for("Esc=Exit")
        self.keys("Home")
        time.sleep(0.3)
        return self

    def __exit__(self, *_):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *arguments],
                              check=True, capture_output=True, text=True).stdout

    def keys(self, *names):
        self.tmux("send-keys", "-t", "0", *names)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "0")

    def wait_for(self, text, present=True):
        """Polls the pane until the text is there (or gone); the time it was seen."""
        for _ in range(3000):
            if (text in self.screen()) == present:
                return time.monotonic()
            time.sleep(0.01)
        raise RuntimeError(f"never saw {text!r}")


def race_output(program):
    """Runs one race; the bytes the game wrote during it, and the horses' advances."""
    log = os.path.join(tempfile.mkdtemp(), "race.bytes")
    with tmux_game(program) as game:
        game.tmux("pipe-pane", "-o", "-t", "0", f"cat > {shlex.quote(log)}")
        game.keys("Enter")
        game.wait_for("Press Enter for Tote Board")
        time.sleep(0.3)
        game.tmux("pipe-pane", "-t", "0")
        screen = game.screen().split("\n")
    with open(log, "rb") as f:
        written = f.read()
    # Each lane of the track: its digit, then the horse; a finisher's letter stands at column 25.
    advances = 0
    for line in screen:
        lane = re.search(r"\u2502([1-5])(.{26})", line)
        if not lane:
            continue
        track = lane.group(2)
        if track[24] in "WPS":
            advances += 24
        elif GLYPH in track:
            advances += track.index(GLYPH)
    # The status line's prompt is not part of the race.
    prompt = written.rfind(b"Press Enter")
    return len(written[:prompt] if prompt >= 0 else written), advances


def race_times(program, races=20):
    """Wall time of each of a number of watched races, from Enter to the prompt."""
    times = []
    with tmux_game(program) as game:
        for _ in range(races):
            time.sleep(0.2)
            began = time.monotonic()
            game.keys("Enter")
            times.append(game.wait_for("Press Enter for Tote Board") - began)
            game.keys("Enter")
            game.wait_for("Press Enter for Tote Board", present=False)
    return times


def main():
    program = os.path.abspath(sys.argv[1])
    # The measured games save as they go; their saves stay out of the player's own folder.
    saves = tempfile.TemporaryDirectory()
    os.environ["XDG_STATE_HOME"] = saves.name
    starts = []
    for _ in range(5):
        game, took = start(program)
        starts.append(took)
        game.terminate(force=True)
    game, _ = start(program)
    game.send("\r")
    game.expect("Esc=Exit")

    # Down moves the bar: the redraw ends with the cursor parked on the new item.
    latencies = key_latency(game, "\x1b[B")

    time.sleep(0.5)
    idle_before = cpu_seconds(game.pid)
    time.sleep(5)
    idle_cpu = cpu_seconds(game.pid) - idle_before

    peak = peak_kilobytes(game.pid)
    game.terminate(force=True)
    race_bytes, advances = race_output(program)

    print(f"start to complete welcome: median {statistics.median(starts) * 1000:.1f} ms, "
          f"longest {max(starts) * 1000:.1f} ms over {len(starts)} starts")
    print(f"key to redrawn screen: median {statistics.median(latencies) * 1000:.2f} ms, "
          f"longest {max(latencies) * 1000:.2f} ms over {len(latencies)} keys")
    print(f"CPU while waiting for a key: {idle_cpu:.3f} s over 5 s")
    print(f"race: {race_bytes} bytes for {advances} horse advances, "
          f"{race_bytes / advances:.1f} bytes per advance (the race's whole output)")
    print(f"peak memory: {peak} kB")
    if "--races" in sys.argv:
        times = race_times(program)
        print(f"race wall time: median {statistics.median(times):.2f} s, "
              f"longest {max(times):.2f} s, shortest {min(times):.2f} s over {len(times)} races")


if __name__ == "__main__":
    main()
