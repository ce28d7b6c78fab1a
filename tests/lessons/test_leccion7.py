"""End-to-end runs of DEMOC's lesson 7: the tester of the string functions
on pointers, and the two programs that write numbers in Spanish words."""

import unittest

from lessons_run import SCRIPT_ENDED, correr_democ

REPETIR = "¿Deseas probar otra vez esta función (S/N)?"
PULSA_ESC = "Pulsa ESC para terminar o cualquier otra tecla para seguir"
TITULO = "PROGRAMA: ESCRITURA ALFABETICA DE NUMEROS"


def probar(teclas, **entorno):
    return correr_democ(7, 1, teclas, **entorno)


def salidas(r):
    """The non-empty rows between the outputs heading and the repeat question."""
    filas = r.filas_desde("VALORES DE SALIDA:")
    return [f for f in filas[1:filas.index(REPETIR)] if f]


class Probador(unittest.TestCase):
    def test_menu_de_veintiuna_funciones(self):
        r = probar("")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:2], ["FUNCIONES PARA PROBAR:", ""])
        self.assertEqual(r.filas[2], "A.- longitud_string" + " " * 21 + "B.- longitud_string_version_2")
        self.assertEqual(r.filas[6], "I.- copiar_rapido_string" + " " * 16
                         + "J.- copiar_string_con_chequeo_de_indice")
        self.assertEqual(r.filas[11:15], ["S.- ascii_a_int" + " " * 25 + "T.- int_a_ascii",
                                          "U.- salvar_string", "",
                                          "Tecla letra correspondiente a función a probar (ESC para salir):"])

    def test_solo_sus_letras_y_esc(self):
        # V to Z, digits, punctuation and extended keys (Delete's scan code is
        # S's) are ignored; ESC ends the program there.
        r = probar("vwz059.-{Del}{Down}{F1}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[0], "FUNCIONES PARA PROBAR:")
        r = probar("{Del}u")
        self.assertEqual(r.filas[2], "char *salvar_string (char *s);")

    def test_funciones(self):
        # key, what is typed at the prompts, the outputs shown
        casos = [
            ("a", "abcdef{Enter}", ["valor_devuelto: 6"]),
            ("b", "abcdef{Enter}", ["valor_devuelto: 6"]),
            ("c", "abcdef{Enter}", ["valor_devuelto: 6"]),
            ("C", "x{Enter}", ["valor_devuelto: 1"]),
            ("d", "abcabc{Enter}c", ["valor_devuelto: 2"]),
            ("d", "abcabc{Enter}z", ["valor_devuelto: -1"]),
            ("e", "abcabc{Enter}{Left}b", ["valor_devuelto: 2"]),
            ("f", "abcabc{Enter}bx", ["s: axcaxc"]),
            ("g", "aBz{lbrace}ñ1{Enter}", ["s: ABZ{ñ1"]),
            ("h", "AbZ[Ñ1{Enter}", ["s: abz[Ñ1"]),
            ("i", "abc{Enter}", ["s2: abc"]),
            ("j", "abcdef{Enter}4{Enter}", ["s2: abc", "valor_devuelto: 1"]),
            ("j", "abc{Enter}4{Enter}", ["s2: abc", "valor_devuelto: 0"]),
            ("j", "abc{Enter}32767{Enter}", ["s2: abc", "valor_devuelto: 0"]),
            ("j", "abc{Enter}-3{Enter}", ["s2:", "valor_devuelto: 1"]),
            ("k", "hola{Enter}", ["s2: hola"]),
            ("l", "def{Enter}abc{Enter}", ["s2: abcdef"]),
            ("l", "x" * 35 + "{Enter}" + "y" * 35 + "{Enter}", ["s2: " + "y" * 35 + "x" * 35]),
            ("m", "abc{Enter}ABC{Enter}1{Enter}", ["valor_devuelto: 1"]),
            ("m", "abc{Enter}ABC{Enter}0{Enter}", ["valor_devuelto: 0"]),
            ("n", "Abc{Enter}abc{Enter}0{Enter}", ["valor_devuelto: 2"]),
            ("n", "Abc{Enter}abc{Enter}1{Enter}", ["valor_devuelto: 0"]),
            ("n", "abc{Enter}ab{Enter}0{Enter}", ["valor_devuelto: 1"]),
            ("o", "ab{Enter}abc{Enter}", ["valor_devuelto: -99"]),
            ("o", "abc{Enter}ab{Enter}", ["valor_devuelto: 99"]),
            ("o", "abc{Enter}abd{Enter}", ["valor_devuelto: -1"]),
            ("o", "abc{Enter}abc{Enter}", ["valor_devuelto: 0"]),
            ("p", "abc{Enter}abd{Enter}0{Enter}", ["valor_devuelto: 2"]),
            ("p", "abc{Enter}ABC{Enter}1{Enter}", ["valor_devuelto: -1"]),
            ("p", "abc{Enter}ABC{Enter}0{Enter}", ["valor_devuelto: 0"]),
            ("q", "ab{Enter}xxabab{Enter}", ["valor_devuelto: 2"]),
            ("r", "aa{Enter}aaaa{Enter}", ["valor_devuelto: 3"]),
            ("s", "-123{Enter}", ["valor: -123", "valor_devuelto: 0"]),
            ("s", "12a{Enter}", ["valor: 12", "valor_devuelto: -1"]),
            ("s", "-12a{Enter}", ["valor: 12", "valor_devuelto: -1"]),
            ("s", "40000{Enter}", ["valor: -25536", "valor_devuelto: 0"]),
            ("t", "0{Enter}", ["string: 0"]),
            ("t", "-45{Enter}", ["string: -45"]),
            ("t", "-32768{Enter}", ["string: -32768"]),
            ("t", "32767{Enter}", ["string: 32767"]),
            ("t", "x{Enter}7{Enter}", ["string: 7"]),  # asked again
            ("u", "abc{Enter}", ["valor devuelto: abc"]),
        ]
        for tecla, teclas, esperado in casos:
            with self.subTest(tecla=tecla, teclas=teclas):
                r = probar(tecla + teclas)
                self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
                self.assertEqual(salidas(r), esperado, r.texto)

    def test_una_prueba_entera(self):
        r = probar("jabcdef{Enter}4{Enter}")
        self.assertEqual(r.filas_desde("FUNCION:"), [
            "FUNCION:", "",
            "int copiar_string_con_chequeo_de_indice (char *s1, char *s2,",
            " " * 41 + "int numero_maximo_de_caracteres);", "", "",
            "VALORES DE ENTRADA:", "",
            "s1 (35 caracteres máximo): abcdef", "",
            "numero_maximo_de_caracteres: 4", "", "",
            "VALORES DE SALIDA:", "",
            "s2: abc", "",
            "valor_devuelto: 1", "", "", "",
            REPETIR])
        r = probar("fabc{Enter}bc")
        self.assertEqual(r.filas[2:4], ["void reemplazar_caracter_en_string (char *s, char viejo_caracter,",
                                        " " * 36 + "char nuevo_caracter);"])
        self.assertEqual(r.filas[8:13], ["s (35 caracteres máximo): abc", "", "viejo_caracter: b", "",
                                         "nuevo_caracter: c"])

    def test_repetir_volver_y_salir(self):
        # S repeats the same function on a cleared screen; an extended key at
        # the question is one key and is ignored; N goes back to the menu.
        r = probar("aabc{Enter}{Del}sxy{Enter}")
        self.assertEqual(r.filas[2], "int longitud_string (char *s);")
        self.assertEqual(salidas(r), ["valor_devuelto: 2"])
        r = probar("aabc{Enter}n{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[0], "FUNCIONES PARA PROBAR:")

    def test_sin_memoria_para_la_copia(self):
        r = probar("uabc{Enter}", MAGIRO_MEMORY="0")
        self.assertEqual(salidas(r), ["ERROR: Memoria insuficiente."])
        # The tester goes on: the next copy is made when there is room again.
        r = probar("uabc{Enter}n{Esc}", MAGIRO_MEMORY="0")
        self.assertEqual(r.status, 0)

    def test_palabras_largas_se_cortan_a_35(self):
        # The rest of a long word is the next prompt's word, as with scanf.
        r = probar("l" + "a" * 40 + "{Enter}")
        self.assertEqual(salidas(r), ["s2: " + "a" * 5 + "a" * 35])


def nombre(r):
    """The text after "Nombre: " up to the prompt to go on, rows joined."""
    texto = "".join(r.filas_completas)
    inicio = texto.rindex("Nombre: ") + len("Nombre: ")
    return texto[inicio:texto.rindex(PULSA_ESC)].strip()


class NumerosEnLetras(unittest.TestCase):
    def test_nombres(self):
        casos = [("0", None, "CERO"), ("000", None, "CERO"), ("", None, "NO SE HA INTRODUCIDO NINGUN NUMERO"),
                 ("1", "{Enter}", "UNO"), ("1", "f", "UNA"), ("0001", "m", "UNO"), ("21", "M", "VEINTIUNO"),
                 ("21000", "F", "VEINTIUNA MIL"), ("1021000", "m", "UN MILLON VEINTIUN MIL"),
                 ("200200", "f", "DOSCIENTAS MIL DOSCIENTAS"), ("200000000", "f", "DOSCIENTOS MILLONES"),
                 ("65536000000", "m", "SESENTA Y CINCO MIL QUINIENTOS TREINTA Y SEIS MILLONES"),
                 ("1" + "0" * 12, "m", "UN BILLON"), ("1" + "0" * 30, "F", "UN QUINTILLON")]
        for cifras, genero, esperado in casos:
            with self.subTest(cifras=cifras, genero=genero):
                r = correr_democ(7, 2, cifras + "{Enter}" + (genero or ""))
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(nombre(r), esperado)
                filas = r.filas_desde(TITULO)
                self.assertEqual(filas[:2], [TITULO, ""])
                self.assertEqual(filas[2], ("Introduce número: " + cifras).rstrip())
                if genero is None:
                    self.assertEqual(filas[3:5], ["", "Nombre: " + esperado])
                else:
                    letra = "M" if genero in "{Enter}mM" else "F"
                    self.assertEqual(filas[3:7], [
                        "", "Género (M o ENTER: masculino, F: femenino): " + letra, "", "Nombre: " + esperado])
                self.assertEqual(filas[-2:], ["", PULSA_ESC])

    def test_el_genero_solo_acepta_sus_teclas(self):
        # Extended keys (Delete, F6: scan codes of S and @) and other letters pass.
        r = correr_democ(7, 2, "1{Enter}{Del}{F6}xq{Right}f")
        self.assertEqual(nombre(r), "UNA")

    def test_treinta_y_cinco_cifras_como_maximo(self):
        r = correr_democ(7, 2, "9" * 40 + "{Enter}m")
        self.assertTrue(nombre(r).startswith(
            "NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE QUINTILLONES NOVECIENTOS"), nombre(r))
        self.assertTrue(nombre(r).endswith("MIL NOVECIENTOS NOVENTA Y NUEVE"), nombre(r))
        self.assertIn("Introduce número: " + "9" * 35, r.texto)

    def test_numero_incorrecto(self):
        for tecleado in ["12a", " 1", "1 ", "-1", "1.5", "ñ", "{Esc}", "{Ctrl-Z}"]:
            with self.subTest(tecleado=tecleado):
                r = correr_democ(7, 2, tecleado + "{Enter}7{Enter}")
                filas = r.filas_desde(TITULO)
                self.assertEqual(filas[3:6], ["Número incorrecto.", "", "Introduce número: 7"])
                self.assertTrue(filas[-1].startswith("Género"))

    def test_seguir_borra_la_pregunta_y_esc_termina(self):
        # An extended key goes on, as any other key; only ESC ends.
        r = correr_democ(7, 2, "5{Enter}m{Del}0{Enter}{Esc}")
        self.assertEqual(r.status, 0)
        filas = r.filas_desde("Nombre: CINCO")
        self.assertEqual(filas, ["Nombre: CINCO", "", TITULO, "", "Introduce número: 0", "", "Nombre: CERO",
                                 "", PULSA_ESC])


def palabras(r):
    """The words written between the columns, as rows."""
    filas = r.filas
    inicio = max(i for i, f in enumerate(filas) if f == "Nombre correspondiente al número introducido:")
    return filas[inicio + 2:filas.index(PULSA_ESC, inicio) - 2]


class NumerosFlotantes(unittest.TestCase):
    def test_nombres(self):
        casos = [("-1.5", "m", "MENOS UNO COMA CINCO"), ("+2", "m", "MAS DOS"),
                 ("1e3", "m", "UNO POR DIEZ ELEVADO A TRES"),
                 ("2E-3", "m", "DOS POR DIEZ ELEVADO A MENOS TRES"), ("0.5", "{Enter}", "CERO COMA CINCO"),
                 ("5.", "m", "CINCO COMA NO SE HA INTRODUCIDO NINGUN NUMERO"),
                 ("", "m", "NO SE HA INTRODUCIDO NINGUN NUMERO"), ("5.05", "m", "CINCO COMA CINCO"),
                 ("-21.21", "f", "MENOS VEINTIUNA COMA VEINTIUNA"), ("  12", "m", "DOCE"),
                 ("0", "f", "CERO")]
        for tecleado, genero, esperado in casos:
            with self.subTest(tecleado=tecleado):
                r = correr_democ(7, 3, tecleado + "{Enter}" + genero + "2 79{Enter}")
                self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
                letra = "F" if genero == "f" else "M"
                filas = r.filas_desde(TITULO)
                self.assertEqual(filas[:7], [
                    TITULO, "", ("Introduce número: " + tecleado).rstrip(), "",
                    "Género (M o ENTER: masculino, F: femenino): " + letra, "",
                    "Introduce las dos columnas (entre 2 y 79 con diferencia mínima 10): 2 79"])
                self.assertEqual(filas[7:9], ["", "Nombre correspondiente al número introducido:"])
                self.assertEqual(palabras(r), [" " + esperado])

    def test_solo_constantes_decimales_de_c(self):
        for tecleado in ["1e", ".", "-", "0x10", "0x1p3", "inf", "nan", "INFINITY", "1 ", " ", "1,5", "1e+",
                         "--1", "1.2.3"]:
            with self.subTest(tecleado=tecleado):
                r = correr_democ(7, 3, tecleado + "{Enter}7{Enter}")
                filas = r.filas_desde(TITULO)
                self.assertEqual(filas[3:6], ["Número incorrecto.", "", "Introduce número: 7"])
                self.assertTrue(filas[-1].startswith("Género"))

    def test_columnas(self):
        # The example of the lesson: CIENTO on one line, VEINTITRES on the next.
        r = correr_democ(7, 3, "123{Enter}m2 11{Enter}")
        self.assertEqual(palabras(r), [" CIENTO", " VEINTITRES"])
        r = correr_democ(7, 3, "-21000021.5e-7{Enter}f21 40{Enter}")
        self.assertEqual(palabras(r), [" " * 20 + "MENOS VEINTIUN", " " * 20 + "MILLONES VEINTIUNA",
                                       " " * 20 + "COMA CINCO POR DIEZ",
                                       " " * 20 + "ELEVADO A MENOS", " " * 20 + "SIETE"])

    def test_columnas_incorrectas(self):
        incorrecto = "Los números de columnas introducidos son incorrectos."
        for tecleado in ["2 10", "1 20", "2 80", "30 20", "-5 20", "x", "2 x", "{Ctrl-Z}"]:
            with self.subTest(tecleado=tecleado):
                r = correr_democ(7, 3, "123{Enter}m" + tecleado + "{Enter}2 11{Enter}")
                filas = r.filas_desde("Introduce las dos columnas")
                self.assertEqual(filas[1:4], ["", incorrecto, ""], r.texto)
                self.assertEqual(palabras(r), [" CIENTO", " VEINTITRES"])

    def test_seguir_y_terminar(self):
        r = correr_democ(7, 3, "1{Enter}m2 79{Enter}{Down}2{Enter}f2 79{Enter}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas_desde(" UNO")[:4], [" UNO", "", "", TITULO])
        self.assertEqual(palabras(r), [" DOS"])


if __name__ == "__main__":
    unittest.main()
