"""PORTADA end to end, headless: the launch rule, the title over a spiral in
the picture left on the screen, the end on a key, and every graphics error
path through the settings that break the emulated hardware."""
import os
import subprocess
import sys
import tempfile
import unittest

from harness import BIN, SCRIPT_ENDED, run
from pngfile import png_rows as read_png


def portada(*args, keys="", env=None, marks=None):
    """Runs PORTADA; returns the status, the last screen's text and its picture."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "screen")
        e = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, MAGIRO_DUMP=dump,
                 MAGIRO_DUMP_ATTRS="1", MAGIRO_PNG="1", MAGIRO_IDLE_LIMIT="9000")
        e.pop("MAGIRO_GRAPHICS", None)
        e.update(env or {})
        p = subprocess.run([os.path.join(BIN, "PORTADA"), *args], env=e, cwd=tmp,
                           capture_output=True, timeout=60)
        text = ""
        if os.path.exists(dump):
            with open(dump, encoding="utf-8") as f:
                text = f.read()
        png = read_png(dump + ".png") if os.path.exists(dump + ".png") else None
        if marks is not None:
            marks.extend(read_png(dump + ".%d.png" % n) for n in range(1, 10) if os.path.exists(dump + ".%d.png" % n))
        return p.returncode, text, png, p.stderr


def run_of(row, x):
    """The run of pixels equal to row[x] around x: (first, last)."""
    a = b = x
    while a > 0 and row[a - 1] == row[x]:
        a -= 1
    while b < len(row) - 1 and row[b + 1] == row[x]:
        b += 1
    return a, b


class Launch(unittest.TestCase):
    def test_without_the_mark_it_refuses(self):
        for args in ([], ["x"], ["!", "otro"]):
            status, text, png, err = portada(*args)
            self.assertEqual(status, 0, args)
            self.assertIn("Este programa es ejecutado por el programa MAGIRO.EXE", err.decode(), args)
            self.assertIsNone(png, args)  # nothing was shown


class Title(unittest.TestCase):
    def check_title_picture(self, png):
        width, height, rows = png
        self.assertEqual((width, height), (640, 480))
        xc, yc = 320, 240
        # Between the title and the credit the box is bare: one colour, centred.
        box = rows[yc][xc]
        # The run of its colour; a line of the spiral, drawn in the same
        # colour, may touch the box's edge, so a few pixels are left out.
        first, last = run_of(rows[yc], xc)
        first, last = first + 3, last - 3
        self.assertGreater(last - first, 400)
        self.assertLessEqual(abs((first + last) - 2 * xc), 2)
        # The title above and the credit below are drawn in another colour.
        title = {rows[y][x] for y in range(yc - 30, yc - 5) for x in range(first, last)}
        credit = {rows[y][x] for y in range(yc + 5, yc + 16) for x in range(first, last)}
        self.assertEqual(len(title), 2)
        self.assertEqual(title, credit)
        ink = (title - {box}).pop()
        def ink_rows(y0, y1):
            return [y for y in range(y0, y1) if any(rows[y][x] == ink for x in range(first, last))]
        title_rows, credit_rows = ink_rows(yc - 45, yc - 4), ink_rows(yc + 5, yc + 40)
        self.assertEqual(title_rows[-1], yc - 5)  # bottom-aligned on yc - 5 (no descenders)
        self.assertEqual(credit_rows[0], yc + 5)  # top-aligned on yc + 5, capitals at the top
        # The credit is the smaller text.
        self.assertGreater(len(title_rows), 1.6 * (credit_rows[-1] - credit_rows[0] + 1))
        # The invitation on the bottom line, in the same colours.
        bottom = {rows[y][x] for y in range(472, 480) for x in range(100, 540)}
        self.assertEqual(bottom, {box, ink})
        return box

    def test_without_a_key_the_spirals_go_on_with_the_title(self):
        status, text, png, _ = portada("!")
        self.assertEqual(status, SCRIPT_ENDED)  # still drawing when the script ran out
        self.assertIn("mode graphics", text)
        self.check_title_picture(png)

    def test_the_spirals_depend_on_the_clock(self):
        # The seed is the clock's low 16 bits, as an int holds them.
        pictures = [portada("!", env={"MAGIRO_CLOCK_START": str(t)})[2][2]
                    for t in (1000000000, 1000000007, 1000000000 + 65536)]
        self.assertNotEqual(pictures[0], pictures[1])
        self.assertEqual(pictures[0], pictures[2])

    def test_a_new_spiral_comes_about_every_four_seconds(self):
        shown = [portada("!", env={"MAGIRO_IDLE_LIMIT": str(ms)})[2][2] for ms in (1000, 3000, 5500)]
        self.assertEqual(shown[0], shown[1])  # the first spiral, waiting
        self.assertNotEqual(shown[1], shown[2])  # the next one

    def test_a_key_ends_it_on_a_blank_text_screen(self):
        status, text, png, _ = portada("!", keys="{wait 6000}x")
        self.assertEqual(status, 0)
        lines = text.split("\n")
        self.assertEqual("".join(lines[:25]).strip(), "")
        self.assertIn("cursor 1 1", text)
        self.assertIn("mode text", text)

    def test_a_key_during_the_first_spiral_ends_it_at_once(self):
        status, text, _, _ = portada("!", keys="{wait 1}x")
        self.assertEqual(status, 0)
        self.assertIn("mode text", text)

    def test_a_key_stops_the_spiral_and_its_texts_are_still_drawn(self):
        # The picture as graphics closes: the spiral cut short, with its texts.
        shots = []
        status, _, _, _ = portada("!", keys="{wait 100}x{shot}", marks=shots)
        self.assertEqual(status, 0)
        self.assertEqual(len(shots), 1)
        self.check_title_picture(shots[0])


class GraphicsErrors(unittest.TestCase):
    def test_every_error_path_reports_and_ends_with_status_1(self):
        cases = [("none", "No se detecta hardware gráfico"),
                 ("vga,bad-drivers", "Controlador gráfico no válido"),
                 ("vga,bad-fonts", "Fichero de fuente no válido")]
        for setting, message in cases:
            status, text, png, _ = portada("!", keys="x", env={"MAGIRO_GRAPHICS": setting})
            self.assertEqual(status, 1, setting)
            self.assertIn("Error gráfico: " + message, text, setting)
            self.assertIn("Presiona una tecla para salir de este programa.", text, setting)

    def test_the_error_waits_for_its_key(self):
        status, _, _, _ = portada("!", env={"MAGIRO_GRAPHICS": "none"})
        self.assertEqual(status, SCRIPT_ENDED)


class OtherAdapters(unittest.TestCase):
    def test_the_title_fits_every_adapter(self):
        for setting, size in (("ega", (640, 350)), ("cga:1", (320, 200)), ("herc", (720, 348))):
            status, text, png, _ = portada("!", env={"MAGIRO_GRAPHICS": setting})
            self.assertEqual(status, SCRIPT_ENDED, setting)
            self.assertEqual(png[:2], size, setting)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
