#!/usr/bin/env python3
"""Figures of DEMOC's graphics lessons (lesson 5 programs 4 to 7, lesson 10
program 5):

  draw   the time each curve, spiral and browser page takes to be drawn and
         shown, headless: the time to the program's first wait for a key
         with k keys typed, less the time with k - 1 (best of several runs)
  rate   the drawing rate (screen changes a second) of the pixel page and of
         spirals with no pause, headless, on the terminal display (a
         pseudo-terminal drained by this script) and on the window display
         (a private Xvfb), each run for a few seconds and ended by ESC

Usage: run_bench.py BUILD_DIR [--runs N] [--seconds S] [--rounds R] [--no-terminal] [--no-window]
"""
import argparse
import os
import pty
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../tests/window"))

RIGHT = "{Right}"
# The spiral dialogue: not the defaults, centred, a pause typed in, no
# step mode, no values, no circles, cleared, type 1.
def dialogo(pausa):
    return "n{Enter}n" + pausa + "{Enter}{Enter}{Enter}{Enter}{Enter}1"


def dialogo_teclas(pausa):
    return ["n", "enter", "n", *pausa, "enter", "enter", "enter", "enter", "enter", "1"]


class Bench:
    def __init__(self, build, runs, tmp):
        self.program = os.path.join(build, "bin", "lesson_graphics_bench")
        self.runs, self.tmp = runs, tmp

    def run(self, leccion, programa, teclas="", env=None, args=(), pty_esc_after=None):
        """One run; returns (microseconds, screen changes)."""
        result = os.path.join(self.tmp, "result")
        for f in (result, result + ".start"):
            if os.path.exists(f):
                os.remove(f)
        e = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=teclas, MAGIRO_DUMP="/dev/null")
        e.update(env or {})
        argv = [self.program, result, str(leccion), str(programa), *args]
        if pty_esc_after is None:
            subprocess.run(argv, env=e, stdout=subprocess.DEVNULL, timeout=600)
        else:
            self.run_on_pty(argv, e, *pty_esc_after, start=result + ".start")
        with open(result) as f:
            us, cambios, epoch = (int(v) for v in f.read().split())
        return us, cambios, epoch

    def run_on_pty(self, argv, env, seconds, escapes, start):
        pid, master = pty.fork()
        if pid == 0:
            os.execve(argv[0], argv, env)
        sent, started, t_start = 0, False, 0.0
        try:
            while True:
                r, _, _ = select.select([master], [], [], 0.005)
                if r:
                    try:
                        if not os.read(master, 1 << 16):
                            break
                    except OSError:
                        break
                if not started and os.path.exists(start):
                    started, t_start = True, time.monotonic()
                if started and sent == 0 and time.monotonic() - t_start >= seconds:
                    os.write(master, b"\x1b" * escapes)
                    sent = 1
        finally:
            os.waitpid(pid, 0)
            os.close(master)

    def best(self, *args, **kw):
        return min(self.run(*args, **kw)[0] for _ in range(self.runs))


REDIBUJOS = 20


def draw_figures(b):
    rows = []

    def step(nombre, leccion, programa, antes, despues, veces=1):
        t1 = b.best(leccion, programa, despues)
        t0 = b.best(leccion, programa, antes) if antes is not None else 0
        rows.append((nombre, (t1 - t0) / 1000 / veces))

    step("Hilbert, orders 1-4 (with initgraph)", 5, 4, None, "")
    step("Sierpinski, order 1 (with initgraph)", 5, 5, None, "")
    for k in range(2, 8):
        step(f"Sierpinski, order {k}", 5, 5, "x" * (k - 2), "x" * (k - 1))
    step("spiral (type 1, mean of 20)", 5, 6, dialogo("-1"), dialogo("-1") + "x" * REDIBUJOS, REDIBUJOS)
    step("recursive polygon, 3 sides, order 8", 5, 7, "3{Enter}8", "3{Enter}8{Enter}")
    # A page: the mean of some redraws (any key but the arrows and ESC
    # redraws it). The pixel page draws until a key: its rate is below.
    for p in range(25):
        if p != 15:
            step(f"browser page {p}", 10, 5, RIGHT * p, RIGHT * p + "x" * REDIBUJOS, REDIBUJOS)
    return rows


