"""The headless display's own faults: settings, key scripts and files that
cannot serve are refused with a message and status 2, never taken silently;
and which display a run gets when the terminal cannot serve."""
import os
import socket
import subprocess
import tempfile
import unittest

from harness import BIN, run

PROBE = os.path.join(BIN, "magiro_probe")


def bare_env(**extra):
    """The environment without any display or desktop setting."""
    e = {k: v for k, v in os.environ.items()
         if not k.startswith("MAGIRO_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "TERM")}
    e.update(extra)
    return e


class Settings(unittest.TestCase):
    def test_bad_numbers_are_refused(self):
        cases = [("MAGIRO_IDLE_LIMIT", v) for v in ("abc", "-1", "", "12x", "99999999999999999999",
                                                     "31536000001")]
        # A clock past the DOS 32-bit time (time + 4 in the title screen must not overflow).
        cases += [("MAGIRO_CLOCK_START", v) for v in ("abc", "-1", "2147483647", "99999999999", "1e9")]
        cases += [("MAGIRO_MEMORY", v) for v in ("-5", "1099511627777", "0x10")]
        for name, value in cases:
            with self.subTest(name=name, value=value):
                r = run("magiro_probe", "choice", keys="n", env={name: value})
                self.assertEqual(r.status, 2)
                self.assertIn(("%s=%s:" % (name, value)).encode(), r.stderr)
                self.assertEqual(r.screen, [])  # the program never ran

    def test_the_limits_themselves_are_taken(self):
        for name, value in (("MAGIRO_IDLE_LIMIT", "31536000000"), ("MAGIRO_CLOCK_START", "2115947647"),
                            ("MAGIRO_CLOCK_START", "0")):
            with self.subTest(name=name):
                r = run("magiro_probe", "choice", keys="nk", env={name: value})
                self.assertEqual((r.status, r.row(1)), (0, "[n]"))


class Scripts(unittest.TestCase):
    def test_bad_scripts_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            overlong = os.path.join(tmp, "overlong.txt")
            with open(overlong, "wb") as f:
                f.write(b"n\xc0\x80k")  # an overlong 0 must not pass as key 0
            # A FIFO would block the open for ever; a file past 16 MiB, or
            # a device that never ends, would fill the memory.
            fifo = os.path.join(tmp, "fifo")
            os.mkfifo(fifo)
            sock = os.path.join(tmp, "socket")
            listener = socket.socket(socket.AF_UNIX)
            self.addCleanup(listener.close)
            listener.bind(sock)
            huge = os.path.join(tmp, "huge.txt")
            with open(huge, "wb") as f:
                f.truncate((16 << 20) + 1)
            too_long = "MAGIRO_KEYS_FILE pasa de 16 MiB"
            for env, message in (({"MAGIRO_KEYS": "{wait 4294967296}n"}, "wait"),
                                 ({"MAGIRO_KEYS_FILE": overlong}, "UTF-8"),
                                 ({"MAGIRO_KEYS_FILE": tmp}, "MAGIRO_KEYS_FILE"),
                                 ({"MAGIRO_KEYS_FILE": os.path.join(tmp, "none")}, "MAGIRO_KEYS_FILE"),
                                 ({"MAGIRO_KEYS_FILE": fifo}, "MAGIRO_KEYS_FILE: " + fifo),
                                 ({"MAGIRO_KEYS_FILE": sock}, "MAGIRO_KEYS_FILE: " + sock),
                                 ({"MAGIRO_KEYS_FILE": huge}, too_long),
                                 ({"MAGIRO_KEYS_FILE": "/dev/zero"}, too_long),
                                 ({"MAGIRO_KEYS_FILE": "/dev/urandom"}, too_long)):
                with self.subTest(env=env):
                    r = run("magiro_probe", "choice", env=env, timeout=20)
                    self.assertEqual(r.status, 2)
                    self.assertIn(message.encode(), r.stderr)
                    self.assertEqual(r.screen, [])


class Marks(unittest.TestCase):
    def test_a_mark_after_the_last_key_is_taken_at_the_end(self):
        # The program ends on its second key: the mark after it is its end.
        r = run("magiro_probe", "choice", keys="nk{dump}")
        self.assertEqual(r.status, 0)
        self.assertEqual(len(r.marks), 1)
        self.assertEqual(r.marks[0][0], "[n]")

    def test_a_mark_the_program_never_reaches_fails_the_run(self):
        for keys in ("nkz{dump}", "nk{wait 500}{shot}"):
            with self.subTest(keys=keys):
                r = run("magiro_probe", "choice", keys=keys)
                self.assertEqual(r.status, 2)
                self.assertIn(b"antes de llegar a la marca", r.stderr)
                self.assertEqual(r.row(1), "[n]")  # the last screen is still written


class Dumps(unittest.TestCase):
    def run_dump(self, dump, keys="nk", png="0"):
        e = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, MAGIRO_DUMP=dump, MAGIRO_PNG=png)
        return subprocess.run([PROBE, "choice"], env=e, capture_output=True, timeout=30)

    def test_a_dump_that_cannot_be_written_fails_the_run(self):
        with tempfile.TemporaryDirectory() as tmp:
            cases = [("/dev/full", "0", "nk"), (os.path.join(tmp, "no", "screen"), "0", "nk"), (tmp, "0", "nk"),
                     (os.path.join(tmp, "no", "screen"), "0", "n{dump}k"),
                     (os.path.join(tmp, "screen"), "1", "nk")]
            os.mkdir(os.path.join(tmp, "screen.png"))  # where the picture should go
            for dump, png, keys in cases:
                with self.subTest(dump=dump, png=png, keys=keys):
                    p = self.run_dump(dump, keys, png)
                    self.assertEqual(p.returncode, 2)
                    self.assertIn(b"headless: no se puede escribir", p.stderr)

    def test_the_last_screen_on_a_full_standard_output_fails_the_run(self):
        e = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS="nk")
        e.pop("MAGIRO_DUMP", None)
        with open("/dev/full", "wb") as full:
            p = subprocess.run([PROBE, "choice"], env=e, stdout=full, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual(p.returncode, 2)
        self.assertIn("la salida estándar".encode(), p.stderr)


class DisplayChoice(unittest.TestCase):
    def test_when_the_terminal_cannot_serve_the_run_says_which_display_it_gets(self):
        cases = [({}, "TERM no está definida"), ({"TERM": ""}, "TERM está vacía"),
                 ({"TERM": "dumb"}, "TERM=dumb"), ({"TERM": "xterm"}, "la salida no es una terminal")]
        for asked in ("", "terminal"):
            for env, why in cases:
                with self.subTest(asked=asked, env=env):
                    e = bare_env(MAGIRO_KEYS="nk", **env)
                    if asked:
                        e["MAGIRO_DISPLAY"] = asked
                    p = subprocess.run([PROBE, "choice"], env=e, capture_output=True, timeout=30)
                    self.assertEqual(p.returncode, 0)
                    err = p.stderr.decode()
                    self.assertIn(why, err)
                    self.assertIn("se usa la pantalla headless", err)
                    if asked:
                        self.assertIn("MAGIRO_DISPLAY=terminal", err)

    def test_headless_asked_for_says_nothing(self):
        p = subprocess.run([PROBE, "choice"], env=bare_env(MAGIRO_DISPLAY="headless", MAGIRO_KEYS="nk"),
                           capture_output=True, timeout=30)
        self.assertEqual((p.returncode, p.stderr), (0, b""))


if __name__ == "__main__":
    unittest.main()
