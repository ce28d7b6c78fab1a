"""End-to-end runs of DEMOCPP's lessons 6 to 8: vectors with index ranges,
the counters, the fractions, the file copy, the shared-text string and the
word counter."""

import os
import unittest

import lessons_run
from lessons_run import SCRIPT_ENDED, correr_democpp


class VectorInd(unittest.TestCase):
    def test_tres_vectores_y_el_indice_de_mas(self):
        r = correr_democpp(6, 1, "x")
        self.assertEqual(r.status, 1)
        self.assertEqual(r.filas[:12], [
            "EJEMPLO DE LA CLASE vector_ind", "", "", "Vector x: [ -2 -1 0 1 2 3 4 5 6 7 ]", "",
            "Vector y: [ 4 5 6 7 8 ]", "", "Vector z: [ 0 1 2 3 4 5 6 7 8 9 ]", "",
            "Intentando acceder a x[8]", "Error en clase vector_ind: Indice fuera de rango.", ""])
        self.assertEqual(correr_democpp(6, 1, "").status, SCRIPT_ENDED)  # the error waits for a key

    def test_sin_memoria(self):
        r = correr_democpp(6, 1, "x", MAGIRO_MEMORY="1")
        self.assertEqual(r.status, 1)
        self.assertEqual(r.filas[:4], ["EJEMPLO DE LA CLASE vector_ind", "",
                                       "Error en clase vector: Memoria insuficiente.", ""])


class Contadores(unittest.TestCase):
    def test_cuatro_contadores(self):
        r = correr_democpp(7, 1, "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:9], [
            "EJEMPLO SOBRE LAS CLASES DE CONTADORES.", "",
            "Probando objeto de tipo contador: 32764 32765 32766 32767 32767 32767", "",
            "Probando objeto de tipo contador_con_valor_maximo: -1 0 1 2 3 4 5 6 7", "",
            "Probando objeto de tipo contador_con_valor_minimo: 10 9 8 7 6 5 5 5 5", "",
            "Probando objeto de tipo contador_con_rango: -5 -4 -3 -2 -1 0 1 2 3 4 5"])


class Fraccion(unittest.TestCase):
    LEER = "Introduce x en la forma n/d: "

    def test_operaciones_anunciadas(self):
        r = correr_democpp(8, 1, "6/4{Enter}x")
        self.assertEqual(r.status, 0)
        pasos = [("z = x = --y - 2;", "-8/3", "-2/3", "-2.66667"),
                 ("x = fraccion(1,3) - 5, y = fraccion(10,-5) + fraccion(1,5) * 3;", "-14/3", "-7/5", "-2.66667"),
                 ("z = x - (y == 5), z = long (z), x += x -= z, y = x / z;", "-4/3", "1/3", "-4"),
                 ("z *= (x == y) < (z != y), y /= x;", "-4/3", "-1/4", "-4")]
        esperado = ["EJEMPLO DE LA CLASE fraccion", "",
                    "*** Declarando: fraccion x = 4 / 2, y (3, 9); double z = -x;", "x = 2", "y = 1/3", "z = -2"]
        for texto, x, y, z in pasos:
            esperado += ["*** Ejecutando: " + texto, "x = " + x, "y = " + y, "z = " + z]
        esperado += ['*** Ejecutando: cout << "\\nIntroduce x en la forma n/d: ", cin >> x;',
                     self.LEER + "6/4", "x = 6/4"]
        self.assertEqual(r.filas[:25], esperado + [""] * (25 - len(esperado)))

    def test_lectura_tal_como_se_escribe(self):
        casos = [("6/4{Enter}", [self.LEER + "6/4"], "6/4"),
                 ("3/-4{Enter}", [self.LEER + "3/-4"], "3/-4"),
                 ("5/1{Enter}", [self.LEER + "5/1"], "5"),
                 ("5/0{Enter}", [self.LEER + "5/0"], "5/0"),  # shown, never used in arithmetic
                 ("3000000000/7{Enter}", [self.LEER + "3000000000/7"], "-1294967296/7"),
                 # asked again after what is not a fraction, or an end of file
                 ("tres/4{Enter}{Ctrl-Z}3/4{Enter}",
                  [self.LEER + "tres/4", "", self.LEER + "^Z", "", self.LEER + "3/4"], "3/4")]
        for teclas, eco, x in casos:
            with self.subTest(teclas=teclas):
                r = correr_democpp(8, 1, teclas + "x")
                self.assertEqual(r.status, 0)
                self.assertEqual(r.filas_desde(self.LEER), eco + ["x = " + x])


