#!/usr/bin/env python3
"""Figures of the window display, measured under a private Xvfb:

  start   window start to first frame (median of several starts)
  idle    CPU used by a program waiting for a key, cursor and text blinking
  output  an output-heavy program in the window against the headless
          display, runs alternated in the same session

Usage: run_bench.py BUILD_DIR [--starts N] [--idle-seconds S] [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/window"))
from window_test import start_xvfb  # noqa: E402


def read_stats(path):
    out = {}
    for line in open(path):
        k, v = line.split()
        out[k] = int(v)
    return out


def cpu_ticks(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def bench_start(env, probe, helper, starts, tmp):
    firsts, since = [], []
    for i in range(starts):
        stats = os.path.join(tmp, "start%d" % i)
        p = subprocess.Popen([probe], env=dict(env, MAGIRO_WINDOW_STATS=stats))
        # The window is up once it can be found; closing it writes the figures.
        for _ in range(500):
            out = subprocess.run(["xdotool", "search", "--pid", str(p.pid)], env=env,
                                 capture_output=True, text=True).stdout.split()
            if out:
                break
            time.sleep(0.01)
        time.sleep(0.2)
        subprocess.run([helper, "close", out[0]], env=env)
        p.wait(timeout=30)
        s = read_stats(stats)
        firsts.append(s["first_frame_us"] / 1000)
        since.append(s["first_frame_since_start_us"] / 1000)
    return statistics.median(firsts), max(firsts), statistics.median(since)


def bench_idle(env, probe, helper, seconds):
    p = subprocess.Popen([probe], env=dict(env, MAGIRO_WINDOW_BLINK="1"))
    time.sleep(1.0)
    hz = os.sysconf("SC_CLK_TCK")
    t0, c0 = time.monotonic(), cpu_ticks(p.pid)
    time.sleep(seconds)
    t1, c1 = time.monotonic(), cpu_ticks(p.pid)
    out = subprocess.run(["xdotool", "search", "--pid", str(p.pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    subprocess.run([helper, "close", out[0]], env=env)
    p.wait(timeout=30)
    return 100.0 * (c1 - c0) / hz / (t1 - t0)


def bench_output(env, program, runs, tmp):
    times = {"window": [], "headless": []}
    for i in range(runs):
        for display in ("headless", "window"):
            result = os.path.join(tmp, "out-%s-%d" % (display, i))
            e = dict(env, MAGIRO_DISPLAY=display)
            if display == "headless":
                e.pop("DISPLAY", None)
            subprocess.run([program, result], env=e, stdout=subprocess.DEVNULL, check=True,
                           timeout=600)
            times[display].append(int(open(result).read()) / 1e6)
    w, h = statistics.median(times["window"]), statistics.median(times["headless"])
    return w, h, 100.0 * h / w


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--starts", type=int, default=10)
    ap.add_argument("--idle-seconds", type=float, default=10)
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    probe = os.path.join(a.build, "tests/window/window_probe")
    helper = os.path.join(a.build, "tests/window/x11_helper")
    program = os.path.join(a.build, "bench/window/window_output_bench")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, MAGIRO_DISPLAY="window", MAGIRO_WINDOW_SCALE="2")
    env.pop("WAYLAND_DISPLAY", None)
    try:
        with tempfile.TemporaryDirectory() as tmp:
            med, worst, since = bench_start(env, probe, helper, a.starts, tmp)
            print("start:  window open to first frame %.1f ms median, %.1f ms worst; "
                  "program start to first frame %.1f ms median" % (med, worst, since))
            cpu = bench_idle(env, probe, helper, a.idle_seconds)
            print("idle:   %.2f %% CPU over %.0f s, waiting for a key with the cursor and text blinking"
                  % (cpu, a.idle_seconds))
            w, h, ratio = bench_output(env, program, a.runs, tmp)
            print("output: window %.2f s, headless %.2f s: the window runs at %.0f %% of headless speed"
                  % (w, h, ratio))
    finally:
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
