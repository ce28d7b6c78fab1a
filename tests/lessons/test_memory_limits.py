"""Every program under a memory limit: driven by its key script in
scripts/recordings/, it ends with its own "not enough memory" message or its
normal end, never by a signal; only what a program takes for itself counts.

    test_memory_limits.py           the platform's own memory, under limits
    test_memory_limits.py LIMIT     every program under one limit, in bytes
"""
import os
import re
import sys
import unittest

import harness

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
KEYS = os.path.join(ROOT, "scripts", "recordings")
LIMIT = None  # from the command line

# The programs whose script ends them with another status than 0 (see
# scripts/record-lessons.sh).
NORMAL_END = {"DEMOC-11-1": 1, "DEMOCPP-5-2": 1, "DEMOCPP-6-1": 1}
# The programs' own texts: "ERROR: Memoria insuficiente.", "No hay
# suficiente memoria.", "conjunto: memoria insuficiente"...
OWN_MESSAGE = re.compile(r"memoria insuficiente|suficiente memoria", re.I)
SANITIZER = re.compile(rb"Sanitizer|runtime error:")


def run_script(name, limit):
    """Runs a recording's program from its key script, beside a copy of the
    files that the file programs read."""
    program, *numbers = name.split("-")
    with open(os.path.join(KEYS, name + ".keys"), encoding="utf-8") as f:
        keys = f.read().replace("\n", "{Enter}")
    return harness.run(program, "!", *numbers, keys=keys, env={"MAGIRO_MEMORY": str(limit)}, attrs=False,
                       files=os.path.join(KEYS, "files"))


class EveryProgramUnderTheLimit(unittest.TestCase):
    def test_each_ends_with_its_own_message_or_its_normal_end(self):
        names = sorted(f[:-5] for f in os.listdir(KEYS) if f.endswith(".keys"))
        self.assertGreater(len(names), 80)
        for name in names:
            with self.subTest(name=name, limit=LIMIT):
                r = run_script(name, LIMIT)
                self.assertGreaterEqual(r.status, 0, f"ended by signal {-r.status}")
                self.assertIsNone(SANITIZER.search(r.stderr), r.stderr[-2000:])
                if r.status != NORMAL_END.get(name, 0):
                    # Ended early by its own report, or waiting after it.
                    self.assertIn(r.status, (1, harness.SCRIPT_ENDED), r.text)
                    self.assertRegex(r.text, OWN_MESSAGE)


class ThePlatformsOwnMemory(unittest.TestCase):
    def test_what_no_program_takes_for_itself_never_fails(self):
        # A lesson's host containers, the line echo, a screen operation's
        # work buffer: far past these limits, and the run goes on to wait
        # for its next key.
        cases = [
            ("the memory display's data image", 32768, ("4", "6"), "{Enter}", "VISUALIZAR MEMORIA."),
            ("the memory display's data image", 65535, ("4", "6"), "{Enter}", "VISUALIZAR MEMORIA."),
            ("a long line's echo", 64, ("7", "2"), "12345678901234567890{Enter}", "12345678901234567890"),
            ("a long line's echo", 64, ("7", "3"), "12345678901234567890{Enter}", "12345678901234567890"),
            ("movetext's work buffer", 64, ("10", "4"), "{Enter}{Enter}{Tab}k3OqANLGB", ""),
        ]
        for what, limit, numbers, keys, shown in cases:
            with self.subTest(what=what, limit=limit, program=numbers):
                r = harness.run("DEMOC", "!", *numbers, keys=keys, env={"MAGIRO_MEMORY": str(limit)}, attrs=False)
                self.assertEqual(r.status, harness.SCRIPT_ENDED, r.stderr)
                self.assertIn(shown, r.text)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        LIMIT = int(sys.argv.pop(1))
        unittest.main(defaultTest="EveryProgramUnderTheLimit")
    else:
        unittest.main(defaultTest="ThePlatformsOwnMemory")
