"""The terminal display on a pseudo-terminal that answers its start-up
queries as a terminal would: as one that shows sixel images, as one of the
kitty graphics protocol, as one that shows neither, and as one that answers
nothing. What the program sends is played on a model of the terminal's
pixels (sixel images decoded by libsixel's sixel2png, kitty images rebuilt
from their chunks and patches) and compared with the headless display's
picture after the same keys.

Exit status 77 (skipped) when sixel2png (libsixel-bin) is not installed.
"""
import base64
import fcntl
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from pngfile import png_rgb  # noqa: E402

BIN = os.environ.get("MAGIRO_BIN") or os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin")
DEMOC = os.path.abspath(os.path.join(BIN, "DEMOC"))
PORTADA = os.path.abspath(os.path.join(BIN, "PORTADA"))
PROBE = os.path.abspath(os.path.join(BIN, "magiro_term_probe"))
SIXEL2PNG = shutil.which("sixel2png")
KITTY_ID = 0x4D47  # the query's image id
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]

DA_SIXEL = b"\x1b[?62;4;22c"
DA_PLAIN = b"\x1b[?62;22c"
KITTY_OK = b"\x1b_Gi=%d;OK\x1b\\" % KITTY_ID


class Terminal:
    """A pseudo-terminal running a program, answering its queries as `kind`
    says ("sixel", "kitty", "neither", "silent")."""

    def __init__(self, kind, argv, cols=80, rows=32, cell=(8, 16), env=None, tell_pixels=True,
                 before_answer=b"", after_answer=b""):
        self.kind, self.cols, self.rows, self.cell = kind, cols, rows, cell
        self.before, self.after = before_answer, after_answer
        self.master, slave = os.openpty()
        xp, yp = (cols * cell[0], rows * cell[1]) if tell_pixels else (0, 0)
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, xp, yp))
        e = {"PATH": "/usr/bin:/bin", "HOME": "/tmp", "TERM": "xterm-256color", "MAGIRO_DISPLAY": "terminal",
             "COLORTERM": "truecolor"}
        # A loaded machine may answer later than a terminal does: replies are
        # awaited long enough, but for the terminal that never answers.
        if kind != "silent":
            e["MAGIRO_TERMINAL_REPLY_MS"] = "5000"
        e.update(env or {})

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=subprocess.PIPE, env=e,
                                     preexec_fn=own_terminal, close_fds=True)
        os.close(slave)
        self.out = b""
        self.answered = False

    def pump(self, seconds):
        """Reads what the program sends for `seconds`, answering the queries once."""
        end = time.time() + seconds
        while True:
            left = end - time.time()
            if left <= 0:
                return
            r, _, _ = select.select([self.master], [], [], left)
            if not r:
                continue
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return  # the program ended and closed the terminal
            if not data:
                return
            self.out += data
            self.answer()

    def answer(self):
        if self.answered or b"\x1b[c" not in self.out:
            return
        self.answered = True
        reply = self.before
        if self.kind == "kitty" and b"\x1b_Gi=%d," % KITTY_ID in self.out:
            reply += KITTY_OK
        if b"\x1b[16t" in self.out and self.kind != "silent":
            reply += b"\x1b[6;%d;%dt" % (self.cell[1], self.cell[0])
        reply += {"sixel": DA_SIXEL, "kitty": DA_PLAIN, "neither": DA_PLAIN, "silent": b""}[self.kind]
        reply += self.after
        if reply:
            os.write(self.master, reply)

    def wait_quiet(self, quiet=0.6, timeout=30):
        """Until the program has sent nothing for `quiet` seconds."""
        end = time.time() + timeout
        while time.time() < end:
            n = len(self.out)
            self.pump(quiet)
            if len(self.out) == n:
                return
        raise AssertionError("the program never stopped sending")

    def wait_for(self, needle, timeout=30):
        end = time.time() + timeout
        while needle not in self.out:
            if time.time() > end:
                raise AssertionError("never sent %r; last bytes %r" % (needle, self.out[-300:]))
            self.pump(0.05)

    def type(self, data):
        os.write(self.master, data)

    def finish(self, timeout=30):
        end = time.time() + timeout
        while self.proc.poll() is None and time.time() < end:
            self.pump(0.05)
        self.pump(0.1)
        status = self.proc.wait(timeout=5)
        os.close(self.master)
        self.proc.stderr.close()
        return status

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


