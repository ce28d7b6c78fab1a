"""Command lines of DEMOC and DEMOCPP: refusals and accepted starts."""
import unittest

from harness import SCRIPT_ENDED, run

MAGIRO = b"\nEste programa es ejecutado por el programa MAGIRO.EXE\n"
WRONG = b"\nArgumentos incorrectos.\n"


class Refusals(unittest.TestCase):
    CASES = [
        ("DEMOC", [], MAGIRO),
        ("DEMOC", ["x", "1", "1"], MAGIRO),
        ("DEMOC", ["!", "1"], MAGIRO),
        ("DEMOC", ["!", "1", "1", "1"], MAGIRO),
        ("DEMOC", ["!", "3", "11"], WRONG),
        ("DEMOC", ["!", "9", "8"], WRONG),
        ("DEMOC", ["!", "0", "1"], WRONG),
        ("DEMOC", ["!", "13", "1"], WRONG),
        ("DEMOC", ["!", "1", "0"], WRONG),
        ("DEMOC", ["!", "1", "-1"], WRONG),
        ("DEMOC", ["!", "uno", "1"], WRONG),
        ("DEMOC", ["!", "65549", "1"], WRONG),   # 13 after narrowing
        ("DEMOCPP", ["!", "5", "8"], WRONG),
        ("DEMOCPP", ["!", "8", "5"], WRONG),
        ("DEMOCPP", ["!", "9", "1"], WRONG),
        ("DEMOCPP", ["!", "0", "1"], WRONG),
        ("DEMOCPP", ["!", "1", "2"], WRONG),
        ("DEMOCPP", ["!", "1"], MAGIRO),
        ("DEMOCPP", ["x", "1", "1"], MAGIRO),
    ]

    def test_refused_on_the_real_standard_error(self):
        for program, args, message in self.CASES:
            with self.subTest(program=program, args=args):
                r = run(program, *args)
                self.assertEqual(r.stderr, message)
                self.assertEqual(r.status, 0)
                # The screen is not prepared: nothing was dumped.
                self.assertEqual(r.screen, [])


class Accepted(unittest.TestCase):
    # Each start and the first row that its program shows.
    CASES = [
        ("DEMOC", ["!", "3", "10"], None),  # a screen of binary digits
        ("DEMOC", ["!", "9", "7"], ""),  # its title follows two line breaks
        ("DEMOC", ["!abc", "1", "1"], "OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:"),
        ("DEMOC", ["!", "65537", "1"], "OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:"),
        ("DEMOC", ["!", "2x", "1"], "Cálculo de la longitud y área de un círculo de radio 2.500000:"),
        ("DEMOC", ["!", " +12", "3"], ""),  # the timer's prompt begins with a line break
        ("DEMOCPP", ["!", "5", "7"], "EJEMPLO DE LA CLASE fecha"),
        ("DEMOCPP", ["!", "8", "3"], "EJEMPLO DE LA CLASE string"),
        ("DEMOCPP", ["!", "8", "4"], "CONTADOR DE PALABRAS DE UN FICHERO."),
        ("DEMOCPP", ["!", "65540", "1"], "EJEMPLO DE LA CLASE conj_int"),
        ("DEMOCPP", ["!", "3", "2"], "EJEMPLO DE LA CLASE cola_char"),
    ]

    def test_screen_prepared_and_the_program_asked_for_run(self):
        for program, args, first_row in self.CASES:
            with self.subTest(program=program, args=args):
                r = run(program, *args)
                self.assertEqual(r.stderr, b"")
                # Every program waits for the user; with no keys the run ends there.
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(len(r.screen), 25)
                if first_row is None:
                    self.assertRegex(r.row(1), "^[01]{80}$")
                else:
                    self.assertEqual(r.row(1), first_row)


class Registration(unittest.TestCase):
    """Graphics programs register the drivers and fonts; a failure ends the run."""

    def test_failure_is_reported_and_ends_with_status_1_after_a_key(self):
        for setting, message in [("vga,bad-drivers", "Controlador gráfico no válido"),
                                 ("vga,bad-fonts", "Fichero de fuente no válido")]:
            with self.subTest(setting=setting):
                r = run("DEMOC", "!", "5", "4", keys="x", env={"MAGIRO_GRAPHICS": setting})
                self.assertEqual(r.status, 1)
                self.assertEqual(r.screen[:3], ["Error gráfico: " + message, "",
                                                "Presiona una tecla para volver al magiro."])

    def test_text_programs_register_nothing(self):
        for args in (["5", "3"], ["10", "4"]):
            with self.subTest(args=args):
                r = run("DEMOC", "!", *args, env={"MAGIRO_GRAPHICS": "vga,bad-drivers"})
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertNotIn("Error gráfico", r.text)


if __name__ == "__main__":
    unittest.main()
