#!/usr/bin/env python3
"""Start-up of a lesson program: `DEMOC ! 1 1` headless, from exec until it
waits for its first key (with an empty key script the run ends right there).

    python3 bench/startup/bench_startup.py [build/bin] [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_DUMP=os.path.join(tmp, "d"))
    cmd = [os.path.join(bin_dir, "DEMOC"), "!", "1", "1"]
    # The cost of starting any process from here, to subtract.
    base = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run(["/bin/true"])
        base.append(time.perf_counter() - t)
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        p = subprocess.run(cmd, env=env)
        times.append(time.perf_counter() - t)
        assert p.returncode == 124, p.returncode
med = statistics.median(times) * 1000
print(f"DEMOC ! 1 1 to its first key wait: median {med:.2f} ms, "
      f"min {min(times) * 1000:.2f} ms over {runs} runs "
      f"(/bin/true from the same launcher: median {statistics.median(base) * 1000:.2f} ms)")
