"""End-to-end runs of DEMOC's lesson 6: noughts and crosses, the magic
square, the money breakdown, Gaussian elimination, the mouse on the island,
the tester of the array string library, the knight's tour and the eight
queens. Each case types a key script into the real program (headless) and
checks the screen it leaves."""

import re
import unittest

import harness
from lessons_run import SCRIPT_ENDED, correr_democ, enteros


def correr(programa, teclas, **entorno):
    return correr_democ(6, programa, teclas, **entorno)


def marcas(programa, teclas, **entorno):
    """The screens dumped at the {dump} marks of the script, then the last."""
    r = harness.run("DEMOC", "!", "6", str(programa), keys=teclas, env=entorno)
    return r.status, [[f.rstrip() for f in m] for m in r.marks], [f.rstrip() for f in r.screen]


# ------------------------------------------------------------ noughts and crosses

PREGUNTA_X = "Introduzca sus coordenadas de la X (1≤fila≤3, 1≤columna≤3): "
INVALIDO = "Movimiento inválido, prueba de nuevo."


def tablero(filas):
    """The board as mostrar_matriz draws it, from three strings of marks."""
    lineas = ["    1   2   3", "  ┌───┬───┬───┐"]
    for r, fila in enumerate(filas, 1):
        lineas.append(f"{r} │ " + " │ ".join(fila) + " │")
        if r < 3:
            lineas.append("  ├───┼───┼───┤")
    return lineas + ["  └───┴───┴───┘"]


