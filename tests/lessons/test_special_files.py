"""Names that are no file DOS would open: a FIFO (whose open would wait for
ever for its other end) or a socket, typed as a file name to a lesson
program, is refused with the program's own open message, as a folder is;
character devices open as files do."""
import os
import shutil
import socket
import tempfile
import unittest

import harness

NO_INPUT = "ERROR: No es posible abrir el fichero de entrada {}."
NO_OUTPUT = "ERROR: No es posible abrir el fichero de salida {}."
NO_FILE = "ERROR: No es posible abrir el fichero {}."
ZUP = "Error al intentar abrir el fichero '{}'."

# (program, lesson, number, keys with {} for the name, message with {} for it)
CASES = [("DEMOC", 9, n, keys, message)
         for n in (1, 2, 3, 4, 6, 7)
         for keys, message in (("{}{{Enter}}o.txt{{Enter}}", NO_INPUT), ("{IN}{{Enter}}{}{{Enter}}", NO_OUTPUT))]
CASES += [
    ("DEMOC", 9, 5, "{}{{Enter}}{IN}{{Enter}}", NO_FILE),
    ("DEMOC", 9, 5, "{IN}{{Enter}}{}{{Enter}}", NO_FILE),
    ("DEMOC", 10, 3, "c{}{{Enter}}o.zup{{Enter}}", ZUP),
    ("DEMOC", 10, 3, "c{IN}{{Enter}}{}{{Enter}}", ZUP),
    ("DEMOC", 10, 3, "d{}{{Enter}}o.txt{{Enter}}", ZUP),
    ("DEMOC", 10, 6, "{}{{Enter}}", "No se puede abrir el fichero {}."),
    ("DEMOCPP", 8, 2, "{}{{Enter}}o.txt{{Enter}}", "No se puede abrir el fichero fuente {} para lectura."),
    ("DEMOCPP", 8, 2, "{IN}{{Enter}}{}{{Enter}}", "No se puede abrir el fichero destino {} para escritura."),
    ("DEMOCPP", 8, 4, "{}{{Enter}}", "Error al intentar abrir el fichero {}"),
]


class SpecialFiles(unittest.TestCase):
    def setUp(self):
        # A short folder name, so that no message wraps on the screen.
        self.dir = tempfile.mkdtemp(prefix="e", dir="/tmp")
        self.addCleanup(shutil.rmtree, self.dir)
        self.input = os.path.join(self.dir, "in.txt")
        with open(self.input, "wb") as f:
            f.write(b"hola\r\n")

    def refused(self, name):
        for program, lesson, number, keys, message in CASES:
            with self.subTest(program=program, lesson=lesson, number=number, keys=keys):
                r = harness.run(program, "!", str(lesson), str(number),
                                keys=keys.replace("{IN}", self.input).format(name), timeout=15, attrs=False)
                self.assertIn(message.format(name), r.text)
                self.assertIn(r.status, (0, 1, 255, harness.SCRIPT_ENDED))

    def test_a_fifo_is_refused(self):
        fifo = os.path.join(self.dir, "f")
        os.mkfifo(fifo)
        self.refused(fifo)

    def test_a_socket_is_refused(self):
        path = os.path.join(self.dir, "s")
        listener = socket.socket(socket.AF_UNIX)
        self.addCleanup(listener.close)
        listener.bind(path)
        self.refused(path)

    def test_character_devices_open_as_files(self):
        # Written to (the null device, the full one) or read from: opened,
        # not refused.
        for device in ("/dev/null", "/dev/full"):
            with self.subTest(device=device):
                r = harness.run("DEMOC", "!", "9", "1", keys=f"{self.input}{{Enter}}{device}{{Enter}}",
                                attrs=False)
                self.assertNotIn("No es posible abrir", r.text)
        r = harness.run("DEMOC", "!", "10", "6", keys="/dev/null{Enter}", attrs=False)
        self.assertNotIn("No se puede abrir", r.text)


if __name__ == "__main__":
    unittest.main()
