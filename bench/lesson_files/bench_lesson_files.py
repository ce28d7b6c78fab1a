#!/usr/bin/env python3
"""Throughput of the file programs of lessons 9 and 10 on a large file,
beside the host's tools in the same run: DEMOC ! 9 1 (fgetc/fputc), ! 9 2
(512-byte read/write), ! 9 3 (numbered lines), ! 9 5 (compare) and ! 10 6
(hexadecimal listing to the screen), against cp, cmp, xxd and od.

    python3 bench/lesson_files/bench_lesson_files.py [--bin build/bin] [--mb 100] [--runs 3] [--dir DIR]
"""
import argparse
import filecmp
import os
import random
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scratch import scratch_folder  # noqa: E402


def make_file(path, mb):
    # Text-like lines of 1 to 120 bytes (printable ASCII, some code page 437
    # letters, CR LF or LF), one 1 MiB block repeated.
    rnd = random.Random(9)
    letters = bytes(range(32, 127)) + bytes([0xA0, 0xA2, 0xA4, 0x82, 0xA1, 0xA3])
    block = bytearray()
    while len(block) < 1 << 20:
        block += bytes(rnd.choice(letters) for _ in range(rnd.randint(1, 120)))
        block += b"\r\n" if rnd.random() < 0.5 else b"\n"
    block = bytes(block[:1 << 20])
    with open(path, "wb") as f:
        for _ in range(mb):
            f.write(block)


def timed(cmd, env=None, stdout=subprocess.DEVNULL):
    t = time.perf_counter()
    p = subprocess.run(cmd, env=env, stdout=stdout, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - t
    if p.returncode != 0:
        sys.exit(f"{cmd[0]} failed ({p.returncode}): {p.stderr.decode(errors='replace')}")
    return elapsed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build/bin")
    ap.add_argument("--mb", type=int, default=100)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--dir")
    a = ap.parse_args()
    democ = os.path.abspath(os.path.join(a.bin, "DEMOC"))
    tmp = scratch_folder("bench-files-", a.dir)
    try:
        src = os.path.join(tmp, "origen.txt")
        dst = os.path.join(tmp, "destino.txt")
        make_file(src, a.mb)
        size = os.path.getsize(src)
        with open(src, "rb") as f:  # into the page cache
            while f.read(1 << 24):
                pass
        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_DUMP=os.devnull)

        def democ_run(lesson, program, keys):
            return lambda: timed([democ, "!", str(lesson), str(program)], dict(env, MAGIRO_KEYS=keys))

        copy_keys = f"{src}{{Enter}}{dst}{{Enter}}n"
        cases = [
            ("cp", lambda: timed(["cp", src, dst]), True),
            ("DEMOC ! 9 1 (fgetc/fputc)", democ_run(9, 1, copy_keys), True),
            ("DEMOC ! 9 2 (read/write 512)", democ_run(9, 2, copy_keys), True),
            ("DEMOC ! 9 3 (numbered lines)", democ_run(9, 3, copy_keys), False),
            ("cmp", lambda: timed(["cmp", src, dst]), False),
            ("DEMOC ! 9 5 (compare)", democ_run(9, 5, copy_keys), False),
            ("xxd", lambda: timed(["xxd", src]), False),
            ("od -A x -t x1z", lambda: timed(["od", "-A", "x", "-t", "x1z", "-v", src]), False),
            ("DEMOC ! 10 6 (hex listing)", democ_run(10, 6, f"{src}{{Enter}}x"), False),
        ]
        best = {name: float("inf") for name, _, _ in cases}
        for _ in range(a.runs):
            for name, run, is_copy in cases:
                if name == "cmp" or "compare" in name:
                    shutil.copyfile(src, dst)
                best[name] = min(best[name], run())
                if is_copy and not filecmp.cmp(src, dst, shallow=False):
                    sys.exit(f"{name}: the copy differs from its source")
        print(f"{size / 1e6:.0f} MB file, best of {a.runs} runs (wall time, start-up included):")
        for name, _, _ in cases:
            print(f"  {name:32} {best[name]:7.3f} s  {size / best[name] / 1e6:8.1f} MB/s")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
