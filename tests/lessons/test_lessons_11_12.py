"""End-to-end runs of DEMOC's lessons 11 and 12: the non-local jump, the
directory listing, the BIOS cursor calls, the expression evaluator, the maze
and the program timer, each through the real program, headless."""

import os
import tempfile
import time
import unittest

import harness
from lessons_run import SCRIPT_ENDED, correr_democ as correr


def cursor_de(r):
    """(start line, end line, shown) of a harness run's last screen."""
    partes = r.cursor.split()
    return int(partes[4]), int(partes[5]), partes[6] == "visible"


class SaltoNoLocal(unittest.TestCase):
    def test_escribe_1_2_3_y_termina_con_estado_1_tras_una_tecla(self):
        r = correr(11, 1, "")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas_completas[0][:7], "1 2 3  ")
        r = correr(11, 1, "{Left}")
        self.assertEqual(r.status, 1)
        self.assertEqual(r.texto.strip(), "1 2 3")  # nothing after "3 "


class Listado(unittest.TestCase):
    PROMPT = "Introduce máscara de ficheros a listar: "

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        d = cls.dir = cls.tmp.name
        for nombre, largo in [("leeme.txt", 5), ("Datos.DAT", 1234), ("sin_punto", 0), (".oculto", 9),
                              ("ñandú.txt", 3), ("n" * 60 + ".largo", 2)]:
            with open(os.path.join(d, nombre), "wb") as f:
                f.write(b"x" * largo)
        with open(os.path.join(d, "grande.bin"), "wb") as f:
            f.truncate(3 << 30)  # sparse: 3 GiB without the disk
        os.mkdir(os.path.join(d, "subdir"))
        cls.hondo = os.path.join(d, "d" * 90)
        os.mkdir(cls.hondo)
        with open(os.path.join(cls.hondo, "dentro.c"), "wb") as f:
            f.write(b"int x;\n")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def listar(self, mascara):
        r = correr(11, 2, mascara + "{Enter}x")
        self.assertEqual(r.status, 0)
        filas = r.filas
        # The prompt and the mask may take more than one row.
        eco = (self.PROMPT + mascara)
        ocupadas = (len(eco) + 79) // 80
        self.assertEqual("".join(f.ljust(80) for f in r.filas_completas[:ocupadas]).rstrip(), eco)
        self.assertEqual(filas[ocupadas], "")
        return [f for f in filas[ocupadas + 1:] if f], r

    def test_ficheros_normales_con_nombre_y_tamano(self):
        lineas, _ = self.listar(self.dir + "/*.*")
        self.assertEqual(lineas, [
            "Datos.DAT          1234",
            "grande.bin    3221225472",  # 3 GiB, never negative
            "leeme.txt             5",
            "n" * 60 + ".largo         2",  # a long name whole
            "sin_punto             0",  # "*.*" takes names without a dot
            "ñandú.txt             3",
        ])

    def test_mayusculas_y_minusculas_como_en_dos(self):
        self.assertEqual(self.listar(self.dir + "/*.TXT")[0],
                         ["leeme.txt             5", "ñandú.txt             3"])
        self.assertEqual(self.listar(self.dir + "/ÑAND?.*")[0], ["ñandú.txt             3"])
        self.assertEqual(self.listar(self.dir + "/datos.dat")[0], ["Datos.DAT          1234"])

    def test_ocultos_y_directorios_no_se_listan(self):
        lineas, _ = self.listar(self.dir + "/*")
        self.assertNotIn(".oculto", " ".join(lineas))
        self.assertNotIn("subdir", " ".join(lineas))
        self.assertEqual(self.listar(self.dir + "/.*")[0], [])

    def test_sin_coincidencias_solo_el_salto_final(self):
        lineas, r = self.listar(self.dir + "/nada*")
        self.assertEqual(lineas, [])
        self.assertEqual(r.texto.strip(), (self.PROMPT + self.dir + "/nada*").strip())

    def test_mascara_mas_larga_que_80_caracteres(self):
        mascara = self.hondo + "/*.c"
        self.assertGreater(len(mascara), 100)
        self.assertEqual(self.listar(mascara)[0], ["dentro.c              7"])


class LlamadasBios(unittest.TestCase):
    def test_version_forma_del_cursor_y_teclas_ignoradas(self):
        # Letters, 8, 9 and an extended key are ignored at the questions.
        r = harness.run("DEMOC", "!", "11", "3", keys="a8{Right}5z93x07{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.screen[:18], [
            "",
            "Versión corriente del DOS: 6.22",
            "",
            "línea de comienzo del cursor: 6",
            "línea de final de cursor: 7",
            "",
            "",
            "Introduzca línea de comienzo del cursor [0-7]: 5",
            "Introduzca línea de final del cursor [0-7]: 3",
            "",
            "Pulsa ESC para salir o cualquier otra tecla para continuar",
            "línea de comienzo del cursor: 5",  # a start after the end, unchanged
            "línea de final de cursor: 3",
            "",
            "",
            "Introduzca línea de comienzo del cursor [0-7]: 0",
            "Introduzca línea de final del cursor [0-7]: 7",
            "",
        ])
        self.assertEqual(cursor_de(r), (0, 7, True))  # the last shape set stays

    def test_la_forma_llega_a_la_pantalla(self):
        for teclas, forma in [("53", (5, 3, True)), ("47", (4, 7, True)), ("77", (7, 7, True))]:
            with self.subTest(teclas=teclas):
                r = harness.run("DEMOC", "!", "11", "3", keys=teclas + "{dump}")
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(cursor_de(r), forma)
                # The digit stays where it was written; the cursor went on.
                self.assertEqual(r.row(9), "Introduzca línea de final del cursor [0-7]: " + teclas[1])
                self.assertEqual(r.row(11), "Pulsa ESC para salir o cualquier otra tecla para continuar")


