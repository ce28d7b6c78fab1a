#!/usr/bin/env python3
"""Moves per second of the knight's tour (DEMOC lesson 6, program 7: a 7x7
board from (1, 1), a search far longer than the measurement) on the three
displays, and how soon ESC ends it:

  headless  keys from a script, ESC after a fixed number of moves (virtual
            time: 10 us a kbhit, so {wait 100000} is 10 million moves)
  terminal  the terminal display on a pseudo-terminal (80x25) whose other
            end this driver drains; ESC typed into it after S seconds
  window    the SDL2 window under a private Xvfb; ESC sent with XTest to
            the focused window after S seconds

Runs alternate between the displays; each figure is the best of the rounds
(a shared machine is noisy), each ESC latency the worst.

Usage: run_bench.py BUILD_DIR [--seconds S] [--rounds N] [--zoom Z]
"""
import argparse
import ctypes
import fcntl
import os
import shutil
import struct
import subprocess
import sys
import termios
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/window"))
from window_test import find_and_focus, start_xvfb  # noqa: E402

HEADLESS_MOVES = 10_000_000


def now_us():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC) // 1000


class Child:
    """The benchmark child and the pipe it reports on."""

    def __init__(self, exe, env, **popen):
        self.r, w = os.pipe()
        env = dict(env, BENCH_RESULT_FD=str(w))
        self.proc = subprocess.Popen([exe], env=env, pass_fds=[w], **popen)
        os.close(w)
        self.got = b""

    def wait_for(self, word, timeout=60):
        deadline = time.monotonic() + timeout
        while word.encode() not in self.got:
            if time.monotonic() > deadline:
                raise RuntimeError("no %r from the child" % word)
            chunk = os.read(self.r, 4096)
            if not chunk:
                raise RuntimeError("the child ended before %r (status %s)" % (word, self.proc.wait()))
            self.got += chunk

    def finish(self):
        self.wait_for("done")
        status = self.proc.wait(timeout=60)
        os.close(self.r)
        words = self.got.decode().split()
        start, start_cpu = (int(x) for x in words[words.index("start") + 1:][:2])
        end, moves, end_cpu = (int(x) for x in words[words.index("done") + 1:][:3])
        if status != 1:
            raise RuntimeError("the search did not end by ESC (status %d)" % status)
        self.cpu_rate = moves / ((end_cpu - start_cpu) / 1e6)
        return start, end, moves


def run_headless(exe):
    env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_DUMP="/dev/null",
               MAGIRO_KEYS="{wait %d}{Esc}" % (HEADLESS_MOVES // 100))
    env.pop("DISPLAY", None)
    c = Child(exe, env, stdout=subprocess.DEVNULL)
    c.wait_for("start")
    start, end, moves = c.finish()
    return moves / ((end - start) / 1e6), c.cpu_rate, None


def run_terminal(exe, seconds):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, MAGIRO_DISPLAY="terminal", TERM="xterm-256color", COLORTERM="truecolor")
    c = Child(exe, env, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
              preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)

    def drain():
        try:
            while os.read(master, 65536):
                pass
        except OSError:
            pass  # the child closed the terminal

    reader = threading.Thread(target=drain, daemon=True)
    reader.start()
    c.wait_for("start")
    time.sleep(seconds)
    sent = now_us()
    os.write(master, b"\x1b")
    start, end, moves = c.finish()
    reader.join(timeout=10)
    os.close(master)
    return moves / ((end - start) / 1e6), c.cpu_rate, (end - sent) / 1000


class XTest:
    """Key events through the X server's XTest extension, as a keyboard
    gives them to the focused window (no helper process in between)."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x11.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open display %s" % display)

    def escape(self):
        code = self.x11.XKeysymToKeycode(self.d, 0xFF1B)
        self.xtst.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x11.XFlush(self.d)


def run_window(exe, seconds, display, zoom, xtest, stats):
    env = dict(os.environ, DISPLAY=display, MAGIRO_DISPLAY="window", MAGIRO_WINDOW_SCALE=str(zoom),
               MAGIRO_WINDOW_BLINK="0", MAGIRO_WINDOW_STATS=stats)
    env.pop("WAYLAND_DISPLAY", None)
    c = Child(exe, env)
    c.wait_for("start")
    find_and_focus(env, c.proc)
    time.sleep(seconds)
    sent = now_us()
    xtest.escape()
    start, end, moves = c.finish()
    # The window's own cost: its frames, each drawn in the program's time.
    figures = dict(line.split() for line in open(stats))
    frames = int(figures["frames"]) * int(figures["frame_us_mean"]) / (end - start)
    return moves / ((end - start) / 1e6), c.cpu_rate, (end - sent) / 1000, frames


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--seconds", type=float, default=3.0)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--zoom", type=int, default=2)
    a = ap.parse_args()
    exe = os.path.join(a.build, "bin", "bench_caballo")
    window = shutil.which("Xvfb") and shutil.which("xdotool") and \
        os.path.exists(os.path.join(a.build, "bin", "libmagiro_window.so"))
    xvfb = None
    if window:
        xvfb, display = start_xvfb()
        xtest = XTest(display)
    best = {"headless": 0.0, "terminal": 0.0, "window": 0.0}
    best_cpu = dict(best)
    window_frames = 0.0
    scratch = tempfile.TemporaryDirectory()
    stats = os.path.join(scratch.name, "window-stats")
    worst_esc = {"terminal": 0.0, "window": 0.0}
    try:
        for _ in range(a.rounds):
            runs = [("headless", lambda: run_headless(exe)),
                    ("terminal", lambda: run_terminal(exe, a.seconds))]
            if window:
                runs.append(("window", lambda: run_window(exe, a.seconds, display, a.zoom, xtest, stats)))
            for name, run in runs:
                rate, cpu_rate, esc, *frames = run()
                if frames and rate > best[name]:
                    window_frames = frames[0]
                best[name] = max(best[name], rate)
                best_cpu[name] = max(best_cpu[name], cpu_rate)
                if esc is not None:
                    worst_esc[name] = max(worst_esc[name], esc)
    finally:
        scratch.cleanup()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    h, hc = best["headless"], best_cpu["headless"]
    print("knight's tour, 7x7 from (1, 1), best of %d rounds: moves per second of real time, and per "
          "second of the process's processor time" % a.rounds)
    print("  %-9s %10.0f  (target >= 3000000)          %10.0f" % ("headless", h, hc))
    for name in ("terminal", "window"):
        if name == "window" and not window:
            print("  window: not measured (no Xvfb, xdotool or window module)")
            continue
        print("  %-9s %10.0f  %5.1f %% (target >= 90 %%)    %10.0f  %5.1f %%   ESC seen after %.1f ms at "
              "worst (target <= 50)" % (name, best[name], 100 * best[name] / h, best_cpu[name],
                                       100 * best_cpu[name] / hc, worst_esc[name]))
    if window:
        print("  the window's frames took %.1f %% of its best run" % (100 * window_frames))
    return 0


if __name__ == "__main__":
    sys.exit(main())
