#!/usr/bin/env python3
"""Start-up of a lesson program beside a hello-world C program, in the same
run: `DEMOC ! 1 1` headless from exec until it waits for its first key (with
an empty key script the run ends right there), and `bench_hello`, the
smallest C program that writes a line. Runs alternate, so both see the same
machine; the figure is the ratio of the medians.

    python3 bench/startup/bench_startup.py [build/bin] [runs]
"""
import os
import statistics
import subprocess
import sys
import time

bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
hello = [os.path.join(bin_dir, "bench_hello")]
demoC = [os.path.join(bin_dir, "DEMOC"), "!", "1", "1"]


def timed(cmd, env):
    t = time.perf_counter()
    p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL)
    return time.perf_counter() - t, p.returncode


# The last screen goes to standard output, as the hello-world's line does
# (a dump file would time the file system: truncating a file costs more here
# than the whole start).
env = dict(os.environ, MAGIRO_DISPLAY="headless")
for name in ("MAGIRO_KEYS", "MAGIRO_KEYS_FILE", "MAGIRO_DUMP", "MAGIRO_PNG"):
    env.pop(name, None)
lesson, base = [], []
for _ in range(runs):
    t, status = timed(demoC, env)
    assert status == 124, status
    lesson.append(t)
    base.append(timed(hello, env)[0])

med_lesson = statistics.median(lesson) * 1000
med_base = statistics.median(base) * 1000
print(f"DEMOC ! 1 1 to its first key wait: median {med_lesson:.2f} ms (min {min(lesson) * 1000:.2f})")
print(f"hello-world C program:             median {med_base:.2f} ms (min {min(base) * 1000:.2f})")
print(f"ratio of the medians: {med_lesson / med_base:.2f} (goal: at most 2)  [{runs} runs each]")