class Evaluador(unittest.TestCase):
    CASOS = [
        ("2+3*4", "Resultado: 14"),
        ("-2^2", "Resultado: -4"),
        ("max(1,2+max(3,4))", "Resultado: 6"),
        ("fact(1754)", "Resultado: 1.97926e+4930"),
        ("(2", "** ERROR: Paréntesis no emparejados"),
        ("0x1A", "** ERROR: Nùmero no correcto (video inverso en final de número)"),
        ("1e400", "** ERROR: Se ha producido overflow o underflow"),
        ("1e20!", "** ERROR: Se ha producido overflow o underflow"),
        ("ln(0)", "** ERROR: Error de dominio o rango en función"),
        ("cotg(0)", "** ERROR: Se ha producido overflow o underflow"),
        ("inf", "** ERROR: Identificador desconocido"),
        ("sen 2", "** ERROR: Después del nombre de función debe ir '('"),
        ("", "** ERROR: No hay expresión"),
        ("{Ctrl-Z}", "** ERROR: No hay expresión"),
    ]

    def test_valor_o_error_tras_la_linea(self):
        for texto, fila in self.CASOS:
            with self.subTest(texto=texto):
                r = correr(12, 1, texto + ("" if "Ctrl-Z" in texto else "{Enter}") + "x")
                self.assertEqual(r.status, 1 if fila.startswith("**") else 0)
                self.assertEqual(r.filas[2], fila)
                self.assertEqual(r.filas[3:], [""] * 22)

    def test_espera_una_tecla_antes_de_terminar(self):
        self.assertEqual(correr(12, 1, "1+1{Enter}").status, SCRIPT_ENDED)
        self.assertEqual(correr(12, 1, "1/0{Enter}").status, SCRIPT_ENDED)


STATUS = "Posición: ({:02d},{:02d}); Milisegundos entre movimientos (cambiar: ←→): {:03d}; ESC salir"