Ficheros = lessons_run.Carpeta


class CopiaDeFicheros(Ficheros):
    CABECERA = ["", "COPIAR fichero_fuente en fichero_destino."]

    def copiar(self, fuente, destino, mas=""):
        return correr_democpp(8, 2, f"{fuente}{{Enter}}{destino}{{Enter}}{mas}")

    def test_copia_sin_cambios(self):
        datos = b"primera\r\nsegunda\r\n\x1a\xa4\x00fin"
        for nombre in ("copia.txt", "año copia.txt"):  # a name with blanks and a code page 437 letter
            with self.subTest(nombre=nombre):
                r = self.copiar(self.escribir("fuente.txt", datos), self.ruta(nombre))
                self.assertEqual(r.status, 0)  # no key is awaited
                self.assertEqual(r.filas[:5], self.CABECERA + [
                    "Introduce fichero fuente: " + self.ruta("fuente.txt"),
                    "Introduce fichero destino: " + self.ruta(nombre), "Copia completada."])
                self.assertEqual(self.leer(nombre), datos)
        r = self.copiar(self.escribir("vacio", b""), self.ruta("otro"))
        self.assertEqual((r.status, self.leer("otro")), (0, b""))

    def test_desde_y_hacia_la_consola(self):
        r = self.copiar("con", self.ruta("tecleado.txt"), "hola{Enter}adiós{Enter}{Ctrl-Z}")
        self.assertEqual(r.status, 0)
        self.assertEqual(self.leer("tecleado.txt"), "hola\nadiós\n".encode("cp437"))
        r = self.copiar(self.escribir("texto", "línea uno\nlínea dos\n".encode("cp437")), "CON")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[4:7], ["línea uno", "línea dos", "Copia completada."])
        self.assertNotIn("CON", os.listdir(self.dir))

    def test_fallos_de_los_ficheros(self):
        fuente = self.escribir("fuente.txt", b"datos\n")
        carpeta = self.ruta("carpeta")
        os.mkdir(carpeta)
        casos = [(self.ruta("falta"), self.ruta("nuevo"),
                  f"No se puede abrir el fichero fuente {self.ruta('falta')} para lectura."),
                 ("", self.ruta("nuevo"), "No se puede abrir el fichero fuente  para lectura."),
                 (fuente, carpeta, f"No se puede abrir el fichero destino {carpeta} para escritura."),
                 (fuente, self.ruta("no/hay/tal"),
                  f"No se puede abrir el fichero destino {self.ruta('no/hay/tal')} para escritura."),
                 # the same file, however it is named, is refused before it is emptied
                 (fuente, fuente, f"No se puede copiar el fichero {fuente} sobre sí mismo."),
                 (fuente, os.path.join(self.dir, ".", "fuente.txt"),
                  f"No se puede copiar el fichero {fuente} sobre sí mismo."),
                 # a folder cannot be opened, and a full disk cannot be written
                 (carpeta, self.ruta("nuevo"), f"No se puede abrir el fichero fuente {carpeta} para lectura."),
                 (fuente, "/dev/full", "Error al escribir en el fichero destino /dev/full.")]
        for origen, destino, mensaje in casos:
            with self.subTest(mensaje=mensaje):
                r = self.copiar(origen, destino)
                self.assertEqual(r.status, 255)
                self.assertEqual(r.filas_desde("Introduce fichero destino")[1:], [mensaje])
                self.assertNotIn("nuevo", os.listdir(self.dir))
                self.assertEqual(self.leer("fuente.txt"), b"datos\n")

    def test_nombres_largos(self):
        # At most 127 characters of a name: the rest of its line is dropped,
        # and the next question reads a line of its own.
        r = self.copiar("x" * 200, self.ruta("nuevo"))
        self.assertEqual(r.status, 255)
        texto = "".join(r.filas_completas)
        self.assertIn("Introduce fichero destino: " + self.ruta("nuevo"), texto)
        self.assertIn("No se puede abrir el fichero fuente " + "x" * 127 + " para lectura.", texto)


