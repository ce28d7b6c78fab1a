"""Runs the system's programs headless and returns the screen they leave.

Every run uses the headless display with a key script (docs/headless.md),
a fixed virtual clock and a temporary dump file.
"""
import os
import shutil
import subprocess
import tempfile
from dataclasses import dataclass, field

BIN = os.environ.get("MAGIRO_BIN") or os.path.join(
    os.path.dirname(__file__), "..", "..", "build", "bin")

SCRIPT_ENDED = 124  # status of a run whose key script ran out


@dataclass
class Result:
    status: int
    screen: list          # 25 lines of text, trailing blanks removed
    stdout: bytes
    stderr: bytes
    attrs: list = field(default_factory=list)   # 25 lines of 160 hex digits
    cursor: str = ""
    marks: list = field(default_factory=list)   # screens dumped at {dump} marks
    files: list = field(default_factory=list)   # what the run left in its folder

    @property
    def text(self):
        return "\n".join(self.screen)

    def row(self, n):
        """Screen row n, counted from 1."""
        return self.screen[n - 1]

    def attr(self, col, row):
        """Attribute byte of the cell at (col, row), counted from 1."""
        line = self.attrs[row - 1]
        return int(line[(col - 1) * 2:(col - 1) * 2 + 2], 16)


def _split_dump(data):
    lines = data.split("\n")
    screen = lines[:25]
    attrs = lines[25:50]
    cursor = lines[50] if len(lines) > 50 else ""
    return screen, attrs, cursor


def run(program, *args, keys="", env=None, timeout=30, attrs=True, files=None):
    """Runs a program in a folder of its own, which starts with a copy of
    the folder `files` when one is given."""
    with tempfile.TemporaryDirectory() as tmp:
        if files:
            shutil.copytree(files, tmp, dirs_exist_ok=True)
        dump = os.path.join(tmp, "screen")
        e = dict(os.environ)
        e.update({
            "MAGIRO_DISPLAY": "headless",
            "MAGIRO_KEYS": keys,
            "MAGIRO_DUMP": dump,
            "MAGIRO_DUMP_ATTRS": "1" if attrs else "0",
        })
        e.update(env or {})
        p = subprocess.run([os.path.join(BIN, program), *args], env=e, cwd=tmp,
                           capture_output=True, timeout=timeout)
        screen, attr_lines, cursor = [], [], ""
        if os.path.exists(dump):
            with open(dump, encoding="utf-8") as f:
                screen, attr_lines, cursor = _split_dump(f.read())
        marks = []
        n = 1
        while os.path.exists(f"{dump}.{n}.txt") or os.path.exists(f"{dump}.{n}.png"):
            if os.path.exists(f"{dump}.{n}.txt"):
                with open(f"{dump}.{n}.txt", encoding="utf-8") as f:
                    marks.append(_split_dump(f.read())[0])
            n += 1
        files = sorted(f for f in os.listdir(tmp) if not f.startswith("screen"))
        return Result(p.returncode, screen, p.stdout, p.stderr, attr_lines, cursor, marks, files)
