#!/usr/bin/env python3
"""Start-up of the terminal display on a terminal that answers nothing:
`DEMOC ! 1 1` on a pseudo-terminal that never replies to the start-up
queries, from exec until its first screen has arrived (the line that asks
for RETURN), with the graphics choice as it is by default (`auto`: the
queries are sent) and as it was before pictures (`blocks`: nothing is
asked), alternately; optionally a third binary (another build's DEMOC,
today's main for instance) with its defaults.

    python3 bench/startup/bench_terminal_start.py [build/bin] [runs] [other DEMOC]
"""
import fcntl
import os
import select
import signal
import statistics
import struct
import subprocess
import sys
import termios
import time

bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 100
other = sys.argv[3] if len(sys.argv) > 3 else None
democ = os.path.join(bin_dir, "DEMOC")


def first_screen(binary, graphics):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "MAGIRO_DISPLAY": "terminal"}
    if graphics:
        env["MAGIRO_TERMINAL_GRAPHICS"] = graphics

    def own_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    t0 = time.perf_counter()
    p = subprocess.Popen([binary, "!", "1", "1"], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL, env=env,
                         preexec_fn=own_terminal)
    os.close(slave)
    out = b""
    while b"RETURN" not in out:
        if not select.select([master], [], [], 10)[0]:
            raise RuntimeError("no first screen")
        out += os.read(master, 1 << 16)
    t = time.perf_counter() - t0
    p.send_signal(signal.SIGTERM)
    try:
        while select.select([master], [], [], 2)[0] and os.read(master, 1 << 16):
            pass
    except OSError:
        pass
    p.wait()
    os.close(master)
    return t


cases = [("auto (queries, no reply)", democ, None), ("blocks (nothing asked)", democ, "blocks")]
if other:
    cases.append(("other build, its defaults", other, None))
times = {name: [] for name, _, _ in cases}
for _ in range(runs):
    for name, binary, graphics in cases:
        times[name].append(first_screen(binary, graphics))
for name, _, _ in cases:
    t = times[name]
    print(f"{name:28} median {statistics.median(t) * 1000:6.2f} ms  (min {min(t) * 1000:.2f})  [{runs} runs]")
