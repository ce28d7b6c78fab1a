"""End-to-end runs of DEMOC's text lessons 1 to 5: each case types a key
script into the real program (headless) and checks the screen it leaves."""

import itertools
import re
import unittest

from lessons_run import SCRIPT_ENDED, correr_democ as correr, enteros, hanoi_lineas


class Leccion1y2(unittest.TestCase):
    def test_operaciones_aritmeticas(self):
        r = correr(1, 1, "xyz{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:12], [
            "OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:", "",
            "Número 1: 10", "Número 2: 3", "",
            "Suma: 13", "Diferencia: 7", "Producto: 30", "Cociente: 3", "Resto: 1", "",
            "Pulsa la tecla RETURN para terminar programa.xyz"])

    def test_fases_del_desarrollo(self):
        r = correr(1, 2, "{Enter}")
        self.assertEqual(r.status, 0)
        # Columns counted from 1: the title from 21, the boxes from 32, the
        # connectors at 38, the products from 31 (30 for the longest).
        esperado = [
            "                    FASES EN EL DESARROLLO DE UN PROGRAMA",
            "",
            "                               ┌───────────┐",
            "                               │  EDICION  │",
            "                               └───────────┘",
            "                                     │",
            "                              programa fuente",
            "                                     │",
            "                               ┌───────────┐",
            "                               │COMPILACION│",
            "                               └───────────┘",
            "                                     │",
            "                              programa objeto",
            "                                     │",
            "                               ┌───────────┐",
            "                               │ ENLAZADO  │",
            "                               └───────────┘",
            "                                     │",
            "                             programa ejecutable",
            "                                     │",
            "                               ┌───────────┐",
            "                               │ EJECUCION │",
            "                               └───────────┘",
        ]
        self.assertEqual(r.filas[:23], esperado)
        self.assertEqual(r.filas[23:], ["", ""])  # the echo of RETURN, no prompt

    def test_circulo(self):
        r = correr(2, 1, "{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:6], [
            "Cálculo de la longitud y área de un círculo de radio 2.500000:", "",
            "        LONGITUD: 15.707960", "        AREA    : 19.634951", "",
            "Pulsa la tecla RETURN para salir."])

    def test_tamanos_del_modelo_dos(self):
        r = correr(2, 2, "{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:14], [
            "TAMAÑO DE ALGUNOS TIPOS EN EL SISTEMA EN QUE SE EJECUTA EL PROGRAMA:", "",
            "  Tipo          Tamaño (en bytes)", "  ------------  -----------------",
            "  char                 1", "  int                  2", "  short int            2",
            "  long int             4", "  float                4", "  double               8",
            "  long double          10", "", "Pulsa la tecla RETURN para salir.", ""])

    def test_terminan_en_el_primer_return(self):
        # Other keys only fill the line; the key after RETURN is never read.
        for leccion, programa in [(1, 1), (1, 2), (2, 1), (2, 2)]:
            with self.subTest(leccion=leccion, programa=programa):
                self.assertEqual(correr(leccion, programa, "abc").status, SCRIPT_ENDED)
                self.assertEqual(correr(leccion, programa, "abc{Enter}").status, 0)


TITULOS_ORDENACION = {
    1: "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE INSERCION DIRECTA:",
    2: "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE SELECCION DIRECTA:",
    3: "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE LA BURBUJA:",
    4: "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE LA SACUDIDA:",
    5: "ORDENACION POR EL METODO DE INTERCAMBIO CON TEST DE COMPROBACION:",
    6: "ORDENACION POR EL METODO SHELL:",
}


def vectores_de_ordenacion(r):
    """The unsorted and sorted vectors as a sorting program leaves them:
    ten numbers a line, a blank line between the two."""
    return enteros(r.filas[2:12]), r.filas[13], enteros(r.filas[14:24])


