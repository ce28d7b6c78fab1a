"""The code page 437 copies of the web edition (cmake/cp437_literals.py)
hold the very bytes that GCC's -fexec-charset=CP437 gives: every source
the native build compiles with it is compiled again, natively, from its
copy without it, and the two objects must be the same (code and data,
debug sections aside).

Argument: the native build folder (its compile_commands.json).
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(ROOT, "build")


def contents(cmd, cwd, obj):
    subprocess.run(cmd, cwd=cwd, check=True)
    subprocess.run(["objcopy", "--strip-debug", obj], check=True)
    out = subprocess.run(["objdump", "-s", "-d", obj], capture_output=True, text=True, check=True).stdout
    return out.split("\n", 2)[2]  # past the line that names the file


def both(entry, work):
    words = entry["command"].split()
    src = entry["file"]
    base = os.path.join(work, os.path.basename(src))
    # Of the same name as the source: the static initialisers are named after it.
    copy = os.path.join(work, "copies", os.path.basename(src))
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    subprocess.run([sys.executable, os.path.join(ROOT, "cmake", "cp437_literals.py"), src, copy], check=True)
    o = words.index("-o")
    native = words[:o + 1] + [base + ".a.o"] + words[o + 2:]
    web = [w for w in words if w != "-fexec-charset=CP437"]
    web[o] = "-o"
    web = web[:1] + ["-I" + os.path.dirname(src)] + web[1:]
    o = web.index("-o")
    web[o + 1] = base + ".b.o"
    web[-1] = copy
    return src, contents(native, entry["directory"], base + ".a.o"), contents(web, entry["directory"], base + ".b.o")


class Copies(unittest.TestCase):
    def test_the_copies_compile_to_the_same_objects(self):
        with open(os.path.join(BUILD, "compile_commands.json")) as f:
            entries = [e for e in json.load(f) if "-fexec-charset=CP437" in e["command"]
                       and e["command"].split()[-1] == e["file"]]
        self.assertGreater(len(entries), 30)
        with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(4) as pool:
            for src, a, b in pool.map(lambda e: both(e, work), entries):
                with self.subTest(source=os.path.relpath(src, ROOT)):
                    self.assertTrue(a == b, "the copy compiles to another object")


if __name__ == "__main__":
    unittest.main()