class TresEnRaya(unittest.TestCase):
    def test_primer_tablero(self):
        r = correr(1, "")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:12], ["JUEGO DE LAS TRES EN RAYA.", "", ""] + tablero(["   "] * 3)
                         + [PREGUNTA_X.rstrip()])

    def test_finales(self):
        casos = [
            # the diagonal: the computer answers at row 1, columns 2 and 3
            ("1 1{Enter}2 2{Enter}3 3{Enter}", "¡HAS GANADO!", ["XOO", " X ", "  X"]),
            # row 3, with row 2 still empty: an empty line never counts
            ("3 1{Enter}3 2{Enter}3 3{Enter}", "¡HAS GANADO!", ["OO ", "   ", "XXX"]),
            # the computer fills row 1 first
            ("2 1{Enter}3 2{Enter}2 3{Enter}", "¡YO GANO!", ["OOO", "X X", " X "]),
        ]
        for teclas, mensaje, final in casos:
            with self.subTest(teclas=teclas):
                r = correr(1, teclas + "x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas_desde(mensaje), [mensaje, ""] + tablero(final)
                                 + ["", "Pulsa cualquier tecla para finalizar."])

    def test_tablas(self):
        r = correr(1, "1 2{Enter}2 1{Enter}2 2{Enter}3 1{Enter}3 3{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[-3:], [PREGUNTA_X + "3 3", "Tablero completo.", ""])
        self.assertNotIn("finalizar", r.texto)

    def test_movimientos_rehusados(self):
        # An occupied square, coordinates outside 1 to 3, text and end of
        # file are each refused once and asked again; the game goes on.
        for malo in ["1 1", "0 2", "4 1", "2 -1", "2 32769", "a b", "{Ctrl-Z}"]:
            with self.subTest(malo=malo):
                r = correr(1, "1 1{Enter}" + malo + "{Enter}2 2{Enter}")
                self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
                self.assertEqual(r.texto.count(INVALIDO), 1, r.texto)
                ultimo = max(i for i, f in enumerate(r.filas) if f.startswith("1 │"))
                self.assertEqual(r.filas[ultimo:ultimo + 5], tablero(["XOO", " X ", "   "])[2:7])


# ------------------------------------------------------------ magic square

PREGUNTA_DIMENSION = "Introduce dimensión (impar y entre 1-19): "


class CuadradoMagico(unittest.TestCase):
    def test_orden_3(self):
        r = correr(2, "3{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:11], [
            "CUADRADO MAGICO", "", PREGUNTA_DIMENSION + "3", "", "El cuadrado mágico de dimensión 3 es:", "",
            "   8   1   6", "   3   5   7", "   4   9   2", "", "Pulsa una tecla para finalizar."])

    def test_cuadrados_magicos(self):
        for n in [1, 5, 19]:
            with self.subTest(n=n):
                r = correr(2, f"{n}{{Enter}}")
                self.assertEqual(r.status, SCRIPT_ENDED)
                filas = r.filas_desde(f"El cuadrado mágico de dimensión {n} es:")[2:2 + n]
                for f in filas:
                    self.assertRegex(f, r"^( {0,3}\d+){%d}$" % n)
                m = [[int(f[4 * j:4 * j + 4]) for j in range(n)] for f in filas]
                self.assertEqual(sorted(sum(m, [])), list(range(1, n * n + 1)))
                suma = n * (n * n + 1) // 2
                self.assertEqual({sum(f) for f in m}, {suma})
                self.assertEqual({sum(c) for c in zip(*m)}, {suma})
                self.assertEqual(sum(m[i][i] for i in range(n)), suma)
                self.assertEqual(sum(m[i][n - 1 - i] for i in range(n)), suma)

    def test_ordenes_rehusados(self):
        r = correr(2, "2{Enter}0{Enter}-1{Enter}21{Enter}abc{Enter}{Ctrl-Z}65537{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.texto.count(PREGUNTA_DIMENSION), 7)
        # 65537 is 1 in a 16-bit int
        self.assertIn("El cuadrado mágico de dimensión 1 es:", r.texto)


# ------------------------------------------------------------ money

PREGUNTA_CANTIDAD = "Escribe la cantidad a desglosar (<= 0 para terminar): "


class Desglose(unittest.TestCase):
    def test_cabecera_y_fin(self):
        r = correr(3, "0{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:6], [
            "DESGLOSE DE MONEDA", "", "Las unidades monetarias son:",
            "10000, 5000, 2000, 1000, 500, 200, 100, 50, 25, 10, 5, 2, 1.", "", PREGUNTA_CANTIDAD + "0"])
        self.assertEqual(r.filas[6:], [""] * 19)

    def test_desgloses(self):
        casos = [
            ("775", ["  1 moneda de 500", "  1 moneda de 200", "  1 moneda de 50", "  1 moneda de 25"]),
            ("4", ["  2 monedas de 2"]),
            ("500", ["  1 moneda de 500"]),
            ("1000", ["  1 billete de 1000"]),
            ("1", ["  1 moneda de 1"]),
            ("70000", ["  7 billetes de 10000"]),  # 32 bits
            ("2147483647", ["  214748 billetes de 10000", "  1 billete de 2000", "  1 billete de 1000",
                            "  1 moneda de 500", "  1 moneda de 100", "  1 moneda de 25", "  2 monedas de 10",
                            "  1 moneda de 2"]),
        ]
        for cantidad, lineas in casos:
            with self.subTest(cantidad=cantidad):
                r = correr(3, cantidad + "{Enter}-5{Enter}")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas_desde(PREGUNTA_CANTIDAD + cantidad),
                                 [PREGUNTA_CANTIDAD + cantidad] + lineas + ["", PREGUNTA_CANTIDAD + "-5"])

    def test_cantidad_ilegible_se_pide_otra_vez(self):
        r = correr(3, "doce{Enter}12{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[5:11], [PREGUNTA_CANTIDAD + "doce", "", PREGUNTA_CANTIDAD + "12",
                                         "  1 moneda de 10", "  1 moneda de 2", ""])
        self.assertEqual(r.filas[11], PREGUNTA_CANTIDAD.rstrip())

    def test_fin_de_fichero_termina_como_el_0(self):
        self.assertEqual(correr(3, "{Ctrl-Z}").status, 0)


# ------------------------------------------------------------ Gaussian elimination

TITULO_GAUSS = "RESOLUCION DE UN SISTEMA DE ECUACIONES POR EL METODO DE ELIMINACION DE GAUSS"
NO_SE_PUEDE = "No se puede resolver el problema por este método."


def pregunta_fila(n, i):
    return f"Introduce los {n + 1} coeficientes de la fila {i}: "