class Leccion3(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desordenado = vectores_de_ordenacion(correr(3, 1, ""))[0]

    def test_metodos_de_ordenacion(self):
        for programa, titulo in TITULOS_ORDENACION.items():
            with self.subTest(programa=programa):
                # Without RETURN the run stops at the final getchar, before
                # the echo of RETURN scrolls the full screen.
                r = correr(3, programa, "")
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(r.filas[0], titulo)
                self.assertEqual(r.filas[1], "   Vector desordenado:")
                desordenado, cabecera, ordenado = vectores_de_ordenacion(r)
                self.assertEqual(cabecera, "   Vector ordenado:")
                # The unseeded generator: every program shows the same data.
                self.assertEqual(desordenado, self.desordenado)
                self.assertEqual(ordenado, sorted(desordenado))

    def test_datos_aleatorios_con_repetidos(self):
        self.assertEqual(len(self.desordenado), 100)
        self.assertTrue(all(0 <= x <= 999 for x in self.desordenado))
        self.assertLess(len(set(self.desordenado)), 100, "the fixed data has duplicates")

    def busqueda(self, programa):
        r = correr(3, programa, "{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[1:3], ["", "Vector:"])
        valor = re.fullmatch(r"Valor a buscar: (\d+)", r.filas[14])
        self.assertIsNotNone(valor, r.texto)
        return r, enteros(r.filas[3:13]), int(valor.group(1))

    def test_busqueda_lineal_desordenado(self):
        r, v, x = self.busqueda(7)
        self.assertEqual(r.filas[0], "BUSQUEDA LINEAL EN UN VECTOR DESORDENADO:")
        self.assertEqual(v, self.desordenado)
        if x in v:
            esperado = f"Valor {x} encontrado en índice {v.index(x)} (recordar que empieza en 0)."
        else:
            esperado = f"No existe el valor {x} en el vector."
        self.assertEqual(r.filas[15:17], ["", esperado])

    def test_busquedas_en_vector_ordenado(self):
        for programa, titulo in [(8, "BUSQUEDA LINEAL EN UN VECTOR ORDENADO:"),
                                 (9, "BUSQUEDA BINARIA EN UN VECTOR ORDENADO:")]:
            with self.subTest(programa=programa):
                r, v, x = self.busqueda(programa)
                self.assertEqual(r.filas[0], titulo)
                self.assertEqual(v, list(range(0, 200, 2)))
                self.assertEqual(x, 50)
                self.assertEqual(r.filas[15:17], [
                    "", "Valor 50 encontrado en índice 25 (recordar que empieza en 0)."])

    def test_digitos_binarios(self):
        primera = correr(3, 10, "", MAGIRO_CLOCK_START="1000000000")
        self.assertEqual(primera.status, SCRIPT_ENDED)
        filas = primera.filas_completas
        for fila in filas[:24]:
            self.assertRegex(fila, r"^[01]{80}$")
        # 1920 digits exactly: the last line stays empty, the cursor at its start.
        self.assertEqual(primera.filas[24], "")
        self.assertEqual(primera.cursor, (1, 25))
        self.assertGreater("".join(filas[:24]).count("1"), 800)
        otra_hora = correr(3, 10, "", MAGIRO_CLOCK_START="1000000007")
        misma_hora = correr(3, 10, "", MAGIRO_CLOCK_START="1000000000")
        self.assertNotEqual(otra_hora.filas[:24], primera.filas[:24])
        self.assertEqual(misma_hora.filas[:24], primera.filas[:24])


class Leccion4(unittest.TestCase):
    def test_calificacion(self):
        casos = [("5", 5, "SUFICIENTE."), ("11", 11, "NOTA INCORRECTA."),
                 ("-1", -1, "NOTA INCORRECTA."), ("0", 0, "MUY DEFICIENTE."),
                 ("2", 2, "MUY DEFICIENTE."), ("4", 4, "INSUFICIENTE."), ("6", 6, "BIEN."),
                 ("8", 8, "NOTABLE."), ("9", 9, "SOBRESALIENTE."), ("10", 10, "SOBRESALIENTE."),
                 ("65541", 5, "SUFICIENTE."),   # 16-bit int
                 ("nota", 0, "MUY DEFICIENTE."),  # unreadable: 0
                 ("{Ctrl-Z}", 0, "MUY DEFICIENTE.")]
        for tecleado, nota, palabra in casos:
            with self.subTest(tecleado=tecleado):
                r = correr(4, 1, tecleado + "{Enter}{Enter}")
                self.assertEqual(r.status, 0, r.texto)
                primera = "Introduce una calificación (0-10): " + tecleado.replace("{Ctrl-Z}", "^Z")
                self.assertEqual(r.filas[0], primera)
                self.assertEqual(r.filas[2:5], [
                    f"La notación numérica {nota} equivale a la alfabética {palabra}", "",
                    "Pulsa la tecla RETURN para finalizar."])

    def test_calificacion_espera_el_segundo_return(self):
        self.assertEqual(correr(4, 1, "7{Enter}").status, SCRIPT_ENDED)

    def test_signos(self):
        casos = [("3{Enter}1 -2 0{Enter}", 1, 1, 1),
                 ("0{Enter}", 0, 0, 0),
                 ("-2{Enter}", 0, 0, -2),
                 ("4{Enter}5{Enter}-5 -6{Enter}32767{Enter}", 2, 2, 0),
                 # a bad value counts as 0 and the rest of its line is dropped
                 ("2{Enter}x 5{Enter}-7{Enter}", 0, 1, 1),
                 ("2{Enter}{Ctrl-Z}-3{Enter}", 0, 1, 1),
                 ("{Ctrl-Z}", 0, 0, 0)]
        for teclas, pos, neg, nulos in casos:
            with self.subTest(teclas=teclas):
                r = correr(4, 2, teclas + "x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas_desde("Número de valores positivos"), [
                    f"Número de valores positivos introducidos: {pos}.",
                    f"Número de valores negativos introducidos: {neg}.",
                    f"Número de valores nulos introducidos: {nulos}.", "",
                    "Pulsa cualquier tecla para finalizar."])

    def test_mayor_y_menor(self):
        casos = [("3 -7 12 0", ["Mayor valor introducido: 12.", "Menor valor introducido: -7."]),
                 ("5 0", ["Mayor valor introducido: 5.", "Menor valor introducido: 5."]),
                 ("0 5 6", ["No se ha introducido ningún valor."]),
                 ("-32768 32767 0", ["Mayor valor introducido: 32767.",
                                     "Menor valor introducido: -32768."]),
                 ("abc", ["No se ha introducido ningún valor."]),
                 ("4{Enter}x 9{Enter}", ["Mayor valor introducido: 4.",
                                         "Menor valor introducido: 4."]),
                 ("{Ctrl-Z}", ["No se ha introducido ningún valor."])]
        for tecleado, esperado in casos:
            with self.subTest(tecleado=tecleado):
                r = correr(4, 3, tecleado + "{Enter}x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas_desde(esperado[0]),
                                 esperado + ["", "Pulsa cualquier tecla para finalizar."])

    def test_orden_inverso(self):
        casos = [("1 2 3 4 5 6 7 8 9 10{Enter}", " 10 9 8 7 6 5 4 3 2 1"),
                 ("1 2 3{Enter}4 5 6 7{Enter}8 9 10{Enter}", " 10 9 8 7 6 5 4 3 2 1"),
                 ("65541 -1 0 0 0 0 0 0 0 x{Enter}", " 0 0 0 0 0 0 0 0 -1 5")]
        for teclas, inverso in casos:
            with self.subTest(teclas=teclas):
                r = correr(4, 4, teclas + "x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas_desde("Números leídos"), [
                    "Números leídos en orden inverso:" + inverso, "",
                    "Pulsa cualquier tecla para finalizar."])

    def test_media_de_notas(self):
        casos = [("5 6 -1", "Media de las notas introducidas: 5.5"),
                 ("4 6 -1", "Media de las notas introducidas: 5"),
                 ("-1", "No se ha introducido ninguna nota."),
                 ("7{Enter}-3", "Media de las notas introducidas: 7"),
                 # the 16-bit sum wraps: 60000 - 65536 = -5536
                 ("30000 30000 -1", "Media de las notas introducidas: -2768"),
                 ("x{Enter}-1", "Media de las notas introducidas: 0"),
                 ("{Ctrl-Z}9 -1", "Media de las notas introducidas: 4.5")]
        for tecleado, esperado in casos:
            with self.subTest(tecleado=tecleado):
                r = correr(4, 5, tecleado + "{Enter}x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas[0:3], [
                    "", "Para terminar de introducir notas, escribir nota negativa.", ""])
                self.assertTrue(r.filas[3].startswith("Introduce nota 1: "), r.texto)
                self.assertEqual(r.filas_desde(esperado), [esperado, "", "",
                                                           "Pulsa cualquier tecla para finalizar."])

    def test_media_pide_la_nota_siguiente(self):
        r = correr(4, 5, "8{Enter}9{Enter}-1{Enter}x")
        self.assertEqual(r.filas[3:6], ["Introduce nota 1: 8", "Introduce nota 2: 9",
                                        "Introduce nota 3: -1"])

    def memoria(self, direccion):
        r = correr(4, 6, direccion + "{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.filas[0:3], ["VISUALIZAR MEMORIA.", "",
                                        "Dirección de comienzo (en hex): " + direccion])
        lineas = r.filas[4:20]
        for linea in lineas:
            self.assertRegex(linea, r"^[0-9A-F]{4}: ([0-9a-f]{2} ){15}[0-9a-f]{2}$")
        self.assertEqual(r.filas[20], "")
        return [(int(l[:4], 16), bytes.fromhex(l[6:])) for l in lineas]

    def test_memoria_desde_el_principio(self):
        lineas = self.memoria("0")
        self.assertEqual([d for d, _ in lineas], list(range(0, 256, 16)))
        datos = b"".join(b for _, b in lineas)
        # The data space begins with the module's texts, NUL-terminated, in CP437.
        primero = "Introduce una calificación (0-10): ".encode("cp437") + b"\0"
        self.assertEqual(datos[:len(primero)], primero)
        self.assertIn("\nLa notación numérica %d".encode("cp437"), datos)

    def test_memoria_da_la_vuelta_en_ffff(self):
        lineas = self.memoria("FFF8")
        self.assertEqual([d for d, _ in lineas], [0xFFF8] + list(range(0x8, 0xF8, 16)))
        inicio = b"".join(b for _, b in self.memoria("0"))
        self.assertEqual(lineas[0][1], bytes(8) + inicio[:8])
        self.assertEqual(lineas[1][1], inicio[8:24])

    def test_memoria_direccion_ilegible_es_cero(self):
        self.assertEqual(self.memoria("zz")[0][0], 0)
        self.assertEqual(self.memoria("1fffc")[0][0], 0xFFFC)  # 16-bit address


