"""Runs the terminal front end inside a real terminal (tmux): the screen it
draws, the keys it decodes, and the terminal it leaves behind after each
way out (return, exit, Ctrl-C, a crash), with the last screen still shown.

Exit status 77 (skipped) when tmux is not installed, or when a program it
runs is not built: CTest then says the test did not run.
"""
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

TMUX = shutil.which("tmux")
BIN = os.environ.get("MAGIRO_BIN") or os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin")
PROBE = os.path.abspath(os.path.join(BIN, "magiro_term_probe"))
DEMOC = os.path.abspath(os.path.join(BIN, "DEMOC"))
CONSOLE_PROBE = os.path.abspath(os.path.join(BIN, "magiro_probe"))
PORTADA = os.path.abspath(os.path.join(BIN, "PORTADA"))
CATALOGUE = os.path.abspath(os.path.join(BIN, "magiro-programas"))
ESC_MS = 300


class Pane:
    """A detached tmux session of its own server, running a plain shell."""

    count = 0

    def __init__(self, cols=90, rows=30):
        Pane.count += 1
        self.socket = "magiro-term-%d-%d" % (os.getpid(), Pane.count)
        # A long wait for the rest of an escape sequence: on a busy machine
        # tmux may hand a key's bytes over in two writes.
        self.tmux("-f", "/dev/null", "new-session", "-d", "-s", "t", "-x", str(cols), "-y", str(rows),
                  "env", "-i", "PATH=/usr/bin:/bin", "TERM=xterm-256color", "PS1=$ ", "HOME=/tmp",
                  "MAGIRO_TERMINAL_ESC_MS=%d" % ESC_MS, "bash", "--norc", "--noprofile")
        self.wait_for(lambda s: "$" in s)

    def tmux(self, *args):
        return subprocess.run([TMUX, "-L", self.socket] + list(args), check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode()

    def keys(self, *keys):
        for k in keys:
            # A lone ESC only after the wait for a sequence has passed, so that
            # it is not taken for the start of the next key's sequence.
            if k == "Escape":
                time.sleep(ESC_MS / 1000 * 2)
            self.tmux("send-keys", "-t", "t", k)
            time.sleep(0.05)

    def line(self, text):
        self.tmux("send-keys", "-t", "t", "-l", text)
        self.tmux("send-keys", "-t", "t", "Enter")

    def screen(self, escapes=False, history=False):
        args = ["capture-pane", "-t", "t", "-p"] + (["-e"] if escapes else []) + (["-S", "-200"] if history else [])
        return self.tmux(*args)

    def child_of_shell(self):
        shell = self.tmux("display-message", "-p", "-t", "t", "#{pane_pid}").strip()
        return int(subprocess.run(["pgrep", "-P", shell], stdout=subprocess.PIPE).stdout.split()[0])

    def wait_for(self, predicate, escapes=False, timeout=60.0):
        end = time.time() + timeout
        while True:
            s = self.screen(escapes)
            if predicate(s):
                return s
            if time.time() > end:
                raise AssertionError("screen never matched:\n" + s)
            time.sleep(0.05)

    def close(self):
        subprocess.run([TMUX, "-L", self.socket, "kill-server"], stderr=subprocess.DEVNULL)


def restored(screen):
    """`stty -a` output in the screen shows a cooked terminal again."""
    words = screen.split()
    return "icanon" in words and "echo" in words and "isig" in words and "-icanon" not in words


class TerminalFrontEnd(unittest.TestCase):
    def setUp(self):
        self.pane = Pane()
        self.addCleanup(self.pane.close)

    def run_probe(self, how, env=""):
        # A cleared screen first, so that the last run's screen cannot pass for this one's.
        self.pane.line("clear")
        self.pane.wait_for(lambda s: s.strip() == "$")
        self.pane.line("%s MAGIRO_DISPLAY=terminal %s %s" % (env, PROBE, how))
        return self.pane.wait_for(lambda s: "Teclas (q termina):" in s)

    def after_end(self, last_line):
        """The shell's view once the probe has ended: its status and the modes."""
        self.pane.wait_for(lambda s: s.rstrip().endswith("$") and last_line in s)
        self.pane.line("echo status=$?; stty -a")
        # Until the prompt is back: stty's lines may reach the pane in pieces.
        return self.pane.wait_for(lambda s: "speed" in s and s.rstrip().endswith("$"))

    def test_screen_keys_and_exit(self):
        s = self.run_probe("exit")
        rows = s.splitlines()
        self.assertEqual(rows[0].rstrip(), "┌─ Terminal ─┐")
        self.assertEqual(rows[2].rstrip(), "Acentos: áéíóú ñÑ ¿¡ ≤≥")
        self.pane.keys("a", "Up", "F1", "F12", "Home", "DC", "BSpace", "Enter", "ñ", "C-z", "C-s", "Escape")
        s = self.pane.wait_for(lambda s: " 27" in s)
        self.assertIn("Teclas (q termina): 97 0+72 0+59 0+134 0+71 0+83 8 13 164 26 19 27", s)

        # Graphics: four colour bands of block cells, then the text screen again.
        self.pane.keys("g")
        s = self.pane.wait_for(lambda s: "\x1b[44m" in s and "\x1b[41m" in s, escapes=True)
        self.assertNotIn("Terminal", s)
        self.pane.keys("x")
        self.pane.wait_for(lambda s: s.startswith("Texto de nuevo"))

        self.pane.keys("q")
        s = self.after_end("Fin.")
        self.assertIn("status=3", s)
        self.assertTrue(restored(s), s)
        # The last screen stays, and the shell writes below it.
        rows = s.splitlines()
        self.assertEqual(rows[0], "Texto de nuevo")
        self.assertEqual(rows[2], "Fin.")
        self.assertTrue(rows[3].startswith("$ echo status"), rows[:4])

    def test_a_lesson_program(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s ! 1 1" % DEMOC)
        s = self.pane.wait_for(lambda s: "RETURN" in s)
        self.assertIn("Número 1: 10", s)
        self.assertIn("Suma: 13", s)
        self.pane.keys("x", "y", "BSpace")  # echoed and edited by the line reader
        self.pane.wait_for(lambda s: "programa.x\n" in s)
        self.pane.keys("Enter")
        s = self.after_end("RETURN")
        self.assertIn("status=0", s)
        self.assertTrue(restored(s), s)
        self.assertIn("OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:", s)

    def test_title_screen_in_graphics_leaves_its_key(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s !" % PORTADA)
        # Graphics: block characters in colour fill the pane.
        self.pane.wait_for(lambda s: sum(s.count(c) for c in "▀▄▌▐▖▗▘▝▚▞▙▛▜▟") > 50)
        self.pane.keys("e")
        # Back in text mode on a blank screen; the key waits for the shell.
        self.pane.wait_for(lambda s: s.strip() == "$ e")
        self.pane.line("cho kept")
        self.pane.wait_for(lambda s: "\nkept" in s)

    @unittest.skipUnless(os.path.exists(CATALOGUE), "magiro-programas is not built")
    def test_the_catalogue_lends_the_terminal_to_its_programs(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s" % CATALOGUE)
        self.pane.wait_for(lambda s: sum(s.count(c) for c in "▀▄▌▐▖▗▘▝▚▞▙▛▜▟") > 50)
        # The key that ends the title screen stays in the terminal's input
        # for the catalogue: "3" chooses lesson 3, ENTER opens its page.
        self.pane.keys("3")
        self.pane.wait_for(lambda s: "Lecciones de C" in s)
        self.pane.keys("Enter")
        self.pane.wait_for(lambda s: "Lección 3 de C: Ordenación y búsqueda" in s)
        self.pane.keys("Enter")
        self.pane.wait_for(lambda s: "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE INSERCION" in s)
        self.pane.keys("Enter")  # its closing getchar
        self.pane.wait_for(lambda s: "Lección 3 de C" in s and "Se ejecuta: DEMOC ! 3 1" in s)
        self.pane.keys("Escape", "Escape")
        s = self.after_end("$")
        self.assertIn("status=0", s)
        self.assertTrue(restored(s), s)

    def test_ctrl_c_restores_the_terminal(self):
        self.run_probe("return", env="COLORTERM=truecolor")
        self.pane.keys("C-c")
        s = self.after_end("Teclas")
        self.assertIn("status=130", s)
        self.assertTrue(restored(s), s)
        self.assertIn("Acentos:", s)

    def test_crashes_restore_the_terminal(self):
        # The modes are read by the same non-interactive shell right after
        # the crash: an interactive one would restore them itself. A stack
        # overflow runs the handler on a stack of its own; a fault in the
        # writer thread runs it on that thread.
        for how in ("crash", "overflow", "writer-crash"):
            with self.subTest(how=how):
                self.pane.line("clear")
                self.pane.wait_for(lambda s: s.strip() == "$")
                self.pane.line("sh -c 'COLORTERM=truecolor MAGIRO_DISPLAY=terminal %s %s; "
                               "echo status=$?; stty -a'" % (PROBE, how))
                self.pane.wait_for(lambda s: "Teclas (q termina):" in s)
                self.pane.keys("q")
                s = self.pane.wait_for(lambda s: "speed" in s and s.rstrip().endswith("$"))
                self.assertIn("status=139", s)
                self.assertTrue(restored(s), s)
                self.assertIn("Acentos:", s)

    def test_stop_and_continue(self):
        self.run_probe("return")
        self.pane.keys("a")
        self.pane.wait_for(lambda s: ": 97" in s)
        os.kill(self.pane.child_of_shell(), signal.SIGTSTP)
        self.pane.wait_for(lambda s: "Stopped" in s and s.rstrip().endswith("$"))
        self.pane.line("fg")
        # Continued: the screen is drawn again over the shell's lines.
        self.pane.wait_for(lambda s: "Stopped" not in s and "Teclas (q termina): 97" in s)
        self.pane.keys("b")
        self.pane.wait_for(lambda s: ": 97 98" in s)
        self.pane.keys("q")
        s = self.after_end("Fin.")
        self.assertIn("status=0", s)
        self.assertTrue(restored(s), s)

    def test_sigterm_restores_the_terminal(self):
        self.run_probe("return")
        os.kill(self.pane.child_of_shell(), signal.SIGTERM)
        s = self.after_end("Teclas")
        self.assertIn("status=143", s)
        self.assertTrue(restored(s), s)

    def test_a_command_writes_on_the_programs_screen_and_it_stays(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s system" % CONSOLE_PROBE)
        s = self.pane.wait_for(lambda s: "después 0" in s)
        # At the cursor, as DOS wrote it, and still there once it has ended.
        self.assertTrue(s.startswith("antes\nhola\nadiós\ndespués 0"), s)
        self.pane.keys("x")
        s = self.after_end("después")
        self.assertIn("status=0", s)
        self.assertTrue(restored(s), s)

    def test_the_keyboard_reaches_a_command_and_ctrl_c_interrupts_it(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s ! 12 3" % DEMOC)
        self.pane.wait_for(lambda s: "ejecutar:" in s)
        self.pane.line('read -p "nombre? " n; echo "hola $n"; nosuch')
        self.pane.wait_for(lambda s: "nombre? " in s)
        self.pane.line("Ana")
        s = self.pane.wait_for(lambda s: "segundo" in s)
        rows = s.splitlines()
        start = next(i for i, r in enumerate(rows) if r.startswith("nombre? "))
        # The command's dialogue and its shell's complaint, then the report.
        self.assertEqual(rows[start:start + 4], ["nombre? Ana", "hola Ana", "sh: 1: nosuch: not found", ""], s)
        self.assertTrue(rows[start + 4].startswith("Tiempo empleado en la ejecución del programa"), s)
        self.pane.keys("x")
        self.after_end("segundo")
        # Ctrl-C ends the command; the program goes on to its report.
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s ! 12 3" % DEMOC)
        self.pane.wait_for(lambda s: "ejecutar:" in s)
        self.pane.line("echo antes; sleep 30; echo nunca")
        self.pane.wait_for(lambda s: "antes" in s.split("ejecutar:")[-1])
        self.pane.keys("C-c")
        s = self.pane.wait_for(lambda s: "segundo" in s)
        self.assertNotIn("nunca", s.splitlines())
        self.assertIn("antes\n^C\nTiempo empleado", s)
        self.pane.keys("x")
        s = self.after_end("segundo")
        self.assertIn("status=0", s)
        self.assertTrue(restored(s), s)

    def test_a_full_input_line_rings_the_bell(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s line" % CONSOLE_PROBE)
        self.pane.wait_for(lambda s: s.strip() == "")
        bell = lambda: self.pane.tmux("display-message", "-p", "-t", "t", "#{window_bell_flag}").strip()
        self.pane.tmux("send-keys", "-t", "t", "-l", "7" * 255)
        self.pane.wait_for(lambda s: s.count("7") == 255)
        self.assertEqual(bell(), "0")
        self.pane.tmux("send-keys", "-t", "t", "-l", "77")  # refused: the line is full
        end = time.time() + 10
        while bell() != "1" and time.time() < end:
            time.sleep(0.05)
        self.assertEqual(bell(), "1")
        self.pane.keys("Enter")
        s = self.pane.wait_for(lambda s: "] 255" in s)
        self.assertEqual(s.count("7"), 255)
        self.pane.line("")
        self.pane.keys("x")

    def test_small_terminal_gets_a_notice(self):
        self.pane.tmux("resize-window", "-t", "t", "-x", "60", "-y", "20")
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s" % PROBE)
        self.pane.wait_for(lambda s: "demasiado pequeña" in s and "80x25" in s)
        self.pane.tmux("resize-window", "-t", "t", "-x", "90", "-y", "30")
        self.pane.wait_for(lambda s: "Teclas (q termina):" in s)
        self.pane.keys("q")
        self.pane.wait_for(lambda s: "Fin." in s)

    def test_a_waiting_key_stays_for_the_next_program(self):
        self.pane.line("clear; MAGIRO_DISPLAY=terminal %s keep" % PROBE)
        self.pane.wait_for(lambda s: "Esperando una tecla" in s)
        self.pane.keys("e")
        self.pane.wait_for(lambda s: s.rstrip().endswith("$ e"))
        self.pane.line("cho kept")
        self.pane.wait_for(lambda s: "\nkept" in s)


if __name__ == "__main__":
    if not TMUX:
        print("tmux is not installed: skipped")
        sys.exit(77)
    missing = [p for p in (PROBE, DEMOC, CONSOLE_PROBE, PORTADA) if not os.path.exists(p)]
    if missing:
        print("not built, skipped:", " ".join(missing))
        sys.exit(77)
    unittest.main()