class Laberinto(unittest.TestCase):
    def test_dibujo_salidas_y_resultado(self):
        r = harness.run("DEMOC", "!", "12", "2", keys="")
        self.assertEqual(r.status, SCRIPT_ENDED)
        for fila in r.screen[:24]:
            self.assertEqual(fila, "█" * 80)
        salidas = []
        for y in range(1, 25):
            for x in range(1, 81):
                if y in (1, 24) or x in (1, 80):
                    a = r.attr(x, y)
                    self.assertIn(a, (0x0E, 0x0B), (x, y))
                    if a == 0x0E:
                        salidas.append((x, y))
        self.assertEqual(len(salidas), 4)
        lados = sorted(("izquierda" if x == 1 else "derecha" if x == 80 else "arriba" if y == 1 else "abajo")
                       for x, y in salidas)
        self.assertEqual(lados, ["abajo", "arriba", "derecha", "izquierda"])
        self.assertTrue(all(y not in (1, 24) or x not in (1, 80) for x, y in salidas))
        self.assertIn(r.row(25), ("ESTOY LIBRE", "ESTOY ATRAPADO"))
        self.assertEqual([r.attr(x, 25) for x in (1, 79)], [0x8F, 0x8F])
        self.assertNotEqual(r.attr(80, 25), 0x8F)  # "%-79s" leaves the last cell
        self.assertFalse(cursor_de(r)[2])  # no cursor while it runs

    def estado_al_salir(self, teclas):
        """The status line that an ESC in the middle of the search leaves."""
        r = harness.run("DEMOC", "!", "12", "2", keys=teclas)
        self.assertEqual(r.status, 0)
        self.assertEqual(cursor_de(r), (6, 7, True))  # the normal cursor is back
        return r.screen[24]

    def test_velocidad_con_las_flechas(self):
        casos = [
            ("", 100),
            ("{Right}{Right}{Right}", 103),
            ("{Left}" * 150 + "{Right}{Right}", 2),  # down to 0 and no further
            ("{Right}" * 950, 999),                   # and up to 999
            ("{Right}" * 950 + "{Left}", 998),        # from where the left arrow brings it down
            ("{Home}q{F1}", 100),                     # other keys do nothing
        ]
        for flechas, ms in casos:
            with self.subTest(ms=ms):
                fila = self.estado_al_salir("{ahead}" + flechas + "{/ahead}{wait 30}{Esc}")
                self.assertRegex(fila, r"^Posición: \(\d\d,\d\d\); ")
                self.assertEqual(fila[19:], STATUS.format(0, 0, ms)[19:])
                self.assertEqual(len(fila), 79)  # never the screen's last cell

    def test_esc_tras_la_busqueda_vuelve_y_otra_tecla_da_otro_laberinto(self):
        r = harness.run("DEMOC", "!", "12", "2", keys="{wait 100000}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertIn(r.row(25), ("ESTOY LIBRE", "ESTOY ATRAPADO"))
        self.assertEqual(cursor_de(r), (6, 7, True))
        # The speed stays from one maze to the next.
        r = harness.run("DEMOC", "!", "12", "2",
                        keys="{ahead}" + "{Left}" * 60 + "{/ahead}{dump}{wait 100000}x{wait 1}{dump}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        primero, segundo = r.marks
        self.assertNotEqual(primero[:24], segundo[:24])
        self.assertEqual(segundo[24][19:], STATUS.format(0, 0, 40)[19:])

    def test_sin_memoria(self):
        r = correr(12, 2, "", MAGIRO_MEMORY="0")
        self.assertEqual(r.status, 1)
        self.assertEqual(r.filas[24], "ERROR: Memoria insuficiente.")


class Cronometro(unittest.TestCase):
    PROMPT = "Introduce nombre de programa a ejecutar: "

    def informe(self, r, orden):
        filas = r.filas
        i = filas.index(f'Tiempo empleado en la ejecución del programa "{orden}":')
        return filas[:i], filas[i + 1]

    def test_cero_y_un_segundo_por_el_reloj_virtual(self):
        for orden, tiempo in [("true", "0 segundos"), ("sleep 1", "1 segundo")]:
            with self.subTest(orden=orden):
                r = correr(12, 3, orden + "{Enter}x")
                self.assertEqual(r.status, 0)
                antes, informe = self.informe(r, orden)
                self.assertEqual(antes, ["", self.PROMPT + orden, ""])
                self.assertEqual(informe, tiempo)

    def test_lineas_vacias_y_fin_de_fichero_no_cuentan(self):
        r = correr(12, 3, "{Enter}{Ctrl-Z}{Enter}echo ñandú{Enter}x")
        self.assertEqual(r.status, 0)
        antes, informe = self.informe(r, "echo ñandú")
        self.assertEqual(antes, ["", self.PROMPT.rstrip(), "^Z", "", "echo ñandú", "ñandú", ""])
        self.assertEqual(informe, "0 segundos")
        self.assertEqual(correr(12, 3, "{Enter}{Enter}").status, SCRIPT_ENDED)

    def test_ordenes_que_fallan(self):
        r = correr(12, 3, "orden_que_no_existe{Enter}x")
        self.assertEqual(r.status, 0)
        antes, informe = self.informe(r, "orden_que_no_existe")
        self.assertIn("orden_que_no_existe: not found", antes[2])  # said by the shell
        self.assertEqual(informe, "0 segundos")
        r = correr(12, 3, "ls /no/existe; exit 3{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(self.informe(r, "ls /no/existe; exit 3")[1], "0 segundos")

    def test_ctrl_c_interrumpe_la_orden_y_no_el_programa(self):
        inicio = time.monotonic()
        r = correr(12, 3, "sleep 30{Enter}{wait 300}{Ctrl-C}x")
        self.assertLess(time.monotonic() - inicio, 10)
        self.assertEqual(r.status, 0)
        self.assertEqual(self.informe(r, "sleep 30")[1], "0 segundos")

    def test_lo_que_la_orden_deja_en_segundo_plano_no_la_alarga(self):
        # The shell ends at once; what it left behind keeps the output open.
        inicio = time.monotonic()
        r = correr(12, 3, "(sleep 3; echo x)& echo ya{Enter}x")
        self.assertLess(time.monotonic() - inicio, 2.5)
        self.assertEqual(r.status, 0)
        antes, informe = self.informe(r, "(sleep 3; echo x)& echo ya")
        self.assertEqual(antes[2], "ya")
        self.assertEqual(informe, "0 segundos")

    def test_la_orden_que_dura_no_cuenta_como_espera_del_programa(self):
        # Past the idle limit while the command runs: the key script is used
        # up, but the program is not idling; its report and its key come.
        r = correr(12, 3, "sleep 2{Enter}x", MAGIRO_IDLE_LIMIT="1000")
        self.assertEqual(r.status, 0)
        self.assertEqual(self.informe(r, "sleep 2")[1], "2 segundos")
        # Once the command has ended, the count starts again.
        self.assertEqual(correr(12, 3, "sleep 2{Enter}", MAGIRO_IDLE_LIMIT="1000").status, SCRIPT_ENDED)

    def test_espera_una_tecla_tras_el_informe(self):
        self.assertEqual(correr(12, 3, "true{Enter}").status, SCRIPT_ENDED)


if __name__ == "__main__":
    unittest.main()