class Gauss(unittest.TestCase):
    def test_una_incognita(self):
        r = correr(4, "1{Enter}2 4{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:13], [
            TITULO_GAUSS, "", "Introduce número de incógnitas (1-10): 1", pregunta_fila(1, 1) + "2 4", "",
            "EL SISTEMA DE ECUACIONES INTRODUCIDO ES:", "  2 x1 = 4", "", "LA SOLUCION DEL SISTEMA ES:",
            "  x1 = 2", "", "Pulsa una tecla para finalizar.", ""])

    def test_signos_y_solucion(self):
        r = correr(4, "3{Enter}2 -1 0 1{Enter}1 1 1 3{Enter}0 1 -0 1{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas_desde("EL SISTEMA"), [
            "EL SISTEMA DE ECUACIONES INTRODUCIDO ES:", "  2 x1 - 1 x2 + 0 x3 = 1", "  1 x1 + 1 x2 + 1 x3 = 3",
            "  0 x1 + 1 x2 + 0 x3 = 1", "", "LA SOLUCION DEL SISTEMA ES:", "  x1 = 1", "  x2 = 1", "  x3 = 1", "",
            "Pulsa una tecla para finalizar."])

    def test_precision_simple(self):
        r = correr(4, "2{Enter}3 1 1{Enter}1 3 1{Enter}x")
        self.assertEqual(r.filas_desde("LA SOLUCION")[1:3], ["  x1 = 0.25", "  x2 = 0.25"])
        r = correr(4, "1{Enter}3 1{Enter}x")
        self.assertEqual(r.filas_desde("LA SOLUCION")[1], "  x1 = 0.333333")

    def test_sin_solucion_por_este_metodo(self):
        casos = [
            "1{Enter}0 4{Enter}",  # the only pivot, in the back substitution
            "2{Enter}0 1 1{Enter}1 0 1{Enter}",  # solvable, but rows are never exchanged
            "2{Enter}1 1 2{Enter}1 1 3{Enter}",  # a zero pivot after the elimination
            # a tiny pivot that is not zero: single precision overflows
            "2{Enter}1e-30 1 1{Enter}1e30 1 1{Enter}",
            "2{Enter}1e-38 1e38 1{Enter}1e38 1 1{Enter}",
        ]
        for teclas in casos:
            with self.subTest(teclas=teclas):
                en_espera = correr(4, teclas)
                self.assertEqual(en_espera.status, SCRIPT_ENDED)
                self.assertEqual(en_espera.filas_desde(NO_SE_PUEDE), [NO_SE_PUEDE])
                self.assertNotIn("LA SOLUCION", en_espera.texto)
                self.assertNotRegex(en_espera.texto, "(?i)inf|nan")
                self.assertEqual(correr(4, teclas + "x").status, 0)

    def test_entradas_rehusadas(self):
        # Unknowns outside 1 to 10 and text are asked again (end of file
        # is a 0, as in lessons 1 to 5); a coefficient that cannot be read,
        # does not fit single precision or is cut short by an end of file
        # asks for the whole row again.
        r = correr(4, "0{Enter}11{Enter}dos{Enter}{Ctrl-Z}2{Enter}1 x 3{Enter}1 1e39 3{Enter}1 1 3{Enter}"
                      "{Ctrl-Z}1{Enter}{Ctrl-Z}0 1 1{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.texto.count("Introduce número de incógnitas (1-10): "), 5)
        self.assertEqual(r.texto.count(pregunta_fila(2, 1)), 3)
        self.assertEqual(r.filas_desde(pregunta_fila(2, 2))[:4],
                         [pregunta_fila(2, 2) + "^Z", pregunta_fila(2, 2) + "1", "^Z", pregunta_fila(2, 2) + "0 1 1"])
        self.assertEqual(r.filas_desde("EL SISTEMA")[1:3], ["  1 x1 + 1 x2 = 3", "  0 x1 + 1 x2 = 1"])
        self.assertEqual(r.filas_desde("LA SOLUCION")[1:3], ["  x1 = 2", "  x2 = 1"])


# ------------------------------------------------------------ mouse on the island

class Raton(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.status, dumps, cls.mapa = marcas(5, "{dump}x{dump}y")
        cls.matriz = dumps[0]

    def test_matriz(self):
        self.assertEqual(self.status, 0)
        self.assertEqual(self.matriz[:3], [
            "Matriz:", "(#: agua; ☺: salida; *: ha pasado el ratón; .: no ha pasado el ratón)", ""])
        self.assertEqual(self.matriz[23:], ["", "Pulsa una tecla para continuar."])
        celdas = [[f[3 * j + 2] for j in range(20)] for f in self.matriz[3:23]]
        for i in range(20):
            for j in range(20):
                borde = i in (0, 19) or j in (0, 19)
                self.assertIn(celdas[i][j], "#☺" if borde else ".*", (i, j))
        salidas = sum(f.count("☺") for f in celdas)
        self.assertTrue(1 <= salidas <= 4)

    def test_mapa_y_final(self):
        self.assertEqual(self.mapa[:2], ["Mapa:", ""])
        cuentas = [[int(f[3 * j:3 * j + 3]) for j in range(20)] for f in self.mapa[2:22]]
        celdas = [[f[3 * j + 2] for j in range(20)] for f in self.matriz[3:23]]
        # Visited land is marked; the counts add up to the cells entered.
        for i in range(1, 19):
            for j in range(1, 19):
                self.assertEqual(celdas[i][j] == "*", cuentas[i][j] > 0, (i, j))
        pasos = sum(sum(f) for f in cuentas)
        self.assertTrue(1 <= pasos <= 100)
        final = re.fullmatch(r"Posición final: \((\d+), (\d+)\): (RATON .*)", self.mapa[23])
        self.assertIsNotNone(final, self.mapa)
        fila, columna, como = int(final.group(1)), int(final.group(2)), final.group(3)
        esperado = {"#": "RATON AHOGADO.", "☺": "RATON SALVADO."}.get(celdas[fila][columna],
                                                                     "RATON MUERTO DE HAMBRE.")
        self.assertEqual(como, esperado)
        if como == "RATON MUERTO DE HAMBRE.":
            self.assertEqual(pasos, 100)
        self.assertEqual(self.mapa[24], "Pulsa una tecla para finalizar.")

    def test_la_misma_isla_en_cada_corrida(self):
        self.assertEqual(marcas(5, "{dump}x{dump}y")[1][0], self.matriz)


# ------------------------------------------------------------ string tester

FUNCIONES = [
    "longitud_de_cadena", "copiar_cadena", "copiar_cadena_con_chequeo_de_indice", "copiar_cadena_rapido",
    "copiar_cadena_rapido_con_chequeo_de_indice", "aniadir_cadena", "insertar_cadena_con_chequeo_de_indice",
    "insertar_cadena", "cadena_a_mayuscula", "cadena_a_minuscula", "invertir_cadena_rapido", "invertir_cadena",
    "intercambiar_cadenas_rapido", "intercambiar_cadenas", "rellenar_cadena_rapido", "rellenar_cadena",
    "contar_caracter_en_cadena", "quitar_caracter_de_cadena", "indice_de_caracter_en_cadena",
    "indice_de_caracter_mas_a_la_derecha_en_cadena", "reemplazar_caracter_en_cadena", "llenar_cadena",
    "primer_caracter_no_blanco_en_cadena", "ultimo_caracter_no_blanco_en_cadena", "cadenas_iguales",
    "primera_diferencia_de_cadenas", "comparar_cadenas", "indice_subcadena_en_cadena",
    "contador_de_subcadenas_en_cadena", "quitar_subcadena_de_cadena",
    "indice_proxima_ocurrencia_de_subcadena_en_cadena", "indice_patron_en_cadena",
]
ETIQUETAS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"
PREGUNTA_MENU = "Tecla letra correspondiente a función a probar (ESC para salir): "
OTRA_VEZ = "¿Deseas probar otra vez esta función (S/N)? "


def menu():
    filas = ["FUNCIONES PARA PROBAR:", ""]
    for i in range(0, 32, 2):
        filas.append(f"{ETIQUETAS[i]}.- {FUNCIONES[i][:35]:<35} {ETIQUETAS[i + 1]}.- {FUNCIONES[i + 1][:35]}"
                     .rstrip())
    return filas + ["", PREGUNTA_MENU.rstrip()]


def salidas(r):
    """The output lines of the test on the screen, blank lines left out."""
    filas = r.filas_desde("VALORES DE SALIDA:")
    return [f for f in filas[1:filas.index(OTRA_VEZ.rstrip())] if f]


class Probador(unittest.TestCase):
    def test_menu(self):
        r = correr(6, "")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:20], menu())
        self.assertIn("E.- copiar_cadena_rapido_con_chequeo_de F.-", r.filas[4])

    def test_teclas_del_menu(self):
        # Digits 6 to 9, punctuation and extended keys whose scan code is a
        # letter (Down is P, F7 is A, Delete is S) are ignored; ESC ends.
        r = correr(6, "6789.-{Down}{F7}{Del}{Enter} ")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:20], menu())
        self.assertEqual(correr(6, "6{F7}{Esc}").status, 0)
        for tecla, funcion in [("a", "int longitud_de_cadena"), ("q", "int contar_caracter_en_cadena"),
                               ("5", "int indice_patron_en_cadena"), ("0", "int comparar_cadenas")]:
            with self.subTest(tecla=tecla):
                r = correr(6, tecla)
                self.assertEqual(r.filas[:3], ["FUNCION:", "", r.filas[2]])
                self.assertTrue(r.filas[2].startswith(funcion + " ("), r.filas[2])

    def test_una_prueba_entera(self):
        r = correr(6, "gXY{Enter}abcd{Enter}2{Enter}5{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        # 26 rows: the first has scrolled away
        self.assertEqual(r.filas, [
            "",
            "int insertar_cadena_con_chequeo_de_indice (char cadena_fuente[], char",
            "  cadena_destino[], int indice_de_comienzo, int numero_maximo_de_caracteres);", "", "",
            "VALORES DE ENTRADA:", "", "cadena1 (35 caracteres máximo): XY", "",
            "cadena2 (35 caracteres máximo): abcd", "", "indice_de_comienzo: 2", "",
            "numero_maximo_de_caracteres: 5", "", "", "VALORES DE SALIDA:", "", "cadena2: abXYc", "",
            "valor_devuelto: 1", "", "", "", OTRA_VEZ.rstrip()])

    def test_prototipos_en_dos_lineas(self):
        casos = [("c", ["int copiar_cadena_con_chequeo_de_indice (char cadena_fuente[],",
                        " " * 16 + "char cadena_destino[], int numero_maximo_de_caracteres);"]),
                 ("h", ["int insertar_cadena (char cadena_fuente[], char cadena_destino[],",
                        " " * 21 + "int indice_de_comienzo);"]),
                 ("u", ["void reemplazar_caracter_en_cadena (char cadena[], char caracter_fuente,",
                        " " * 36 + "char caracter_destino);"]),
                 ("4", ["int indice_proxima_ocurrencia_de_subcadena_en_cadena (char subcadena[],",
                        " " * 16 + "char cadena[], int indice);"])]
        for tecla, lineas in casos:
            with self.subTest(tecla=tecla):
                self.assertEqual(correr(6, tecla).filas[:6], ["FUNCION:", ""] + lineas + ["", ""])

    def test_funciones(self):
        casos = [
            ("a", "abc{Enter}", ["valor_devuelto: 3"]),
            ("b", "hola{Enter}", ["cadena2: hola"]),
            ("c", "abcdef{Enter}4{Enter}", ["cadena2: abc", "valor_devuelto: 1"]),
            ("e", "abcdef{Enter}0{Enter}", ["cadena2:", "valor_devuelto: 1"]),  # refused: no room at all
            ("f", "cd{Enter}ab{Enter}", ["cadena2: abcd"]),
            ("f", "cd ab{Enter}", ["cadena2: abcd"]),  # the second word is read by the next prompt
            ("g", "XY{Enter}abcd{Enter}2{Enter}-1{Enter}", ["cadena2: abcd", "valor_devuelto: 1"]),
            ("h", "XY{Enter}abcd{Enter}9{Enter}", ["cadena2: abcdXY", "valor_devuelto: 0"]),
            ("i", "ab\u00f1z{Enter}", ["cadena1: AB\u00f1Z"]),
            ("l", "abcde{Enter}", ["cadena1: edcba", "valor_devuelto: 0"]),
            ("m", "abcd{Enter}xy{Enter}", ["cadena1: xy", "cadena2: abcd"]),
            ("n", "abcd{Enter}xy{Enter}36{Enter}4{Enter}", ["cadena1: abcd", "cadena2: xy",
                                                         "valor_devuelto: 1"]),
            ("o", "abc{Enter}-2{Enter}", ["cadena1: abc", "valor_devuelto: 1"]),
            ("p", "abc{Enter}2{Enter}6{Enter}", ["cadena1:   abc", "valor_devuelto: 0"]),
            ("p", "abc{Enter}2{Enter}5{Enter}", ["cadena1: abc", "valor_devuelto: 1"]),
            ("q", "banana{Enter}{Del}a", ["valor_devuelto: 3"]),  # an extended key is not a character
            ("r", "banana{Enter}a", ["cadena1: bnn", "valor_devuelto: 0"]),
            ("t", "abcabc{Enter}b", ["valor_devuelto: 4"]),
            ("u", "banana{Enter}ao", ["cadena1: bonono"]),
            ("v", "x3{Enter}3{Enter}", ["cadena1:", "valor_devuelto: 1"]),
            ("v", "x-3{Enter}10{Enter}", ["cadena1:", "valor_devuelto: 1"]),
            ("v", "x3{Enter}4{Enter}", ["cadena1: xxx", "valor_devuelto: 0"]),
            ("w", " \t ab{Enter}", ["valor_devuelto: 3"]),
            ("w", "   {Enter}", ["valor_devuelto: -1"]),
            ("x", "ab  {Enter}", ["valor_devuelto: 1"]),
            ("y", "ABC{Enter}abc{Enter}1{Enter}", ["valor_devuelto: 1"]),
            ("z", "abc{Enter}abcd{Enter}0{Enter}", ["valor_devuelto: 3"]),
            ("0", "Abc{Enter}abc{Enter}0{Enter}", ["valor_devuelto: 2"]),
            ("1", "cd{Enter}abcdcd{Enter}", ["valor_devuelto: 2"]),
            ("2", "aa{Enter}aaaa{Enter}", ["valor_devuelto: 3"]),
            ("3", "b{Enter}abc{Enter}", ["cadena2: ac", "valor_devuelto: 0"]),
            ("3", "zz{Enter}abc{Enter}", ["cadena2: abc", "valor_devuelto: -1"]),
            ("4", "ab{Enter}xxabab{Enter}3{Enter}", ["valor_devuelto: 4"]),
            ("4", "ab{Enter}xxabab{Enter}-7{Enter}", ["valor_devuelto: 2"]),
            ("4", "ab{Enter}xxabab{Enter}300{Enter}", ["valor_devuelto: -1"]),
            ("5", "a?c{Enter}xxabc{Enter}", ["valor_devuelto: 2"]),
        ]
        for tecla, teclas, esperado in casos:
            with self.subTest(tecla=tecla, teclas=teclas):
                r = correr(6, tecla + teclas)
                self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
                self.assertEqual(salidas(r), esperado)

    def test_resultados_mas_largos_que_las_cadenas(self):
        # The functions without a check, and a fill past 35, keep inside the
        # tester's arrays and show their whole result.
        r = correr(6, "oabc{Enter}32767{Enter}")
        self.assertEqual(r.filas[-7:], [" " * 56 + "abc", "", "valor_devuelto: 0", "", "", "",
                                        OTRA_VEZ.rstrip()])
        r = correr(6, "vx40{Enter}100{Enter}")
        self.assertEqual(salidas(r), ["cadena1: " + "x" * 40, "valor_devuelto: 0"])
        largo = "a" * 35
        r = correr(6, f"f{largo}{{Enter}}{largo}{{Enter}}")
        self.assertEqual(salidas(r), ["cadena2: " + "a" * 70])
        # a word longer than 35 characters: its rest is the next word read
        r = correr(6, "b" + "z" * 40 + "{Enter}")
        self.assertEqual(salidas(r), ["cadena2: " + "z" * 35])

    def test_sin_memoria_para_el_buffer(self):
        r = correr(6, "labc{Enter}", MAGIRO_MEMORY="0")
        self.assertEqual(salidas(r), ["cadena1: abc", "valor_devuelto: -1"])
        r = correr(6, "habc{Enter}xyz{Enter}1{Enter}", MAGIRO_MEMORY="0")
        self.assertEqual(salidas(r), ["cadena2: xyz", "valor_devuelto: -1"])

    def test_entradas_ilegibles_se_piden_otra_vez(self):
        # Text for a number, and end of file at any prompt.
        r = correr(6, "c{Ctrl-Z}abcdef{Enter}cuatro{Enter}{Ctrl-Z}4{Enter}")
        self.assertEqual(r.texto.count("cadena1 (35 caracteres máximo): "), 2)
        self.assertEqual(r.texto.count("numero_maximo_de_caracteres: "), 3)
        self.assertEqual(salidas(r), ["cadena2: abc", "valor_devuelto: 1"])
        r = correr(6, "w{Ctrl-Z}a b {Enter}")
        self.assertEqual(r.texto.count("cadena 1: "), 2)
        self.assertEqual(salidas(r), ["valor_devuelto: 0"])

    def test_otra_vez(self):
        # Other keys print the question again; S repeats the same test on a
        # cleared screen, N goes back to the menu, ESC there returns.
        r = correr(6, "aabc{Enter}x{Del}s")
        self.assertEqual(r.filas[:8], ["FUNCION:", "", "int longitud_de_cadena (char cadena[]);", "", "",
                                       "VALORES DE ENTRADA:", "", "cadena1 (35 caracteres máximo):"])
        r = correr(6, "aabc{Enter}x{Del}")
        self.assertEqual(r.texto.count(OTRA_VEZ.rstrip()), 3)
        r = correr(6, "aabc{Enter}N")
        self.assertEqual(r.filas[:20], menu())
        self.assertEqual(correr(6, "aabc{Enter}n{Esc}").status, 0)

    def test_teclas_esperando_se_descartan(self):
        # An 's' typed ahead during the test is dropped before the question.
        r = correr(6, "aabc{Enter}{ahead}s{/ahead}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas_desde(OTRA_VEZ.rstrip()), [OTRA_VEZ.rstrip()])
        self.assertEqual(r.texto.count("FUNCION:"), 1)

    def test_linea_entera_espera_una_linea_nueva(self):
        # What earlier prompts left of their lines is dropped first.
        r = correr(6, "aabc{Enter}nw")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas_desde("VALORES DE ENTRADA:"), ["VALORES DE ENTRADA:", "", "cadena 1:"])
        r = correr(6, "aabc def{Enter}nw  x y{Enter}")
        self.assertEqual(salidas(r), ["valor_devuelto: 2"])
        r = correr(6, "x" + "b" * 40 + "{Enter}")  # at most 35 characters are kept
        self.assertEqual(salidas(r), ["valor_devuelto: 34"])


# ------------------------------------------------------------ knight's tour

PREGUNTA_N = "Introduce dimensión del tablero (1 ≤ n ≤ 8, n > 4 es muy lento): "
CONTADOR_CABALLO = "Número de movimientos del caballo (ESC para salir): "
CONTADOR_RELLENO = "Número de movimientos (ESC para salir): "
REPETIR = "Pulsa cualquier tecla para repetir o ESC para salir."
VUELTA_5 = ["   1  6 15 10 21", "  14  9 20  5 16", "  19  2  7 22 11", "   8 13 24 17  4", "  25 18  3 12 23"]

# A search polls the keyboard all along: keys meant for after it wait until
# it has surely ended (each kbhit takes 10 us of virtual time).
DESPUES = "{wait 5000}"


class Caballo(unittest.TestCase):
    def test_vuelta_de_5_y_4_en_la_misma_corrida(self):
        r = correr(7, "511" + DESPUES + "x411" + DESPUES + "{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas_desde("LA SOLUCION ES:"), [
            "LA SOLUCION ES:"] + VUELTA_5 + ["", REPETIR, "", "VUELTA DEL CABALLO:", "", PREGUNTA_N + "4",
                                             "Fila inicial (1 ≤ x ≤ 4): 1", "Columna inicial (1 ≤ y ≤ 4): 1",
                                             "", CONTADOR_CABALLO + "88408", "", "NO HAY SOLUCION.", "",
                                             REPETIR])
        self.assertIn(CONTADOR_CABALLO + "70624", r.texto)

    def test_primera_pantalla(self):
        r = correr(7, "")
        self.assertEqual(r.filas[:4], ["", "", "VUELTA DEL CABALLO:", ""])
        self.assertEqual(r.filas[4], PREGUNTA_N.rstrip())

    def test_sin_solucion(self):
        # On boards of 1 and 2 every candidate move leaves the board: the 8
        # of the second move are all there are.
        for n, movimientos in [(1, 8), (2, 8), (3, 0), (4, 17784)]:
            with self.subTest(n=n):
                r = correr(7, f"{n}11" + DESPUES)
                self.assertEqual(r.status, SCRIPT_ENDED)
                linea = next(f for f in r.filas if f.startswith(CONTADOR_CABALLO))
                if movimientos:
                    self.assertEqual(linea, CONTADOR_CABALLO + str(movimientos))
                self.assertEqual(r.filas_desde(linea), [linea, "", "NO HAY SOLUCION.", "", REPETIR])

    def test_solo_digitos_validos(self):
        # 9, 0, letters, ESC and an extended key whose scan code is '5' are
        # ignored at the three prompts; the row and column stop at n.
        r = correr(7, "90x{Esc}{ext 53}5" + "6{ext 49}1" + "91" + DESPUES)
        self.assertIn("Fila inicial (1 ≤ x ≤ 5): 1", r.texto)
        self.assertIn("Columna inicial (1 ≤ y ≤ 5): 1", r.texto)
        self.assertIn(CONTADOR_CABALLO + "70624", r.texto)

    def test_esc_durante_la_busqueda_termina_democ(self):
        r = correr(7, "811{wait 200}{Esc}")
        self.assertEqual(r.status, 1)
        self.assertTrue(any(re.fullmatch(re.escape(CONTADOR_CABALLO) + r"\d+", f) for f in r.filas), r.texto)
        self.assertNotIn("SOLUCION", r.texto)

    def test_relleno_cuenta_aparte(self):
        r = correr(8, "511" + DESPUES + "x311" + DESPUES + "{Esc}")
        self.assertEqual(r.status, 0)
        self.assertIn("RELLENO DE UN TABLERO SEGUN UNAS REGLAS DADAS:", r.texto)
        self.assertIn(CONTADOR_RELLENO + "70624", r.texto)
        self.assertEqual(r.filas_desde(CONTADOR_RELLENO + "70624")[2:8], ["LA SOLUCION ES:"] + VUELTA_5)
        self.assertEqual(correr(8, "811{wait 100}{Esc}").status, 1)