class CadenaCompartida(unittest.TestCase):
    @staticmethod
    def esperado(s1, s2, distintas, indice):
        return ["EJEMPLO DE LA CLASE string", "", "Declarando: string s1, s2, s3;", "",
                "Introduce s1: " + s1, "", "Introduce s2: " + s2, "",
                "Asignando: s3 = s1;   s3: " + s1, "", "Comparando: s1 != s2: " + distintas, "",
                "Comparando: s1 == s3: 1", "", "Indexando: s2[5]: " + indice]

    def test_asignar_comparar_indexar(self):
        casos = [("hola mundo", "hola mundo", "0", "m", 0),
                 ("hola mundo", "hola, mundo", "1", " ", 0),
                 ("ñandú", "ñandúes", "1", "e", 0),
                 ("hola mundo", "holas", "1", "", 0),  # its terminating null: accepted
                 ("hola mundo", "hola", "1", "", 1)]    # one past: refused after the label
        for s1, s2, distintas, indice, status in casos:
            with self.subTest(s2=s2):
                r = correr_democpp(8, 3, f"{s1}{{Enter}}{s2}{{Enter}}x")
                self.assertEqual(r.status, status)
                esperado = self.esperado(s1, s2, distintas, indice)
                self.assertEqual(r.filas[:15], esperado[:14] + [esperado[14].rstrip()])
                if status:
                    self.assertEqual(r.filas[15], "Error: índice fuera de rango")

    def test_fin_de_fichero_deja_el_texto_vacio(self):
        r = correr_democpp(8, 3, "{Ctrl-Z}{Ctrl-Z}x")
        self.assertEqual(r.status, 1)
        self.assertEqual(r.filas[4:16], self.esperado("^Z", "^Z", "0", "")[4:8] + [
            "Asignando: s3 = s1;   s3:", "", "Comparando: s1 != s2: 0", "", "Comparando: s1 == s3: 1", "",
            "Indexando: s2[5]:", "Error: índice fuera de rango"])


class ContadorDePalabras(Ficheros):
    PREGUNTA = "Introduce nombre de fichero: "

    def contar(self, nombre):
        r = correr_democpp(8, 4, f"{nombre}{{Enter}}")
        self.assertEqual(r.filas[:2], ["CONTADOR DE PALABRAS DE UN FICHERO.", self.PREGUNTA + nombre])
        return r

    def test_cuenta_palabras(self):
        casos = [(b"", "0 palabras"), (b"uno", "1 palabra"), (b"uno\n", "1 palabra"),
                 (b"uno  dos\n", "2 palabras"), (b" \t\r\n\v\f ", "0 palabras"),
                 (b"a\tb\rc\vd\fe\r\nf", "6 palabras"), (b"\xa4and\xa3 y m\xa0s", "3 palabras"),
                 # a word longer than 255 characters counts once
                 (b"x" * 600 + b" y", "2 palabras")]
        for datos, cuenta in casos:
            with self.subTest(datos=datos[:12]):
                nombre = self.escribir("f.txt", datos)
                r = self.contar(nombre)
                self.assertEqual(r.status, 0)  # no key is awaited
                self.assertEqual(r.filas_desde("En el fichero"), [f"En el fichero {nombre} hay {cuenta}."])

    def test_nombre_en_la_pagina_de_codigos_437(self):
        self.escribir("año.txt", b"uno dos tres")
        r = self.contar(self.ruta("año.txt"))
        self.assertEqual(r.filas_desde("En el fichero"), [f"En el fichero {self.ruta('año.txt')} hay 3 palabras."])

    def test_fallos(self):
        carpeta = self.ruta("carpeta")
        os.mkdir(carpeta)
        for nombre, mensaje in [(self.ruta("falta"), f"Error al intentar abrir el fichero {self.ruta('falta')}"),
                                (carpeta, f"Error al intentar abrir el fichero {carpeta}")]:
            with self.subTest(nombre=nombre):
                r = self.contar(nombre)
                self.assertEqual(r.status, 255)
                self.assertEqual(r.filas[2:], [mensaje] + [""] * 22)


if __name__ == "__main__":
    unittest.main()
