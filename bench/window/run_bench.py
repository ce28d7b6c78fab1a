#!/usr/bin/env python3
"""Figures of the window display, measured under a private Xvfb:

  start   window start to first frame (median of several starts)
  idle    CPU used by a program waiting for a key, cursor and text blinking
  output  an output-heavy program in the window (at zoom 1 and 2) against
          the headless display, runs alternated in the same session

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


def cpu_seconds(pid):
    """Time the process has run on a processor (nanosecond counter)."""
    return int(open("/proc/%d/schedstat" % pid).read().split()[0]) / 1e9


def find_window(env, proc):
    for _ in range(1000):
        out = subprocess.run(["xdotool", "search", "--pid", str(proc.pid)], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        if proc.poll() is not None:
            raise RuntimeError("the program ended (status %s) before its window showed" % proc.returncode)
        time.sleep(0.01)
    raise RuntimeError("no window appeared")


def bench_start(env, probe, helper, starts, tmp):
    firsts, since = [], []
    for i in range(starts):
        stats = os.path.join(tmp, "start%d" % i)
        p = subprocess.Popen([probe], env=dict(env, MAGIRO_WINDOW_STATS=stats))
        # The window is up once it can be found; closing it writes the figures.
        window = find_window(env, p)
        time.sleep(0.2)
        subprocess.run([helper, "close", window], env=env)
        p.wait(timeout=30)
        s = read_stats(stats)
        firsts.append(s["first_frame_us"] / 1000)
        since.append(s["first_frame_since_start_us"] / 1000)
    return statistics.median(firsts), max(firsts), statistics.median(since)


def bench_idle(env, probe, helper, seconds):
    p = subprocess.Popen([probe], env=dict(env, MAGIRO_WINDOW_BLINK="1"))
    window = find_window(env, p)
    time.sleep(1.0)
    t0, c0 = time.monotonic(), cpu_seconds(p.pid)
    time.sleep(seconds)
    t1, c1 = time.monotonic(), cpu_seconds(p.pid)
    subprocess.run([helper, "close", window], env=env)
    p.wait(timeout=30)
    return 100.0 * (c1 - c0) / (t1 - t0)


def bench_output(env, program, runs, zoom, tmp):
    """Median times of the output program on both displays, runs alternated,
    and the window's frame figures of its median run."""
    times = {"window": [], "headless": []}
    frames = []
    for i in range(runs):
        for display in ("headless", "window"):
            result = os.path.join(tmp, "out-%s-%d" % (display, i))
            stats = os.path.join(tmp, "stats-%d" % i)
            e = dict(env, MAGIRO_DISPLAY=display, MAGIRO_WINDOW_SCALE=str(zoom), MAGIRO_WINDOW_STATS=stats)
            if display == "headless":
                e.pop("DISPLAY", None)
            subprocess.run([program, result], env=e, stdout=subprocess.DEVNULL, check=True,
                           timeout=600)
            times[display].append(int(open(result).read()) / 1e6)
            if display == "window":
                frames.append(read_stats(stats))
    w, h = statistics.median(times["window"]), statistics.median(times["headless"])
    f = frames[times["window"].index(w)] if w in times["window"] else frames[0]
    return w, h, 100.0 * h / w, f


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--starts", type=int, default=10)
    ap.add_argument("--idle-seconds", type=float, default=10)
    ap.add_argument("--runs", type=int, default=7)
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
            for zoom in (1, 2):
                w, h, ratio, f = bench_output(env, program, a.runs, zoom, tmp)
                print("output: zoom %d: window %.3f s, headless %.3f s: the window runs at %.0f %% of "
                      "headless speed (%d frames, %.2f ms each on average)"
                      % (zoom, w, h, ratio, f["frames"], f["frame_us_mean"] / 1000))
    finally:
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