# --------------------------------------------------------------- the model

class Pixels:
    """The terminal's pixels as the images it received left them; text and
    erases blank what they cover (the picture tests need no more)."""

    def __init__(self, cols, rows, cell):
        self.cw, self.ch = cell
        self.w, self.h = cols * cell[0], rows * cell[1]
        self.px = [None] * (self.w * self.h)
        self.images = 0       # whole pictures received
        self.patches = 0      # rectangles after them
        self.kitty = {}       # kitty image id -> [w, h, rgb list, (x, y) or None]
        self.sizes = []       # (w, h) of every whole picture
        self.colours = set()  # colour definitions seen in sixel images

    def paste(self, x0, y0, w, h, rgb):
        for y in range(h):
            if not 0 <= y0 + y < self.h:
                continue
            row = (y0 + y) * self.w
            for x in range(w):
                if 0 <= x0 + x < self.w:
                    self.px[row + x0 + x] = rgb[y * w + x]

    def erase(self):
        self.px = [None] * (self.w * self.h)

    def picture(self):
        """What shows: the sixel pixels, with the kitty images placed over them."""
        px = list(self.px)
        for w, h, rgb, at in self.kitty.values():
            if at is None:
                continue
            x0, y0 = at
            for y in range(h):
                for x in range(w):
                    if 0 <= y0 + y < self.h and 0 <= x0 + x < self.w:
                        px[(y0 + y) * self.w + x0 + x] = rgb[y * w + x]
        return px


_TOKEN = re.compile(rb"\x1bP[0-9;]*q.*?\x1b\\|\x1b_G.*?\x1b\\|\x1b\[[0-9;?]*[A-Za-z]", re.S)


def decode_sixel(data, tmp):
    src, dst = os.path.join(tmp, "in.six"), os.path.join(tmp, "out.png")
    with open(src, "wb") as f:
        f.write(data)
    subprocess.run([SIXEL2PNG, "-i", src, "-o", dst], check=True)
    w, h, rgb = png_rgb(dst)
    return w, h, [rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2] for i in range(0, len(rgb), 3)]


