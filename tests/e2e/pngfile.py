"""Reading and writing the 8-bit RGB PNG files that the headless display
writes (and the RGBA ones of a browser's canvas), with the standard library
only."""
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


def _unfilter(f, line, prev, bpp=3):
    """One row of the PNG filters: none, sub and up (the common ones) on whole
    rows at once as big integers, Paeth by runs, average byte by byte; bpp
    bytes a pixel."""
    n = len(line)
    if f == 0:
        return bytes(line)
    if f == 2:
        s = _add_bytes(int.from_bytes(line, "big"), int.from_bytes(prev, "big"), n)
        return s.to_bytes(n, "big")
    if f == 1:
        # Each byte adds the one three before it: a prefix sum in strides of
        # one pixel, in doubling steps.
        s, k = int.from_bytes(line, "big"), bpp
        while k < n:
            s = _add_bytes(s, s >> (8 * k), n)
            k *= 2
        return s.to_bytes(n, "big")
    if f == 4:
        return _paeth(line, prev, n, bpp)
    row = bytearray(line)
    for x in range(n):
        a = row[x - bpp] if x >= bpp else 0
        row[x] = (row[x] + (a + prev[x]) // 2) & 255
    return bytes(row)


_NOT_ZERO = re.compile(rb"[^\x00]")


def _paeth(line, prev, n, bpp):
    """Where the filtered byte is 0 and the row above does not change
    (b == c), the predictor is the left neighbour: such runs copy the pixel
    before them. Only the other bytes go through the predictor one by one."""
    changes = int.from_bytes(prev, "big") ^ (int.from_bytes(prev, "big") >> (8 * bpp))
    events = (changes | int.from_bytes(line, "big")).to_bytes(n, "big")
    row = bytearray(n)

    def through(x):
        a = row[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
        row[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255

    for x in range(min(bpp, n)):
        through(x)
    done = min(bpp, n)
    for m in _NOT_ZERO.finditer(events, done):
        x = m.start()
        if x > done:
            k = x - done
            row[done:x] = (bytes(row[done - bpp:done]) * (k // bpp + 1))[:k]
        through(x)
        done = x + 1
    if done < n:
        k = n - done
        row[done:n] = (bytes(row[done - bpp:done]) * (k // bpp + 1))[:k]
    return bytes(row)


def png_rgb(path):
    """Width, height and RGB bytes of an 8-bit RGB PNG (what the headless writes)."""
    with open(path, "rb") as f:
        return png_rgb_data(f.read(), path)


def png_rgb_data(data, what="PNG"):
    """png_rgb of the bytes of a PNG: 8-bit RGB, or RGBA whose every pixel is
    opaque (a canvas's picture), given as RGB."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", what
    pos, idat, w, bpp = 8, b"", 0, 3
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, "unexpected PNG kind"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    out = bytearray(stride * h)
    prev = bytes(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        out[y * stride:(y + 1) * stride] = prev = _unfilter(f, line, prev, bpp)
    if bpp == 4:
        assert out[3::4] == b"\xff" * (w * h), what + ": not opaque"
        del out[3::4]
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