CASOS = {
    "pixel page": dict(leccion=10, programa=5, previas=RIGHT * 15, teclas=["right"] * 15, escapes=1),
    "spirals, no pause": dict(leccion=5, programa=6, previas=dialogo("0"), teclas=dialogo_teclas("0"),
                              escapes=3),
}


def headless_rate(b, c, epoch, cambios):
    """The rate headless, with the same random seed (the clock's second at
    the start) and about as many screen changes as the run it is compared
    with, so that both draw the same spirals."""
    env = {"MAGIRO_CLOCK_START": str(epoch)}
    espera = 200
    for _ in range(2):
        us, n, _ = b.run(c["leccion"], c["programa"],
                         c["previas"] + "{wait %d}" % espera + "{Esc}" * c["escapes"], env=env)
        espera = max(1, round(espera * cambios / max(n, 1)))
    return n / us * 1e6


def rate_runs(b, seconds, rounds, terminal, window):
    """figure -> list of (display, median rate, median headless rate of the
    same drawings, median of the ratios), the runs of a display and their
    headless references alternated."""
    out = {}
    for figura, c in CASOS.items():
        filas = out.setdefault(figura, [])
        for display in [d for d, on in (("terminal", terminal), ("window", window)) if on]:
            rates, bases = [], []
            for _ in range(rounds):
                if display == "terminal":
                    env = {"MAGIRO_DISPLAY": "terminal", "TERM": "xterm-256color", "COLORTERM": "truecolor"}
                    us, n, epoch = b.run(c["leccion"], c["programa"], env=env, args=c["teclas"],
                                         pty_esc_after=(seconds, c["escapes"]))
                else:
                    us, n, epoch = window_run(b, c, seconds)
                rates.append(n / us * 1e6)
                bases.append(headless_rate(b, c, epoch, n))
            ratios = [r / h for r, h in zip(rates, bases)]
            filas.append((display, statistics.median(rates), statistics.median(bases), statistics.median(ratios)))
    return out


def window_run(b, c, seconds):
    from window_test import find_and_focus, start_xvfb
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, MAGIRO_DISPLAY="window", MAGIRO_WINDOW_SCALE="1",
                   MAGIRO_DUMP="/dev/null")
        env.pop("WAYLAND_DISPLAY", None)
        result = os.path.join(b.tmp, "result")
        for f in (result, result + ".start"):
            if os.path.exists(f):
                os.remove(f)
        p = subprocess.Popen([b.program, result, str(c["leccion"]), str(c["programa"]), *c["teclas"]], env=env)
        while not os.path.exists(result + ".start"):
            if p.poll() is not None:
                raise RuntimeError("the program ended (status %s) before it started drawing" % p.returncode)
            time.sleep(0.01)
        find_and_focus(env, p)
        time.sleep(seconds)
        subprocess.run(["xdotool", "key", "--delay", "40", *["Escape"] * c["escapes"]], env=env)
        p.wait(timeout=60)
        with open(result) as f:
            return tuple(int(v) for v in f.read().split())
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=5.0)
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--no-terminal", action="store_true")
    ap.add_argument("--no-window", action="store_true")
    a = ap.parse_args()
    window = not a.no_window and all(shutil.which(t) for t in ("Xvfb", "xdotool"))
    with tempfile.TemporaryDirectory() as tmp:
        b = Bench(a.build, a.runs, tmp)
        print("Drawing and showing, headless (best of %d runs; goal: well under 100 ms)" % a.runs)
        rows = draw_figures(b)
        for nombre, ms in rows:
            # A difference of two times below the machine's noise.
            print("  %-42s %8s ms" % (nombre, "< 0.05" if ms < 0.05 else "%.2f" % ms))
        print("  %-42s %8.2f ms" % ("slowest", max(ms for _, ms in rows)))
        print()
        print("Drawing rate, screen changes a second, against headless drawing the same")
        print("(goal: terminal and window at least 80% of headless)")
        print("(medians of %d rounds of %g s each)" % (a.rounds, a.seconds))
        for figura, filas in rate_runs(b, a.seconds, a.rounds, not a.no_terminal, window).items():
            for display, rate, base, ratio in filas:
                print("  %-18s %-8s %6.2f M/s   headless %6.2f M/s   %3.0f%%"
                      % (figura, display, rate / 1e6, base / 1e6, 100 * ratio))

if __name__ == "__main__":
    main()
