#!/usr/bin/env python3
"""End-to-end table of ORDALO cases: exact bytes of the command
file and of the messages.

    e2e_ordalo.py path/to/ORDALO
"""
import os
import subprocess
import sys
import tempfile
import unittest

ORDALO = None

USAGE = ("\n"
         "SINTAXIS: ordalo nombre_fichero [nombre_compilador [argumentos]]\n"
         "\n"
         "Se puede encontrar una descripción detallada de este programa en la opción 1\n"
         "(\"Información sobre el magiro\") del menú principal del programa MAGIRO.EXE o\n"
         "bien en los manuales de dicho magiro.\n").encode()

# name, fixture files, arguments, status, stderr, files afterwards (None: absent)
CASES = [
    ("no_argument_usage", {}, [], 0, USAGE, {"C.BAT": None}),
    ("file_only_is_empty", {}, ["C.BAT"], 0, b"", {"C.BAT": b""}),
    ("file_only_empties_existing", {"C.BAT": b"BCC -ml "}, ["C.BAT"], 0, b"", {"C.BAT": b""}),
    ("spec_example_15_bytes", {}, ["C.BAT", "BCC", "-ml", "PROG.C"], 0, b"", {"C.BAT": b"BCC -ml PROG.C "}),
    ("compiler_without_arguments", {}, ["c.bat", "tcc"], 0, b"", {"c.bat": b"tcc "}),
    ("replaces_longer_file", {"c.bat": b"x" * 100}, ["c.bat", "bcc"], 0, b"", {"c.bat": b"bcc "}),
    ("embedded_blanks_one_piece", {}, ["c.bat", "bcc", "-I c:\\tc include", ""], 0, b"",
     {"c.bat": b"bcc -I c:\\tc include  "}),
    ("bytes_as_delivered", {}, ["c.bat", "gcc", "-DMSG=\"año\"", "'*'", "$HOME"], 0, b"",
     {"c.bat": "gcc -DMSG=\"año\" '*' $HOME ".encode()}),
    ("missing_directory", {}, ["no/c.bat", "bcc"], 1,
     b"No es posible abrir el fichero no/c.batpara escritura.", {"no": None}),
    ("path_is_directory", {"d/x": b""}, ["d", "bcc"], 1,
     b"No es posible abrir el fichero dpara escritura.", {}),
]


class Ordalo(unittest.TestCase):
    pass


def make_test(files, args, status, err, after):
    def test(self):
        with tempfile.TemporaryDirectory(prefix="ordalo_") as d:
            for name, data in files.items():
                path = os.path.join(d, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
            p = subprocess.run([ORDALO] + args, cwd=d, capture_output=True, timeout=60)
            self.assertEqual(p.stdout, b"", "stdout")
            self.assertEqual(p.stderr, err, "stderr")
            self.assertEqual(p.returncode, status, "status")
            for name, data in after.items():
                path = os.path.join(d, name)
                if data is None:
                    self.assertFalse(os.path.exists(path), name + " should not exist")
                else:
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), data, name)
    return test


for name, *rest in CASES:
    setattr(Ordalo, "test_" + name, make_test(*rest))


if __name__ == "__main__":
    ORDALO = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
