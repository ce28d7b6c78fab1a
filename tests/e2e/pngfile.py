"""Reading and writing the 8-bit RGB PNG files that the headless display
writes, with the standard library only."""
import functools
import re
import struct
import zlib


@functools.lru_cache(maxsize=None)
def _masks(n):
    return int.from_bytes(b"\x7f" * n, "big"), int.from_bytes(b"\x80" * n, "big")


def _add_bytes(a, b, n):
    """Byte-wise sum modulo 256 of two n-byte big integers (no carries between bytes)."""
    low, high = _masks(n)
    return ((a & low) + (b & low)) ^ ((a ^ b) & high)


def _unfilter(f, line, prev):
    """One row of the PNG filters: none, sub and up (the common ones) on whole
    rows at once as big integers, Paeth by runs, average byte by byte."""
    n = len(line)
    if f == 0:
        return bytes(line)
    if f == 2:
        s = _add_bytes(int.from_bytes(line, "big"), int.from_bytes(prev, "big"), n)
        return s.to_bytes(n, "big")
    if f == 1:
        # Each byte adds the one three before it: a prefix sum in strides of
        # one pixel, in doubling steps.
        s, k = int.from_bytes(line, "big"), 3
        while k < n:
            s = _add_bytes(s, s >> (8 * k), n)
            k *= 2
        return s.to_bytes(n, "big")
    if f == 4:
        return _paeth(line, prev, n)
    row = bytearray(line)
    for x in range(n):
        a = row[x - 3] if x >= 3 else 0
        row[x] = (row[x] + (a + prev[x]) // 2) & 255
    return bytes(row)


_NOT_ZERO = re.compile(rb"[^\x00]")


def _paeth(line, prev, n):
    """Where the filtered byte is 0 and the row above does not change
    (b == c), the predictor is the left neighbour: such runs copy the pixel
    before them. Only the other bytes go through the predictor one by one."""
    changes = int.from_bytes(prev, "big") ^ (int.from_bytes(prev, "big") >> 24)
    events = (changes | int.from_bytes(line, "big")).to_bytes(n, "big")
    row = bytearray(n)

    def through(x):
        a = row[x - 3] if x >= 3 else 0
        b = prev[x]
        c = prev[x - 3] if x >= 3 else 0
        pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
        row[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255

    for x in range(min(3, n)):
        through(x)
    done = min(3, n)
    for m in _NOT_ZERO.finditer(events, done):
        x = m.start()
        if x > done:
            k = x - done
            row[done:x] = (bytes(row[done - 3:done]) * (k // 3 + 1))[:k]
        through(x)
        done = x + 1
    if done < n:
        k = n - done
        row[done:n] = (bytes(row[done - 3:done]) * (k // 3 + 1))[:k]
    return bytes(row)


def png_rgb(path):
    """Width, height and RGB bytes of an 8-bit RGB PNG (what the headless writes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype == 2 and interlace == 0, "unexpected PNG kind"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * 3
    out = bytearray(stride * h)
    prev = bytes(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        out[y * stride:(y + 1) * stride] = prev = _unfilter(f, line, prev)
    return w, h, bytes(out)


def write_png(path, image):
    w, h, rgb = image
    raw = b"".join(b"\0" + rgb[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def png_rows(path):
    """Width, height and rows of (r, g, b) tuples."""
    w, h, rgb = png_rgb(path)
    return w, h, [[tuple(rgb[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]
