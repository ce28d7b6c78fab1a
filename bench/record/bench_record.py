#!/usr/bin/env python3
"""What recording costs (MAGIRO_RECORD), and how big recordings are.

- overhead: the knight's-tour console loop (three million printf + kbhit),
  headless and in the terminal display on a pseudo-terminal, with and
  without a recording, runs alternated, the best of each compared;
- a minute of PORTADA recorded with the real clock (terminal display on a
  pseudo-terminal, a key after 60 s): the GIF's size;
- the same minute headless (virtual clock).

    python3 bench/record/bench_record.py build [--runs N] [--no-minute]
"""
import argparse
import os
import pty
import select
import subprocess
import tempfile
import time


def run_loop(loop, tmp, record, terminal):
    result = os.path.join(tmp, "us")
    env = dict(os.environ, MAGIRO_DISPLAY="terminal" if terminal else "headless", TERM="xterm-256color",
               COLORTERM="truecolor", MAGIRO_DUMP="/dev/null")
    env.pop("MAGIRO_RECORD", None)
    if record:
        env["MAGIRO_RECORD"] = os.path.join(tmp, "loop")
    if terminal:
        on_pty(env, [loop, result], None)
    else:
        subprocess.run([loop, result], env=env, stdout=subprocess.DEVNULL, check=True)
    with open(result) as f:
        return int(f.read()) / 1e6


def on_pty(env, argv, key_after):
    """Runs argv on a pseudo-terminal of 80x25, draining its output; types a
    key after `key_after` seconds when given."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(argv[0], argv, env)
    import fcntl, struct, termios
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start, sent = time.time(), False
    while True:
        if key_after is not None and not sent and time.time() - start >= key_after:
            os.write(fd, b"x")
            sent = True
        r, _, _ = select.select([fd], [], [], 0.1)
        if r:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:
                break
    os.waitpid(pid, 0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--no-minute", action="store_true")
    a = ap.parse_args()
    loop = os.path.join(a.build, "bench", "record", "record_loop")
    portada = os.path.join(a.build, "bin", "PORTADA")
    with tempfile.TemporaryDirectory() as tmp:
        for terminal in (False, True):
            plain, recorded = [], []
            for _ in range(a.runs):
                plain.append(run_loop(loop, tmp, False, terminal))
                recorded.append(run_loop(loop, tmp, True, terminal))
            # The best of each: on a shared machine the other runs only add
            # what other programs took.
            p, r = min(plain), min(recorded)
            size = os.path.getsize(os.path.join(tmp, "loop.cast"))
            print(f"{'terminal' if terminal else 'headless'} loop: {p:.3f} s plain, {r:.3f} s recorded (best of "
                  f"{a.runs}): recording costs {100 * (r - p) / p:+.1f} % (goal at most 10 %); "
                  f"the cast {size / 1e3:.0f} kB")
        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS="{wait 60000}x",
                   MAGIRO_RECORD=os.path.join(tmp, "virtual"))
        subprocess.run([portada, "!"], env=env, stdout=subprocess.DEVNULL, check=True)
        print(f"PORTADA, a minute headless (virtual clock): {os.path.getsize(os.path.join(tmp, 'virtual.gif')) / 1e6:.2f} MB")
        if not a.no_minute:
            env = dict(os.environ, MAGIRO_DISPLAY="terminal", TERM="xterm-256color",
                       MAGIRO_RECORD=os.path.join(tmp, "minute"))
            on_pty(env, [portada, "!"], 60)
            print(f"PORTADA, a minute on a terminal (real clock): "
                  f"{os.path.getsize(os.path.join(tmp, 'minute.gif')) / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
