"""End-to-end runs of DEMOCPP's lesson 5: the operator classes announced
statement by statement, the character tree, the associative arrays and the
date class."""

import unittest

from lessons_run import SCRIPT_ENDED, correr_democpp


def correr(numero, teclas, **entorno):
    return correr_democpp(5, numero, teclas, **entorno)


def variables(x, y, z):
    return [f"x = {x}", f"y = {y}", f"z = {z}"]


class Pot(unittest.TestCase):
    def test_potencia_y_o_exclusivo(self):
        r = correr(1, "x")
        self.assertEqual(r.status, 0)
        pasos = [("y = z = x;", "5.5", "5.5", "5.5"),
                 ("x = -2 + double (5) - pot (1);", "2", "5.5", "5.5"),
                 ("y = z ^ x;", "2", "30.25", "5.5"),
                 ("z += x ^ (3 ^ 2);", "2", "30.25", "7.5")]
        esperado = ["EJEMPLO DE LA CLASE pot", "", "",
                    "*** Declarando: pot x = 5.5, y; double z = x;", *variables("5.5", "0", "5.5")]
        for texto, x, y, z in pasos:
            esperado += ["*** Ejecutando: " + texto, *variables(x, y, z)]
        self.assertEqual(r.filas[:len(esperado) + 1], esperado + [""])


