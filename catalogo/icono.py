#!/usr/bin/env python3
"""Makes the catalogue's icon from the course's title screen: a square of
the picture that PORTADA shows (the spiral behind the first letters of the
title), scaled down by area averaging to each size asked.

    icono.py PORTADA_SHOT.png OUT_PREFIX SIZE...

writes OUT_PREFIX-SIZE.png for every SIZE."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from pngfile import png_rgb, write_png  # noqa: E402

# The square of the 640x480 title screen: the spiral's left half and
# "MAGIRO" in its box.
LEFT, TOP, SIDE = 45, 140, 180


def scaled(w, rgb, size):
    out = bytearray(size * size * 3)
    for y in range(size):
        y0, y1 = TOP + y * SIDE // size, TOP + (y + 1) * SIDE // size
        for x in range(size):
            x0, x1 = LEFT + x * SIDE // size, LEFT + (x + 1) * SIDE // size
            sums = [0, 0, 0]
            for yy in range(y0, y1):
                row = (yy * w + x0) * 3
                for i in range((x1 - x0) * 3):
                    sums[i % 3] += rgb[row + i]
            n = (y1 - y0) * (x1 - x0)
            out[(y * size + x) * 3:(y * size + x) * 3 + 3] = bytes((s + n // 2) // n for s in sums)
    return size, size, bytes(out)


def main():
    shot, prefix, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    w, h, rgb = png_rgb(shot)
    if w < LEFT + SIDE or h < TOP + SIDE:
        sys.exit("icono.py: %s is %dx%d, not the 640x480 title screen" % (shot, w, h))
    for size in sizes:
        write_png("%s-%d.png" % (prefix, size), scaled(w, rgb, size))


if __name__ == "__main__":
    main()
