#!/usr/bin/env python3
"""The catalogue in the window, under Xvfb without a window manager: the
title screen's window and a lesson program's take the catalogue's place
exactly (position and size), the catalogue's window is hidden meanwhile,
and it comes back where the child's window was.

    catalogue_window_test.py CATALOGUE

Exits 77 (skipped) when Xvfb or xdotool are missing."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import start_xvfb  # noqa: E402

SKIP = 77
PATIENCE_S = 30


def xdo(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()


def visible(env, name):
    """The visible windows whose name is exactly `name`."""
    return xdo(env, "search", "--onlyvisible", "--name", "^%s$" % name).split()


def geometry(env, window):
    out = xdo(env, "getwindowgeometry", "--shell", window)
    g = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def wait_for(what, test):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        got = test()
        if got:
            return got
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def only_window(env, name, others):
    """Waits until `name` is the one visible window of the set; returns it."""
    def look():
        w = visible(env, name)
        if len(w) == 1 and not any(visible(env, o) for o in others):
            return w[0]
        return None
    try:
        return wait_for("the window %s alone" % name, look)
    except AssertionError:
        shown = {n: visible(env, n) for n in [name] + others}
        raise AssertionError("timed out waiting for the window %s alone: %r" % (name, shown))


def press(env, window, key):
    xdo(env, "windowfocus", "--sync", window)
    xdo(env, "key", key)


def main():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return SKIP
    catalogue = os.path.abspath(sys.argv[1])
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, MAGIRO_DISPLAY="window", MAGIRO_WINDOW_SCALE="1",
               MAGIRO_WINDOW_BLINK="0")
    env.pop("WAYLAND_DISPLAY", None)
    names = ["MAGIRO-PROGRAMAS", "PORTADA", "DEMOC"]
    program = subprocess.Popen([catalogue], env=env, cwd=os.environ.get("TMPDIR", "/tmp"))
    try:
        # The title screen first, in the catalogue's place (640x400 centred
        # on the 1024x768 screen) and at its zoom (1: 640x480 in graphics).
        title = only_window(env, "PORTADA", ["MAGIRO-PROGRAMAS", "DEMOC"])
        place = geometry(env, title)
        assert place == (192, 184, 640, 480), "the title screen's window is %r" % (place,)
        # RETURN ends it and reaches the catalogue: lesson 1 opens.
        press(env, title, "Return")
        cat = only_window(env, "MAGIRO-PROGRAMAS", ["PORTADA", "DEMOC"])
        assert geometry(env, cat) == (192, 184, 640, 400), "the catalogue came back at %r" % (geometry(env, cat),)
        # Lesson 1's program 1, in the catalogue's place; moved, then ended.
        xdo(env, "windowmove", "--sync", cat, "40", "30")
        place = wait_for("the move", lambda: geometry(env, cat) if geometry(env, cat)[:2] == (40, 30) else None)
        press(env, cat, "Return")
        child = only_window(env, "DEMOC", ["MAGIRO-PROGRAMAS", "PORTADA"])
        assert geometry(env, child) == place, "DEMOC's window is at %r, not %r" % (geometry(env, child), place)
        xdo(env, "windowmove", "--sync", child, "90", "70")
        wait_for("the child's move", lambda: geometry(env, child)[:2] == (90, 70))
        press(env, child, "Return")  # DEMOC ! 1 1 ends on RETURN
        cat = only_window(env, "MAGIRO-PROGRAMAS", ["PORTADA", "DEMOC"])
        now = geometry(env, cat)
        assert now == (90, 70, 640, 400), "the catalogue came back at %r, not where DEMOC's window was" % (now,)
        press(env, cat, "Escape")
        time.sleep(0.2)
        press(env, cat, "Escape")
        status = program.wait(timeout=PATIENCE_S)
        assert status == 0, "the catalogue ended with %r" % status
    except AssertionError as e:
        print("FAIL:", e)
        return 1
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