class Leccion5(unittest.TestCase):
    PAUSA = "Pulsa la tecla ESCAPE para salir o cualquier otra tecla para continuar."

    def test_hanoi_tres_discos(self):
        r = correr(5, 1, "3{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:13], [
            "TORRES DE HANOI", "", "Introduce número de discos a mover: 3", "",
            "Movimiento  1: a --> c", "Movimiento  2: a --> b", "Movimiento  3: c --> b",
            "Movimiento  4: a --> c", "Movimiento  5: b --> a", "Movimiento  6: b --> c",
            "Movimiento  7: a --> c", "", "Pulsa cualquier tecla para finalizar."])

    def test_hanoi_sin_movimientos(self):
        for tecleado in ["0", "-4", "65535", "x", "{Ctrl-Z}"]:
            with self.subTest(tecleado=tecleado):
                r = correr(5, 1, tecleado + "{Enter}x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas[3:6], ["", "", "Pulsa cualquier tecla para finalizar."])

    def test_hanoi_un_disco(self):
        r = correr(5, 1, "1{Enter}x")
        self.assertEqual(r.filas[3:7], ["", "Movimiento  1: a --> c", "",
                                        "Pulsa cualquier tecla para finalizar."])

    def test_hanoi_pausa_antes_del_movimiento_24(self):
        en_pausa = correr(5, 1, "5{Enter}")
        self.assertEqual(en_pausa.status, SCRIPT_ENDED)
        self.assertEqual(en_pausa.filas[-1], self.PAUSA)
        self.assertEqual(en_pausa.filas[1:24], hanoi_lineas(5)[:23])
        r = correr(5, 1, "5{Enter} x")
        self.assertEqual(r.status, 0)
        # The prompt line was blanked and move 24 written over it: the moves
        # stay one a line, 9 to 31 on the final screen.
        self.assertEqual(r.filas, hanoi_lineas(5)[8:] + [
            "", "Pulsa cualquier tecla para finalizar."])

    def test_hanoi_esc_en_la_pausa_termina_con_estado_0(self):
        r = correr(5, 1, "5{Enter}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[-1], self.PAUSA)
        self.assertNotIn("finalizar", r.texto)

    def test_hanoi_muchos_discos(self):
        # The first moves of n disks are those of n - 2, n - 4... disks; no
        # count may exhaust the stack before the first pause.
        for muchos, pocos in [(30000, 6), (32767, 5), (63, 5), (62, 6), (101, 5)]:
            with self.subTest(discos=muchos):
                r = correr(5, 1, f"{muchos}{{Enter}}{{Esc}}")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas[-1], self.PAUSA)
                self.assertEqual(r.filas[1:24], hanoi_lineas(pocos)[:23])

    def test_hanoi_contador_vuelve_a_cero(self):
        # 17 disks: after move 65535 the 16-bit counter wraps to 0, a multiple
        # of 24, so there is one more pause there.
        r = correr(5, 1, "17{Enter}" + " " * (65535 // 24) + "{Esc}")
        self.assertEqual(r.status, 0)
        self.assertRegex(r.filas[-2], r"^Movimiento 65535: [abc] --> [abc]$")
        self.assertEqual(r.filas[-1], self.PAUSA)

    def test_permutaciones_de_tres(self):
        r = correr(5, 2, "3{Enter}1 2 3{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:14], [
            "PERMUTACIONES", "", "Introduce número de elementos de vector (1-100): 3", "",
            "Introduce los 3 elementos a permutar: 1 2 3", "",
            "Permutación  1: 2 3 1", "Permutación  2: 3 2 1", "Permutación  3: 3 1 2",
            "Permutación  4: 1 3 2", "Permutación  5: 2 1 3", "Permutación  6: 1 2 3", "",
            "Pulsa cualquier tecla para finalizar."])

    def test_permutaciones_pide_otra_vez_el_numero(self):
        r = correr(5, 2, "101{Enter}0{Enter}abc{Enter}{Ctrl-Z}1{Enter}7{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        preguntas = [f for f in r.filas if f.startswith("Introduce número de elementos")]
        self.assertEqual(len(preguntas), 5)
        self.assertEqual(r.filas_desde("Introduce los"), [
            "Introduce los 1 elementos a permutar: 7", "", "Permutación  1: 7", "",
            "Pulsa cualquier tecla para finalizar."])

    def test_permutaciones_de_cuatro_pausan_antes_de_la_24(self):
        en_pausa = correr(5, 2, "4{Enter}1 2 3 4{Enter}")
        self.assertEqual(en_pausa.status, SCRIPT_ENDED)
        self.assertEqual(en_pausa.filas[-1], self.PAUSA)
        r = correr(5, 2, "4{Enter}1 2 3 4{Enter}{Enter}x")
        self.assertEqual(r.status, 0)
        lineas = en_pausa.filas[1:24] + r.filas[:23]
        numeradas = dict(re.fullmatch(r"Permutación (..): (.*)", l).groups() for l in lineas)
        self.assertEqual(list(numeradas), [f"{k:2}" for k in range(1, 25)])
        self.assertEqual(sorted(numeradas.values()),
                         sorted(" ".join(p) for p in itertools.permutations("1234")))
        self.assertEqual(numeradas["24"], "1 2 3 4")
        self.assertEqual(r.filas[-2:], ["", "Pulsa cualquier tecla para finalizar."])

    def test_permutaciones_esc(self):
        r = correr(5, 2, "5{Enter}1 2 3 4 5{Enter}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[-1], self.PAUSA)
        self.assertNotIn("finalizar", r.texto)

    def test_ordenacion_rapida(self):
        r = correr(5, 3, "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[0],
                         "ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE ORDENACION RAPIDA:")
        desordenado, cabecera, ordenado = vectores_de_ordenacion(r)
        self.assertEqual(cabecera, "   Vector ordenado:")
        self.assertEqual(desordenado, vectores_de_ordenacion(correr(3, 1, ""))[0])
        self.assertEqual(ordenado, sorted(desordenado))


if __name__ == "__main__":
    unittest.main()
