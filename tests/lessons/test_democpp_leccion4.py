"""End-to-end runs of DEMOCPP's lesson 4: the integer set, the character
list, the timer and the direct screen writer."""

import unittest

import harness
from lessons_run import SCRIPT_ENDED, correr_democpp, enteros


def correr(numero, teclas, **entorno):
    return correr_democpp(4, numero, teclas, **entorno)


MIEMBROS = "Introduce el número de miembros del conjunto: "
MAXIMO = "Introduce el valor máximo de los miembros del conjunto: "
ELEMENTOS = "Elementos en el conjunto de enteros: "


class ConjuntoDeEnteros(unittest.TestCase):
    def test_lleno_al_azar_y_en_orden(self):
        r = correr(1, "5{Enter}5{Enter}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:5], ["EJEMPLO DE LA CLASE conj_int", "", MIEMBROS + "5",
                                       MAXIMO + "5", ELEMENTOS + "1 2 3 4 5"])
        r = correr(1, "20{Enter}50{Enter}x")
        valores = enteros([" ".join(r.filas_desde(ELEMENTOS))[len(ELEMENTOS):]])
        self.assertEqual(len(valores), 20)
        self.assertEqual(valores, sorted(set(valores)))
        self.assertTrue(all(1 <= v <= 50 for v in valores))

    def test_tamano_ilegal_antes_de_sortear(self):
        for m, n in (("6", "5"), ("0", "5"), ("-3", "10"), ("70000", "5")):  # 70000 is 4464
            with self.subTest(m=m, n=n):
                r = correr(1, f"{m}{{Enter}}{n}{{Enter}}x")
                self.assertEqual(r.status, 1)
                self.assertEqual(r.filas[3:6], [MAXIMO + n, "", "conjunto: tamaño de conj_int ilegal"])
                self.assertEqual(correr(1, f"{m}{{Enter}}{n}{{Enter}}").status, SCRIPT_ENDED)

    def test_respuesta_ilegible_pregunta_otra_vez(self):
        r = correr(1, "tres{Enter}{Ctrl-Z}3{Enter}{Ctrl-Z}- 1{Enter}3{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.filas[2:9], [MIEMBROS + "tres", MIEMBROS + "^Z", MIEMBROS + "3",
                                        MAXIMO + "^Z", MAXIMO + "- 1", MAXIMO + "3",
                                        ELEMENTOS + "1 2 3"])

    def test_lo_que_sobra_de_una_respuesta_pregunta_otra_vez_en_su_fila(self):
        # The rest of the first line fails the next question without an
        # echo: the question asked again starts on a row of its own.
        r = correr(1, "5x{Enter}5{Enter}x")
        self.assertEqual(r.status, 0, r.texto)
        self.assertEqual(r.filas[2:6], [MIEMBROS + "5x", MAXIMO.rstrip(), MAXIMO + "5", ELEMENTOS + "1 2 3 4 5"])


class ListaDeCaracteres(unittest.TestCase):
    PREGUNTA = "Introduce cadena a introducir en la lista de caracteres: "

    def test_sale_al_reves(self):
        larga = "abcdefghij" * 30
        casos = [("abc{Enter}", "c -> b -> a -> NULL"),
                 ("  x  y{Enter}", "x -> NULL"),
                 ("ñú{Enter}", "ú -> ñ -> NULL"),
                 ("{Ctrl-Z}", "NULL"),
                 # at most 255 characters are read
                 (larga + "{Enter}", "".join(c + " -> " for c in reversed(larga[:255])) + "NULL")]
        for teclas, contenido in casos:
            with self.subTest(teclas=teclas[:12]):
                r = correr(2, teclas + "x")
                self.assertEqual(r.status, 0)
                self.assertEqual(r.filas[:2], ["EJEMPLO DE LA CLASE lista", ""])
                texto = "".join(r.filas_completas[2:]).rstrip()
                self.assertTrue(texto.endswith("Contenido de la lista: " + contenido), texto)


class Temporizador(unittest.TestCase):
    TEXTO = ["", "Ejemplo de la clase timer. En la primera frase, cada letra se escribirá un",
             "cuarto de segundo después de que se haya terminado de escribir la anterior.",
             "En la segunda frase, cada letra se escribirá un cuarto de segundo después",
             "de que se haya empezado a escribir la anterior.", ""]
    PRIMERA, SEGUNDA = "Esta es la primera frase.", "Esta es la segunda frase."

    def test_una_letra_cada_cuatro_ticks(self):
        # The first letter goes out one tick after the start, then one every
        # four ticks of 1/18.2 s; the writing itself takes no virtual time,
        # so both sentences keep the same pace.
        instantes = [500, 1500, 3000, 5400, 5600, 8000, 11000]
        r = harness.run("DEMOCPP", "!", "4", "3", keys="".join(
            f"{{wait {t - a}}}{{dump}}" for a, t in zip([0] + instantes, instantes)) + "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(len(r.marks), len(instantes))
        letras = 2 * len(self.PRIMERA)
        for instante, pantalla in zip(instantes, r.marks):
            tick = int(instante * 18.2 / 1000)
            escritas = min(letras, (tick - 1) // 4 + 1)
            esperadas = [self.PRIMERA[:escritas]]
            if escritas > len(self.PRIMERA):
                esperadas = [self.PRIMERA, self.SEGUNDA[:escritas - len(self.PRIMERA)]]
            with self.subTest(instante=instante):
                self.assertEqual([f.rstrip() for f in pantalla[:6]], self.TEXTO)
                self.assertEqual([f.rstrip() for f in pantalla[6:6 + len(esperadas)]], esperadas)
        self.assertEqual(r.screen[6:10], [self.PRIMERA, self.SEGUNDA, "",
                                         "Pulsa cualquier tecla para salir de programa."])


class EscrituraDirectaEnPantalla(unittest.TestCase):
    def test_celdas_sin_mover_el_cursor_ni_desplazar(self):
        # On every adapter: B000h on Hercules, B800h on the others.
        for adaptador in ("vga", "cga", "herc", "none"):
            with self.subTest(adaptador=adaptador):
                r = correr(4, "x", MAGIRO_GRAPHICS=adaptador)
                self.assertEqual(r.status, 0)
                arriba, abajo = "▒" * 40 + "▓" * 40, "░" * 80
                self.assertEqual(r.filas, [arriba] * 24 + [abajo])
                self.assertEqual(r.cursor, (1, 1))
                self.assertEqual(r.stderr, "")

    def test_atributos_por_mitades(self):
        r = harness.run("DEMOCPP", "!", "4", "4", keys="x")
        for fila, izquierda, derecha in ((1, 0x07, 0x07), (12, 0x07, 0x07), (13, 0x70, 0x70),
                                         (24, 0x70, 0x70), (25, 0x07, 0x70)):
            with self.subTest(fila=fila):
                self.assertEqual({r.attr(x, fila) for x in range(1, 41)}, {izquierda})
                self.assertEqual({r.attr(x, fila) for x in range(41, 81)}, {derecha})


if __name__ == "__main__":
    unittest.main()
