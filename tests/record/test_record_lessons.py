"""The course's recordings: scripts/record-lessons.sh records every lesson
program from its key script in scripts/recordings/; each program ends as its
script expects and leaves a recording, and the same scripts give the same
bytes.
"""
import json
import os
import re
import subprocess
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "record-lessons.sh")
KEYS = os.path.join(ROOT, "scripts", "recordings")
BIN = os.environ.get("MAGIRO_BIN") or os.path.join(ROOT, "build", "bin")
BUILD = os.path.dirname(os.path.abspath(BIN))

# Programs per lesson, from lesson 1. DEMOCPP's lesson 8 counts the word
# counter, which its runner starts as `DEMOCPP ! 8 4`.
PROGRAMS = {"DEMOC": [2, 2, 10, 6, 7, 10, 3, 3, 7, 6, 3, 3], "DEMOCPP": [1, 1, 2, 4, 7, 1, 1, 4]}
LINE = re.compile(r"^(\S+): status (\d+), (.*)$", re.M)


def record(folder, *names):
    """Runs the script; its verdict and, by name, each program's status and files."""
    r = subprocess.run(["bash", SCRIPT, BUILD, folder, *names], capture_output=True, text=True, timeout=240)
    runs = {name: (int(status), files.split()) for name, status, files in LINE.findall(r.stdout)}
    return r, runs


def read_all(folder):
    out = {}
    for f in sorted(os.listdir(folder)):
        with open(os.path.join(folder, f), "rb") as data:
            out[f] = data.read()
    return out


class LessonRecordings(unittest.TestCase):
    def test_every_lesson_program_and_the_title_have_a_script(self):
        expected = {"PORTADA"}
        for program, counts in PROGRAMS.items():
            for lesson, count in enumerate(counts, 1):
                expected |= {f"{program}-{lesson}-{n}" for n in range(1, count + 1)}
        scripts = {f[:-5] for f in os.listdir(KEYS) if f.endswith(".keys")}
        self.assertEqual(scripts, expected)

    def test_every_program_runs_to_its_end_and_leaves_its_recordings(self):
        names = sorted(f[:-5] for f in os.listdir(KEYS) if f.endswith(".keys"))
        with tempfile.TemporaryDirectory() as tmp:
            r, runs = record(tmp)
            # The script compares each status with what the program's script
            # makes it end with, and fails on a difference.
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(sorted(runs), names)
            left = set(os.listdir(tmp))
            for name in names:
                status, files = runs[name]
                with self.subTest(name=name):
                    self.assertNotEqual(status, 124, "the script ran out while the program waited")
                    self.assertTrue(files)
                    self.assertLessEqual(set(files), left)
                    for f in files:
                        with open(os.path.join(tmp, f), "rb") as data:
                            head = data.read(200)
                        if f.endswith(".gif"):
                            self.assertTrue(head.startswith(b"GIF89a"), f)
                        else:
                            header = json.loads(head.split(b"\n")[0])
                            self.assertEqual((header["version"], header["width"], header["height"]), (2, 80, 25))
            # Nothing but the recordings of the named programs.
            self.assertEqual(left, {f for _, files in runs.values() for f in files})

    def test_the_same_scripts_give_the_same_bytes(self):
        # A dialogue, the maze that runs on the clock, a file program in its
        # scratch folder, curves in graphics mode, the title's spirals.
        names = ["DEMOC-5-1", "DEMOC-12-2", "DEMOC-9-2", "DEMOC-5-5", "PORTADA"]
        runs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as tmp:
                r, _ = record(tmp, *names)
                self.assertEqual(r.returncode, 0, r.stderr)
                runs.append(read_all(tmp))
        self.assertEqual(runs[0], runs[1])
        self.assertTrue(all(any(f.startswith(n + ".") for f in runs[0]) for n in names))

    def test_a_name_without_a_script_fails_the_run(self):
        with tempfile.TemporaryDirectory() as tmp:
            r, runs = record(tmp, "DEMOC-1-1", "DEMOC-13-1")
            self.assertNotEqual(r.returncode, 0)
            self.assertIn("DEMOC-13-1", r.stderr)
            self.assertEqual(list(runs), ["DEMOC-1-1"])


if __name__ == "__main__":
    unittest.main()