def png_pixels(data):
    """Width, height and 0xRRGGBB pixels of a PNG of palette colours (1, 2,
    4 or 8 bits) or 8-bit RGB, read here with zlib alone."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert ctype in (2, 3) and interlace == 0, (ctype, interlace)
        elif kind == b"PLTE":
            palette = [body[i] << 16 | body[i + 1] << 8 | body[i + 2] for i in range(0, n, 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bits = depth * (3 if ctype == 2 else 1)
    stride, bpp = (w * bits + 7) // 8, max(1, bits // 8)
    prev, rows = bytearray(stride), []
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    px = []
    for line in rows:
        if ctype == 2:
            px += [line[i] << 16 | line[i + 1] << 8 | line[i + 2] for i in range(0, 3 * w, 3)]
        else:
            per = 8 // depth
            px += [palette[line[x // per] >> (8 - depth * (x % per + 1)) & ((1 << depth) - 1)] for x in range(w)]
    return w, h, px


def play(out, cols, rows, cell):
    """The terminal's pixels after `out`."""
    pix = Pixels(cols, rows, cell)
    cx = cy = 0
    pending = None  # a chunked kitty transfer: [control, payload]
    with tempfile.TemporaryDirectory() as tmp:
        for m in _TOKEN.finditer(out):
            t = m.group(0)
            if t.startswith(b"\x1bP"):
                w, h, rgb = decode_sixel(t, tmp)
                header = re.match(rb'\x1bP[0-9;]*q"1;1;(\d+);(\d+)', t)
                assert header, t[:30]
                assert (w, h) == (int(header.group(1)), int(header.group(2))), (w, h, header.groups())
                pix.colours.update(re.findall(rb"#(\d+);2;(\d+);(\d+);(\d+)", t))
                pix.paste(cx * pix.cw, cy * pix.ch, w, h, rgb)
                if cx == 0 and cy == 0 and (w, h) == (640, 480):
                    pix.images += 1
                    pix.sizes.append((w, h))
                else:
                    pix.patches += 1
            elif t.startswith(b"\x1b_G"):
                control, _, payload = t[3:-2].partition(b";")
                keys = dict(kv.split(b"=", 1) for kv in control.split(b",") if b"=" in kv)
                if pending is None:
                    if keys.get(b"a") == b"q":
                        continue  # the start-up query
                    if keys.get(b"a") == b"d":
                        pix.kitty.pop(int(keys[b"i"]), None)
                        continue
                    if keys.get(b"m") == b"0" and not payload:
                        continue  # an empty last chunk, of nothing
                    pending = [keys, payload]
                else:
                    assert set(keys) == {b"m"}, control
                    pending[1] += payload
                if keys.get(b"m") == b"1":
                    continue
                keys, data = pending
                pending = None
                raw = base64.b64decode(data)
                if keys[b"f"] == b"100":
                    w, h, rgb = png_pixels(raw)
                else:
                    assert keys[b"f"] == b"24", keys
                    w, h = int(keys[b"s"]), int(keys[b"v"])
                    assert len(raw) == w * h * 3
                    rgb = [raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 3)]
                iid = int(keys[b"i"])
                if keys[b"a"] == b"T":
                    assert keys.get(b"C") == b"1" and keys.get(b"q") == b"2", keys
                    pix.kitty[iid] = [w, h, rgb, (cx * pix.cw, cy * pix.ch)]
                    pix.images += 1
                    pix.sizes.append((w, h))
                else:
                    assert keys[b"a"] == b"f" and keys[b"r"] == b"1" and keys[b"X"] == b"1", keys
                    img = pix.kitty[iid]
                    x0, y0 = int(keys[b"x"]), int(keys[b"y"])
                    for y in range(h):
                        img[2][(y0 + y) * img[0] + x0:(y0 + y) * img[0] + x0 + w] = rgb[y * w:(y + 1) * w]
                    pix.patches += 1
            else:
                final, params = t[-1:], t[2:-1]
                if final == b"H":
                    parts = params.split(b";")
                    cy = int(parts[0] or 1) - 1
                    cx = int(parts[1] or 1) - 1 if len(parts) > 1 else 0
                elif final == b"J" and params == b"2":
                    pix.erase()
    return pix


