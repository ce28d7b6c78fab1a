"""Recordings of runs (MAGIRO_RECORD): the asciicast replayed by asciinema in
a real terminal ends on the headless dump's text; the GIF's frames, decoded
with giflib, are the headless shots of the same marks; the same script gives
the same bytes; a name that cannot be written is refused.

    test_record.py <gif_frames> <record_probe> [replay]

With "replay" only the replay in a real terminal runs, and the exit status
is 77 (skipped) when tmux or asciinema is missing; without it, the rest.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from pngfile import png_rgb

GIF_FRAMES, PROBE = sys.argv[1], sys.argv[2]
TMUX, ASCIINEMA = shutil.which("tmux"), shutil.which("asciinema")


def read_files(folder, name):
    """The files named name.* in the folder, by name, with their bytes."""
    files = {}
    for f in sorted(os.listdir(folder)):
        if f.startswith(name + "."):
            with open(os.path.join(folder, f), "rb") as data:
                files[f] = data.read()
    return files


def record(tmp, program, args, keys, name="run", extra=None):
    """Runs headless with a recording; the files it left, by name, and the result."""
    env = {"MAGIRO_RECORD": os.path.join(tmp, name)}
    env.update(extra or {})
    r = harness.run(program, *args, keys=keys, env=env)
    return r, read_files(tmp, name)


def replay_in_terminal(cast):
    """The text a 80x25 terminal shows once `asciinema cat` has played the file."""
    sock = "magiro-record-%d" % os.getpid()
    tmux = [TMUX, "-L", sock]
    subprocess.run(tmux + ["-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
                           "env", "TERM=xterm-256color", "sh", "-c", "asciinema cat '%s'; sleep 60" % cast],
                   check=True)
    try:
        last, end = None, time.time() + 30
        while time.time() < end:
            time.sleep(0.3)
            screen = subprocess.run(tmux + ["capture-pane", "-p"], stdout=subprocess.PIPE).stdout.decode()
            if screen == last:
                return [line.rstrip() for line in screen.split("\n")[:25]]
            last = screen
        raise AssertionError("the replay never settled")
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


KEYS = "4{Enter}"


class Replay(unittest.TestCase):
    def test_the_replay_ends_on_the_dumps_text(self):
        with tempfile.TemporaryDirectory() as tmp:
            r, files = record(tmp, "DEMOC", ["!", "5", "1"], KEYS)
            self.assertEqual(list(files), ["run.cast"])
            self.assertEqual(replay_in_terminal(os.path.join(tmp, "run.cast")), r.screen)


class Text(unittest.TestCase):
    def test_the_same_script_gives_the_same_bytes(self):
        runs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as tmp:
                runs.append(record(tmp, "DEMOC", ["!", "5", "1"], KEYS + "{wait 300}")[1])
        self.assertEqual(runs[0], runs[1])
        header = runs[0]["run.cast"].split(b"\n")[0]
        self.assertIn(b'"version": 2, "width": 80, "height": 25', header)


class Graphics(unittest.TestCase):
    # The probe: text, three pictures each before a key, text again. Each is
    # shown a while: frames closer than 1/60 s of the program's clock are one.
    KEYS = "{wait 200}k" + "{wait 200}{shot}k" * 3 + "{wait 200}x"

    def run_probe(self, tmp):
        env = {"MAGIRO_DUMP": os.path.join(tmp, "screen")}
        r = subprocess.run([PROBE], env=dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=self.KEYS,
                                             MAGIRO_RECORD=os.path.join(tmp, "run"), **env),
                           capture_output=True, cwd=tmp, timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        return read_files(tmp, "run")

    def test_a_run_that_switches_modes_numbers_its_recordings(self):
        with tempfile.TemporaryDirectory() as tmp:
            files = self.run_probe(tmp)
            self.assertEqual(list(files), ["run.1.cast", "run.2.gif", "run.3.cast"])
            self.assertIn("Antes de los gráficos".encode(), files["run.1.cast"])
            self.assertIn("Después de los gráficos".encode(), files["run.3.cast"])

    def test_the_gif_frames_are_the_shots_of_the_same_marks(self):
        with tempfile.TemporaryDirectory() as tmp:
            self.run_probe(tmp)
            out = subprocess.run([GIF_FRAMES, os.path.join(tmp, "run.2.gif"), os.path.join(tmp, "frame")],
                                 stdout=subprocess.PIPE, check=True).stdout.decode().split("\n")
            frames = [line for line in out if line]
            self.assertEqual(len(frames), 3)
            for n in (1, 2, 3):
                with self.subTest(frame=n):
                    self.assertEqual(png_rgb(os.path.join(tmp, "frame.%d.png" % n)),
                                     png_rgb(os.path.join(tmp, "screen.%d.png" % n)))

    def test_the_same_script_gives_the_same_gif(self):
        gifs = []
        for _ in range(2):
            with tempfile.TemporaryDirectory() as tmp:
                gifs.append(self.run_probe(tmp)["run.2.gif"])
        self.assertEqual(gifs[0], gifs[1])


class Refusal(unittest.TestCase):
    def test_a_name_that_cannot_be_written_is_refused(self):
        r = harness.run("DEMOC", "!", "1", "1", keys="x", env={"MAGIRO_RECORD": "/no/such/folder/run"})
        self.assertEqual(r.status, 2)
        self.assertIn(b"MAGIRO_RECORD=/no/such/folder/run", r.stderr)
        self.assertEqual(r.screen, [])


if __name__ == "__main__":
    replay = sys.argv[3:] == ["replay"]
    if replay and not (TMUX and ASCIINEMA):
        print("tmux or asciinema is not installed: skipped")
        sys.exit(77)
    loader = unittest.defaultTestLoader
    cases = [Replay] if replay else [Text, Graphics, Refusal]
    suite = unittest.TestSuite(loader.loadTestsFromTestCase(c) for c in cases)
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
