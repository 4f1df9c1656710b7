#!/usr/bin/env python3
"""Where the start's time goes: the game's steps beside an empty Qt window's, from exec.

    python3 bench/startup/steps.py [BUILD_DIR] [ROUNDS]      (run on an X display with a window manager)

Starts the bench's copies of the game and of the floor with marks of their steps (parzella_marks and
parzella_floor_marks, built with -DPARZELLA_BENCH=ON) by turns under mapwatch, ROUNDS times (10)
after one warm-up round, each with a fresh settings folder and the opening effect's pauses at 0. Each
mark is read against the moment just before exec; mapwatch adds when the window was mapped and when
the first frame had covered it. Prints one table per program: the median time from exec of each
step, the median time the step itself took, and the spread of that step's time over the rounds.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
programs = [
    ("game", os.path.join(build, "bench", "parzella_marks"), "Parzella V2.4 - Freeware"),
    ("floor", os.path.join(build, "bench", "parzella_floor_marks"), "Parzella floor"),
]
watch = os.path.join(build, "bench", "mapwatch")

# per program: step -> times from exec (ms), one per round; and the steps in the order they came
times = {name: {} for name, _, _ in programs}
order = {name: [] for name, _, _ in programs}
for round_no in range(rounds + 1):
    for name, program, title in programs:
        with tempfile.TemporaryDirectory() as config:
            env = dict(os.environ, XDG_CONFIG_HOME=config, PARZELLA_EXPLODE_PAUSE_MS="0")
            run = subprocess.run([watch, "--title", title, "--hold", "0.3", "--", program],
                                 env=env, capture_output=True, text=True, check=False)
        found = re.search(r"map_ms=([\d.]+) frame_ms=([-\d.]+).* t0=([\d.]+)", run.stdout)
        if not found:
            sys.exit(f"{name}: no window ({run.stdout.strip()} {run.stderr.strip()[-300:]})")
        if round_no == 0:
            continue  # warm-up: page cache, font cache, the X server's first clients
        start = float(found.group(3))
        steps = []
        for line in run.stderr.splitlines():
            mark = re.match(r"start-mark ([\d.]+) (.+)$", line)
            if mark and mark.group(2) not in [s for s, _ in steps]:
                steps.append((mark.group(2), float(mark.group(1)) - start))
        steps.append(("window mapped (mapwatch)", float(found.group(1))))
        steps.append(("first frame covers the window (mapwatch)", float(found.group(2))))
        for step, ms in steps:
            times[name].setdefault(step, []).append(ms)
            if step not in order[name]:
                order[name].append(step)

for name, _, _ in programs:
    print(f"\n{name}: {rounds} rounds, ms from exec")
    print("| step | at (median) | step took (median) | step took (min-max) |")
    print("|---|---|---|---|")
    steps = sorted(order[name], key=lambda s: statistics.median(times[name][s]))
    before = None
    for step in steps:
        at = times[name][step]
        if before is None:
            took = at
        else:
            took = [a - b for a, b in zip(at, times[name][before])]
        print(f"| {step} | {statistics.median(at):.2f} | {statistics.median(took):.2f} | "
              f"{min(took):.2f}-{max(took):.2f} |")
        before = step