def headless_shot(argv, keys):
    """The headless display's picture at the program's first {shot}."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "p")
        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, MAGIRO_DUMP=dump)
        env.pop("MAGIRO_GRAPHICS", None)
        subprocess.run(argv, env=env, cwd=tmp, capture_output=True, timeout=60)
        w, h, rgb = png_rgb(dump + ".1.png")
        return w, h, [rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2] for i in range(0, len(rgb), 3)]


def words(out):
    """The text the program wrote, its escapes taken as blanks, blanks squeezed."""
    return " ".join(re.sub(rb"\x1b(\[[0-9;?]*[ -/]*[@-~]|P.*?\x1b\\|_.*?\x1b\\)", b" ", out, flags=re.S)
                    .decode("utf-8", "replace").split())


def close(a, b, tolerance):
    return all(abs((a >> s & 255) - (b >> s & 255)) <= tolerance for s in (0, 8, 16))


class Pictures(unittest.TestCase):
    def start(self, kind, argv, **kw):
        t = Terminal(kind, argv, **kw)
        self.addCleanup(t.kill)
        return t

    def expect_picture(self, pix, want, tolerance):
        w, h, rgb = want
        shown = pix.picture()
        wrong = [(x, y) for y in range(h) for x in range(w)
                 if shown[y * pix.w + x] is None or not close(shown[y * pix.w + x], rgb[y * w + x], tolerance)]
        self.assertEqual(wrong[:5], [], "%d of %d pixels differ" % (len(wrong), w * h))

    def curves_on(self, kind, tolerance):
        # The Hilbert curves, drawn piece by piece, then a key ends them.
        t = self.start(kind, [DEMOC, "!", "5", "4"])
        t.wait_quiet()
        pix = play(t.out, t.cols, t.rows, t.cell)
        self.assertEqual(pix.sizes[:1], [(640, 480)])
        self.expect_picture(pix, headless_shot([DEMOC, "!", "5", "4"], "{shot}x"), tolerance)
        t.type(b"x")
        self.assertEqual(t.finish(), 0)
        return t, play(t.out, t.cols, t.rows, t.cell)

    def test_sixel_terminal_shows_the_framebuffer(self):
        t, end = self.curves_on("sixel", 2)  # sixel colours are percentages
        # The sixteen colours of the palette, as percentages.
        want = {(b"%d" % i, b"%d" % ((c >> 16) * 100 // 255 + ((c >> 16) * 100 % 255 > 127)),
                 b"%d" % (((c >> 8) & 255) * 100 // 255 + (((c >> 8) & 255) * 100 % 255 > 127)),
                 b"%d" % ((c & 255) * 100 // 255 + ((c & 255) * 100 % 255 > 127)))
                for i, c in enumerate(PALETTE)}
        self.assertEqual(end.colours, want)
        # Nothing is left: the screen is erased after the last image.
        self.assertTrue(all(p is None for p in end.picture()))
        self.assertGreater(t.out.rfind(b"\x1b[2J"), t.out.rfind(b"\x1bP0;1;0q"))

    def test_kitty_terminal_shows_the_framebuffer(self):
        t, end = self.curves_on("kitty", 0)
        self.assertEqual(end.kitty, {}, "the image is deleted at the end")
        self.assertIn(b"\x1b_Ga=d,d=I,q=2,i=", t.out)

    def test_neither_gets_block_characters_only(self):
        t = self.start("neither", [DEMOC, "!", "5", "4"])
        t.wait_quiet()
        images = [m for m in _TOKEN.finditer(t.out) if m.group(0).startswith((b"\x1bP", b"\x1b_G"))]
        query = b"\x1b_Gi=%d,s=1,v=1,a=q," % KITTY_ID
        self.assertEqual([m.group(0)[:len(query)] for m in images], [query], "only the start-up query")
        text = t.out.decode("utf-8", "replace")
        self.assertGreater(sum(text.count(c) for c in "▀▄▌▐▖▗▘▝▚▞▙▛▜▟"), 100)
        t.type(b"x")
        self.assertEqual(t.finish(), 0)

    def test_a_forced_protocol_asks_nothing_and_sends_one_picture(self):
        # The cell size is in the tty's window size: nothing to ask. The
        # probe's picture, four colour bands, is one frame; the key that
        # ends it sends no picture again, and the text screen comes back.
        t = self.start("kitty", [PROBE], env={"MAGIRO_TERMINAL_GRAPHICS": "kitty"})
        t.wait_for(b"termina):")
        t.type(b"g")
        t.wait_quiet()
        self.assertNotIn(b"\x1b[c", t.out)
        pix = play(t.out, t.cols, t.rows, t.cell)
        self.assertEqual((pix.images, pix.patches), (1, 0))
        self.assertEqual(pix.sizes, [(640, 480)])
        shown = pix.picture()
        self.assertEqual([shown[10 * pix.w + x] for x in (0, 159, 160, 479, 480, 639)],
                         [PALETTE[1], PALETTE[1], PALETTE[2], PALETTE[3], PALETTE[4], PALETTE[4]])
        t.type(b"x")
        t.wait_for(b"Texto de nuevo")
        t.type(b"q")
        self.assertEqual(t.finish(), 0)
        self.assertEqual(play(t.out, t.cols, t.rows, t.cell).kitty, {})

    def test_title_screen_sends_pictures_of_its_size_and_palette(self):
        # Real clock, random spirals: whole pictures of 640x480, then a key.
        t = self.start("sixel", [PORTADA, "!"])
        t.pump(2.5)
        shown = play(t.out, t.cols, t.rows, t.cell)
        t.type(b"e")
        self.assertEqual(t.finish(), 0)
        # The black screen whole, then the spiral as the rectangle it covers.
        self.assertEqual(shown.sizes[:1], [(640, 480)])
        self.assertGreaterEqual(shown.images + shown.patches, 2)
        self.assertEqual(len(shown.colours), 16)
        lit = [p for p in shown.picture()[:640 * 480] if p not in (None, 0)]
        self.assertGreater(len(lit), 1000, "a spiral is shown")
        self.assertTrue(all(any(close(p, c, 2) for c in PALETTE) for p in set(lit)))
        # Back in text mode at the end: nothing of the picture is left.
        self.assertTrue(all(p is None for p in play(t.out, t.cols, t.rows, t.cell).picture()))

    def test_keys_typed_during_the_queries_reach_the_program(self):
        # Keys before and after the replies, in the same reads.
        t = self.start("sixel", [PROBE], before_answer=b"ab", after_answer=b"c\x1b[A")
        t.wait_for(b"termina):")
        t.type(b"q")
        self.assertEqual(t.finish(), 0)
        self.assertIn("termina): 97 98 99 0+72 Fin.", words(t.out))

    def test_a_silent_terminal_gets_blocks_and_its_keys(self):
        t = self.start("silent", [PROBE], tell_pixels=False, before_answer=b"z")
        t.wait_for(b"termina):")
        t.type(b"z")
        t.wait_quiet()
        self.assertIn("termina): 122 122", words(t.out))
        t.type(b"g")
        t.wait_quiet()
        self.assertNotIn(b"\x1bP0;1;0q", t.out)
        self.assertIn(b"48;2;0;0;170", t.out)  # the blue band, as cells
        t.type(b"xq")
        self.assertEqual(t.finish(), 0)

    def test_inside_tmux_no_query_and_blocks(self):
        t = self.start("sixel", [PROBE], env={"TMUX": "/tmp/tmux-0/default,1,0"})
        t.wait_for(b"termina):")
        t.type(b"g")
        t.wait_quiet()
        self.assertNotIn(b"\x1b[c", t.out)
        self.assertNotIn(b"\x1bP0;1;0q", t.out)
        t.type(b"xq")
        self.assertEqual(t.finish(), 0)

    def test_a_signal_leaves_no_picture(self):
        for kind in ("kitty", "sixel"):
            with self.subTest(kind):
                t = self.start(kind, [PROBE])
                t.wait_for(b"termina):")
                t.type(b"g")
                t.wait_quiet()
                t.proc.send_signal(signal.SIGTERM)
                self.assertEqual(t.finish(), -signal.SIGTERM)
                tail = t.out[max(t.out.rfind(b"\x1bP0;1;0q"), t.out.rfind(b"\x1b_Ga=T")):]
                self.assertIn(b"\x1b[H\x1b[2J", tail)
                if kind == "kitty":
                    self.assertIn(b"\x1b_Ga=d,d=I,q=2,i=", tail)
                self.assertTrue(all(p is None for p in play(t.out, t.cols, t.rows, t.cell).picture()))


if __name__ == "__main__":
    if not SIXEL2PNG:
        print("sixel2png (libsixel-bin) is not installed: skipped")
        sys.exit(77)
    unittest.main()
