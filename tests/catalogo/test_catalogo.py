"""The catalogue of the lesson programs (magiro-programas), headless: one
key script drives the whole visit, the title screen and the programs run
as its children included. And the table of titles against the runners'
launch tables."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import BIN, SCRIPT_ENDED, run

WRONG = b"\nArgumentos incorrectos.\n"
with open(os.path.join(BIN, "..", "titulos.json"), encoding="utf-8") as f:
    CURSOS = json.load(f)["cursos"]
C, CPP = CURSOS
CHOSEN = 0x30  # black on cyan: the chosen line
SHARE = os.path.join(BIN, "..", "share", "magiro")


def catalogue(keys, **kw):
    return run("magiro-programas", keys=keys, **kw)


class TitlesAndLaunchTables(unittest.TestCase):
    def test_one_title_for_every_counted_program_and_none_past_them(self):
        for curso in CURSOS:
            runner = curso["programa"]
            for leccion in curso["lecciones"]:
                n = len(leccion["titulos"])
                with self.subTest(runner=runner, lesson=leccion["numero"]):
                    last = run(runner, "!", str(leccion["numero"]), str(n), env={"MAGIRO_IDLE_LIMIT": "1"})
                    self.assertNotEqual(last.stderr, WRONG)
                    self.assertTrue(last.screen, "program %d did not run" % n)
                    past = run(runner, "!", str(leccion["numero"]), str(n + 1))
                    self.assertEqual(past.stderr, WRONG)
            with self.subTest(runner=runner, lesson="past the last"):
                self.assertEqual(run(runner, "!", str(len(curso["lecciones"]) + 1), "1").stderr, WRONG)
        self.assertEqual([len(c["lecciones"]) for c in CURSOS], [12, 8])
        self.assertEqual(sum(len(l["titulos"]) for l in C["lecciones"]), 62)

    def test_titles_fit_their_lines(self):
        for curso in CURSOS:
            for leccion in curso["lecciones"]:
                self.assertLessEqual(len(leccion["tema"]), 32, leccion["tema"])
                for t in leccion["titulos"]:
                    self.assertTrue(0 < len(t) <= 60, t)


class Pages(unittest.TestCase):
    def check_page(self, screen, curso, leccion):
        self.assertEqual(screen[2].strip(), "Lección %d de %s: %s" % (leccion["numero"], curso["lenguaje"],
                                                                     leccion["tema"]))
        for i, t in enumerate(leccion["titulos"]):
            self.assertEqual(screen[4 + i].strip(), "%d  %s" % (i + 1, t))
        self.assertEqual(screen[4 + len(leccion["titulos"])].strip(), "")

    def test_every_lesson_page_shows_every_programs_title(self):
        # The lessons of C one after another with the right arrow, then back
        # to the lessons and over to C++.
        keys = "x{Enter}{dump}" + "{Right}{dump}" * 11 + "{Esc}{Right}{Home}{Enter}{dump}" + "{Right}{dump}" * 7
        r = catalogue(keys + "{Esc}{Esc}")
        self.assertEqual(r.status, 0, r.stderr)
        self.assertEqual(len(r.marks), 20)
        for screen, (curso, leccion) in zip(r.marks, [(C, l) for l in C["lecciones"]] +
                                            [(CPP, l) for l in CPP["lecciones"]]):
            with self.subTest(curso=curso["lenguaje"], leccion=leccion["numero"]):
                self.check_page(screen, curso, leccion)

    def test_the_lessons_and_the_digits(self):
        # "1" three times: lesson 1, 10, 11; then lesson 11's page.
        r = catalogue("x111{Enter}{wait 1}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.check_page(r.screen, C, C["lecciones"][10])


class RunningPrograms(unittest.TestCase):
    def test_the_knights_tour_runs_and_the_catalogue_comes_back_on_it(self):
        # C, lesson 6, program 7; a 5x5 board from (1, 1), then ESC.
        r = catalogue("x6{Enter}7{wait 1}{dump}{Enter}511{wait 600000}{dump}{Esc}{wait 1}{dump}{Esc}{Esc}")
        self.assertEqual(r.status, 0, r.stderr)
        before, tour, back = r.marks
        self.assertEqual(before[2].strip(), "Lección 6 de C: Vectores, matrices y cadenas")
        self.assertEqual(tour[2], "VUELTA DEL CABALLO:")
        self.assertIn("LA SOLUCION ES:", tour)
        self.assertIn("   1  6 15 10 21", tour)
        self.assertEqual(back, before)
        self.assertIn("DEMOC ! 6 7", back[16])

    def test_the_catalogue_comes_back_on_the_chosen_program(self):
        r = catalogue("x6{Enter}7{Enter}511{wait 600000}{Esc}{wait 1}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.attr(5, 11), CHOSEN)  # program 7
        self.assertNotEqual(r.attr(5, 10), CHOSEN)

    def test_a_program_that_ends_with_status_1_brings_the_catalogue_back(self):
        # ESC during the knight's search ends DEMOC with status 1.
        r = catalogue("x6{Enter}7{Enter}811{wait 200}{Esc}{wait 1}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.row(3).strip(), "Lección 6 de C: Vectores, matrices y cadenas")
        self.assertEqual(r.row(22).strip(), "El programa 7 de la lección 6 terminó con el estado 1.")
        self.assertEqual(r.attr(5, 11), CHOSEN)

    def test_the_key_that_ends_the_title_screen_reaches_the_catalogue(self):
        # "3" ends PORTADA and chooses lesson 3.
        r = catalogue("3{wait 1}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.row(3).split()[:3], ["Lecciones", "de", "C"])
        self.assertEqual(r.attr(5, 7), CHOSEN)
        self.assertNotEqual(r.attr(5, 5), CHOSEN)
        # ESC at the title screen leaves the catalogue at once.
        self.assertEqual(catalogue("{Esc}").status, 0)

    def test_the_run_ends_in_the_program_that_waits_when_the_script_is_used_up(self):
        r = catalogue("x1{Enter}{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.row(1), "OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:")

    def test_a_cpp_program(self):
        # C++, lesson 8, program 4: the fourth of its row, counted.
        r = catalogue("x{Right}8{Enter}4{Enter}{wait 1}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertIn("CONTADOR DE PALABRAS DE UN FICHERO.", r.text)


class SampleFiles(unittest.TestCase):
    def test_copied_into_the_folder_never_over_a_file_that_is_there(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "texto.txt"), "w") as f:
                f.write("mío\n")
            # A link where a sample would go is not followed.
            os.symlink(os.path.join(tmp, "fuera.txt"), os.path.join(tmp, "lineas.txt"))
            env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS="x{End}{Enter}{wait 1}",
                       MAGIRO_DUMP=os.path.join(tmp, "..", os.path.basename(tmp) + ".dump"))
            p = subprocess.run([os.path.join(BIN, "magiro-programas")], cwd=tmp, env=env, capture_output=True)
            dump = env["MAGIRO_DUMP"]
            with open(dump, encoding="utf-8") as f:
                screen = f.read().split("\n")
            os.remove(dump)
            self.assertEqual(p.returncode, SCRIPT_ENDED)
            self.assertEqual(screen[21].strip(), "Copiado 1 fichero de ejemplo en esta carpeta. "
                                                 "2 ya estaban y no se han tocado.")
            with open(os.path.join(tmp, "texto.txt")) as f:
                self.assertEqual(f.read(), "mío\n")
            self.assertFalse(os.path.exists(os.path.join(tmp, "fuera.txt")))
            with open(os.path.join(tmp, "texto2.txt"), "rb") as a, open(os.path.join(SHARE, "texto2.txt"), "rb") as b:
                self.assertEqual(a.read(), b.read())

    def test_without_the_shared_folder_the_catalogue_says_so(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "bin"))
            for p in ("magiro-programas", "PORTADA"):
                shutil.copy(os.path.join(BIN, p), os.path.join(tmp, "bin", p))
            env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS="x{End}{Enter}{wait 1}")
            p = subprocess.run([os.path.join(tmp, "bin", "magiro-programas")], cwd=tmp, env=env,
                               capture_output=True)
            self.assertEqual(p.returncode, SCRIPT_ENDED)
            self.assertIn("No se encuentran los ficheros de ejemplo", p.stdout.decode())
            self.assertEqual(os.listdir(tmp), ["bin"])


if __name__ == "__main__":
    unittest.main()