class Vect(unittest.TestCase):
    PREGUNTA = "Introduce número de elementos de los vectores x e y: "

    @staticmethod
    def vectores(x, y, z):
        return [f"Vector {n}: [ {' '.join(map(str, v))} ]" for n, v in (("x", x), ("y", y), ("z", z))]

    def test_operaciones_y_el_indice_de_mas(self):
        pasos = [("inicialización de los vectores x, y", [1, 2, 3], [4, 5, 6], [0, 0, 0]),
                 ("z = x + y;", [1, 2, 3], [4, 5, 6], [5, 7, 9]),
                 ("x += y = -z;", [-4, -5, -6], [-5, -7, -9], [5, 7, 9]),
                 ("y = z - (x = y);", [-5, -7, -9], [10, 14, 18], [5, 7, 9]),
                 ("y += z -= x;", [-5, -7, -9], [20, 28, 36], [10, 14, 18]),
                 ("z = -(- (x - (+y) - z));", [-5, -7, -9], [20, 28, 36], [-35, -49, -63]),
                 ("y = -(-z - -x);", [-5, -7, -9], [-30, -42, -54], [-35, -49, -63])]
        datos = "3{Enter}1 2 3{Enter}4 5 6{Enter}"
        # Each step waits for a key: a run with k - 1 keys ends on step k.
        for k, (texto, x, y, z) in enumerate(pasos, 1):
            with self.subTest(paso=texto):
                r = correr(2, datos + "x" * (k - 1))
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(r.filas_desde("Ejecutando: " + texto),
                                 ["Ejecutando: " + texto, *self.vectores(x, y, z)])
        r = correr(2, datos + "x" * len(pasos))
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas_desde("Ejecutando: x[3];"),
                         ["Ejecutando: x[3];", "Error en clase vect: Indice de vector ilegal."])
        self.assertEqual(correr(2, datos + "x" * (len(pasos) + 1)).status, 1)

    def test_sumas_de_16_bits(self):
        r = correr(2, "2{Enter}32767 -32768{Enter}1 -1{Enter}x")
        self.assertEqual(r.filas_desde("Ejecutando: z = x + y;")[3], "Vector z: [ -32768 32767 ]")

    def test_preguntas_repetidas_tras_respuestas_ilegibles(self):
        r = correr(2, "0{Enter}-3{Enter}abc{Enter}{Ctrl-Z}2{Enter}1 x{Enter}1 2{Enter}{Ctrl-Z}3 4{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        x, y = "Introduce los 2 elementos del vector x: ", "Introduce los 2 elementos del vector y: "
        self.assertEqual(r.filas[2:12], [self.PREGUNTA + "0", self.PREGUNTA + "-3", self.PREGUNTA + "abc",
                                         self.PREGUNTA + "^Z", self.PREGUNTA + "2", x + "1 x", x + "1 2",
                                         y + "^Z", y + "3 4", ""])
        self.assertEqual(r.filas[12:16], ["Ejecutando: inicialización de los vectores x, y",
                                          *self.vectores([1, 2], [3, 4], [0, 0])])

    def test_lo_que_sobra_de_una_respuesta_pregunta_otra_vez_en_su_fila(self):
        r = correr(2, "2x{Enter}1 2{Enter}3 4{Enter}")
        x, y = "Introduce los 2 elementos del vector x: ", "Introduce los 2 elementos del vector y: "
        self.assertEqual(r.filas[2:6], [self.PREGUNTA + "2x", x.rstrip(), x + "1 2", y + "3 4"])

    def test_sin_memoria_para_los_vectores(self):
        unos = "1 " * 100 + "{Enter}"
        r = correr(2, "100{Enter}" + unos * 2 + "x", MAGIRO_MEMORY="700")
        self.assertEqual(r.status, 1)
        self.assertIn("Error en clase vect: Memoria insuficiente.", r.filas)


class Intpeq(unittest.TestCase):
    def test_fuera_de_rango_se_informa_y_vale_cero(self):
        r = correr(3, "x")
        self.assertEqual(r.status, 0)
        rango = "error de rango"
        self.assertEqual(r.filas, [
            "EJEMPLO DE LA CLASE intpeq", "*** Declarando: intpeq x = 3, y = 62; int z = 64;",
            *variables(3, 62, 64),
            "*** Ejecutando: y = x + y, x = z;", rango, rango, *variables(0, 0, 64),
            "*** Ejecutando: x = y * 2 + z - 4;", *variables(60, 0, 64),
            "*** Ejecutando: y = x * x;", rango, *variables(60, 0, 64),
            "*** Ejecutando: z = x + 10, x = -1;", rango, *variables(0, 0, 70)])


class ArbolBinario(unittest.TestCase):
    PREGUNTA = "Introduce cadena a introducir en el árbol: "

    def test_recorridos_busqueda_y_borrado(self):
        casos = [("dcbad", "dcbad", "abcdd", "abcdd", "d"),
                 ("x", "x", "x", "x", "x"),
                 ("ñandú", "ñúand", "údnañ", "úñadn", "ñ")]  # ñ (A4h) and ú (A3h) are below the letters
        for palabra, pre, post, ino, c in casos:
            with self.subTest(palabra=palabra):
                r = correr(4, palabra + "{Enter}x")
                self.assertEqual(r.status, 0)
                self.assertEqual(r.filas[:11], [
                    "EJEMPLO DE LA CLASE arbol_binario", "", self.PREGUNTA + palabra, "",
                    "Contenido del árbol en preorden: " + pre, "Contenido del árbol en postorden: " + post,
                    "Contenido del árbol en inorden: " + ino, "", f"Buscando dato '{c}': encontrado.",
                    f"Quitando dato '{c}'.", f"Buscando dato '{c}': no encontrado."])

    def test_sin_memoria_para_los_nodos(self):
        palabra = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"
        self.assertEqual(correr(4, palabra + "{Enter}x", MAGIRO_MEMORY="4000").status, 0)
        # However long the key script, the limit stays the program's.
        for relleno in ("", "{wait 1}" * 500):
            with self.subTest(relleno=len(relleno)):
                r = correr(4, palabra + "{Enter}x" + relleno, MAGIRO_MEMORY="700")
                self.assertEqual(r.status, 1)
                self.assertEqual(r.filas[4:6], ["", "ERROR: Memoria insuficiente."])


class ArraysAsociativos(unittest.TestCase):
    def cuentas(self, numero, teclas, cabecera, **entorno):
        r = correr(numero, teclas + "x", **entorno)
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.filas[:2], [cabecera, ""])
        return r

    def test_cuenta_las_palabras_en_orden_de_aparicion(self):
        nuevas = [f"p{i}" for i in range(17)]  # past the first 16 pairs
        casos = [("uno dos uno{Enter}tres uno dos{Enter}{Ctrl-Z}",
                  ["uno dos uno", "tres uno dos", "^Z"], ["uno: 3", "dos: 2", "tres: 1"]),
                 ("{Ctrl-Z}", ["^Z"], []),
                 ("a b{Ctrl-Z}", ["a b^Z"], ["a: 1", "b: 1"]),
                 (" ".join(nuevas) + " p3{Enter}{Ctrl-Z}", [" ".join(nuevas) + " p3", "^Z"],
                  [f"{p}: {2 if p == 'p3' else 1}" for p in nuevas])]
        for numero, cabecera in ((5, "EJEMPLO DE LA CLASE asoc"), (6, "EJEMPLO DE LA CLASE iterador_asoc")):
            for teclas, eco, cuentas in casos:
                with self.subTest(programa=numero, teclas=teclas[:20]):
                    r = self.cuentas(numero, teclas, cabecera)
                    self.assertEqual(r.filas[2:2 + len(eco) + len(cuentas) + 1], eco + cuentas + [""])

    def test_palabras_de_mas_de_255_caracteres(self):
        # A console line holds 255 characters: the word is its first 255.
        larga = "x" * 250 + "y" * 50
        r = self.cuentas(5, larga + "{Enter}" + larga[:255] + "{Enter}{Ctrl-Z}", "EJEMPLO DE LA CLASE asoc")
        self.assertEqual("".join(r.filas_completas[2:]).rstrip().split("^Z")[1].strip(), larga[:255] + ": 2")

    def test_sin_memoria_para_las_palabras(self):
        palabras = "{Enter}".join(" ".join(f"{i:03}" * 33 for i in range(j, j + 2)) for j in range(0, 40, 2))
        r = correr(5, palabras + "{Enter}{Ctrl-Z}x", MAGIRO_MEMORY="20000")
        self.assertEqual(r.status, 0)
        self.assertTrue(r.texto.replace("\n", "").endswith("039" * 33 + ": 1"), r.texto)
        for numero in (5, 6):
            with self.subTest(programa=numero):
                r = correr(numero, palabras + "{Enter}{Ctrl-Z}x", MAGIRO_MEMORY="2500")
                self.assertEqual(r.status, 1)
                self.assertEqual(r.filas_desde("ERROR")[0], "ERROR: Memoria insuficiente.")


class Fecha(unittest.TestCase):
    def test_fecha_del_sistema_y_diferencias(self):
        # The system date is the local one: the time zone decides the day.
        casos = [("UTC0", "946684800", "1/1/2000"),
                 ("EST5", "946684800", "31/12/1999"),
                 ("UTC0", "1709251199", "29/2/2024")]
        for tz, inicio, hoy in casos:
            with self.subTest(tz=tz, inicio=inicio):
                r = correr(7, "x", TZ=tz, MAGIRO_CLOCK_START=inicio)
                self.assertEqual(r.status, 0)
                self.assertEqual(r.filas[:13], [
                    "EJEMPLO DE LA CLASE fecha", "",
                    '*** Declarando: fecha f1, f2 (1, 4, 1993), f3 ("5/4/1993");',
                    "f1: " + hoy, "f2: 1/4/1993", "f3: 5/4/1993", "",
                    "*** Ejecutando f3 - f2 para calcular diferencia de días.",
                    "Número de días entre 5/4/1993 y 1/4/1993: 4", "",
                    "*** Ejecutando f2 += 3 para sumarle 3 días a la fecha f2.", "f2: 4/4/1993", ""])


if __name__ == "__main__":
    unittest.main()
