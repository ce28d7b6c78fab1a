#!/usr/bin/env python3
"""The program timer of C lesson 12 in the real window, under Xvfb: while a
silent command runs, the window still answers Ctrl-C, which reaches the
command and not the program, and its close button, which ends the program
and the command with it.

Usage: timer_window_test.py CASE X11_HELPER DEMOC
CASE is one of: interrupt, close.
Exits 77 (skipped) when Xvfb, xdotool or xwd are missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import PATIENCE_S, run_case  # noqa: E402

# A length of sleep that no other process on the machine is likely to use,
# so that the test can look for it.
COMMAND = "sleep 41.75"


def sleeps_running():
    found = 0
    for pid in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if f.read().split(b"\0")[:2] == [b"sleep", b"41.75"]:
                    found += 1
        except OSError:
            pass
    return found


def start_command(s, democ):
    s.start([democ, "!", "12", "3"])
    s.type_keys([("type", COMMAND), ("key", "Return")])
    deadline = time.monotonic() + PATIENCE_S
    while not sleeps_running():
        assert time.monotonic() < deadline, "the command never started"
        time.sleep(0.05)


def case_interrupt(s, democ):
    start_command(s, democ)
    begun = time.monotonic()
    s.xdo("key", "ctrl+c")
    deadline = time.monotonic() + PATIENCE_S
    while sleeps_running():
        assert time.monotonic() < deadline, "Ctrl-C did not reach the command"
        time.sleep(0.05)
    # The program goes on: its report is on the screen and it waits for a key.
    time.sleep(0.3)
    assert s.program.poll() is None, "Ctrl-C ended the program with %r" % s.program.poll()
    s.xdo("key", "space")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status
    assert time.monotonic() - begun < 30, "the command ran to its end"


def case_close(s, democ):
    start_command(s, democ)
    subprocess.run([s.helper, "close", s.window], env=s.env, check=True)
    status = s.wait_end()
    assert status == 0, "closing the window ended the program with %r" % status
    deadline = time.monotonic() + PATIENCE_S
    while sleeps_running():
        assert time.monotonic() < deadline, "the command outlived the program"
        time.sleep(0.05)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    case, x11_helper, democ = sys.argv[1:]
    chosen = {"interrupt": case_interrupt, "close": case_close}[case]
    return run_case(None, x11_helper, lambda s: chosen(s, os.path.abspath(democ)))


if __name__ == "__main__":
    sys.exit(main())