# ------------------------------------------------------------ eight queens

def tablero_reinas(filas_por_columna):
    return [" " + " ".join("1" if filas_por_columna[c] == r else "0" for c in range(8)) for r in range(1, 9)]


PRIMERA = [1, 5, 8, 6, 3, 7, 2, 4]
SEGUNDA = [1, 6, 8, 3, 7, 4, 2, 5]
ULTIMA = [8, 4, 1, 3, 6, 2, 7, 5]


class Reinas(unittest.TestCase):
    def test_primera_solucion(self):
        r = correr(9, "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:18], ["", "", "PROBLEMA DE LAS OCHO REINAS:", "", "", "LA SOLUCION ES:", ""]
                         + tablero_reinas(PRIMERA) + ["", "", "Pulsa cualquier tecla para finalizar."])
        self.assertEqual(r.filas[7], " 1 0 0 0 0 0 0 0")
        self.assertEqual(r.filas[8], " 0 0 0 0 0 0 1 0")

    def test_todas_las_soluciones(self):
        status, dumps, final = marcas(10, "{dump}x{dump}" + "x" * 90 + "{dump}xy")
        self.assertEqual(status, 0)
        self.assertEqual(dumps[0][:6], ["", "", "ENCONTRAR TODAS LAS SOLUCIONES DEL PROBLEMA DE LAS OCHO REINAS:", "",
                                        "Pulsar ESC para salir o cualquier otra tecla para ver siguiente solución.",
                                        ""])
        self.assertEqual(dumps[0][6:15], ["Solución 1:"] + tablero_reinas(PRIMERA))
        # Each dump ends with the cursor's empty row.
        self.assertEqual(dumps[1][-11:-1], ["", "Solución 2:"] + tablero_reinas(SEGUNDA))
        self.assertEqual(dumps[2][-11:-1], ["", "Solución 92:"] + tablero_reinas(ULTIMA))
        self.assertEqual(final[-5:], tablero_reinas(ULTIMA)[-2:] + ["", "", "Pulsa cualquier tecla para finalizar."])

    def test_esc_en_una_solucion_termina_democ(self):
        for antes in ["", "xxxxx"]:
            with self.subTest(antes=antes):
                r = correr(10, antes + "{Esc}")
                self.assertEqual(r.status, 1)
                self.assertNotIn("finalizar", r.texto)


if __name__ == "__main__":
    unittest.main()
