"""End-to-end runs of DEMOC's lesson 8: the linked list, the search tree and
the hash table, driven from their menus of operations."""

import os
import tempfile
import unittest

import harness
from lessons_run import SCRIPT_ENDED, correr_democ

MEMORIA = "ERROR: Memoria insuficiente."
LISTA = "Operación a realizar (Añadir, Quitar, Buscar, Listar, Ordenar, Salir):"
ARBOL = "Operación a realizar (Añadir, Quitar, Buscar, Listar, Salir):"
HASH = "Operación a realizar (Insertar, Quitar, Buscar, Listar, Salir):"


def ultima(r, comienzo):
    """The last row that begins with `comienzo`, without it."""
    filas = [f for f in r.filas if f.startswith(comienzo)]
    return filas[-1][len(comienzo):] if filas else None


def visibles(r):
    """The rows down to the last one written."""
    filas = r.filas
    return filas[:max(i for i, f in enumerate(filas) if f) + 1]


def listado_hash(r):
    """The rows of the hash table's last listing, below its heading."""
    filas = r.filas
    inicio = max(i for i, f in enumerate(filas) if f == "Elementos en listas de tabla hash:")
    fin = next(i for i in range(inicio, len(filas)) if filas[i].startswith(HASH))
    return filas[inicio + 1:fin]


def aniadir(*numeros):
    return "".join(f"a{n}{{Enter}}" for n in numeros)


class Lista(unittest.TestCase):
    def correr(self, teclas, **entorno):
        return correr_democ(8, 1, teclas, **entorno)

    def listado(self, teclas):
        r = self.correr(teclas)
        self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
        return ultima(r, "Elementos en lista: ")

    def test_aniadir_delante_y_ordenar(self):
        self.assertEqual(self.listado("l"), "(ninguno)")
        self.assertEqual(self.listado("o"), "(ninguno)")
        self.assertEqual(self.listado(aniadir(3, 1, 2) + "l"), "2 1 3")
        self.assertEqual(self.listado(aniadir(3, 1, 2) + "o"), "1 2 3")
        self.assertEqual(self.listado(aniadir(3, 1, 2) + "o" + aniadir(0) + "l"), "0 1 2 3")
        self.assertEqual(self.listado(aniadir(3, 1, 2) + "o" + aniadir(0, 5) + "L"), "5 0 1 2 3")
        self.assertEqual(self.listado(aniadir(4, -7, 4, 32767, -32768, 0) + "O"), "-32768 -7 0 4 4 32767")
        self.assertEqual(self.listado(aniadir(40000) + "l"), "-25536")  # 16-bit int

    def test_pantalla_de_una_sesion(self):
        r = self.correr("a7{Enter}b7{Enter}q7{Enter}Q7{Enter}B7{Enter}s")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas, [
            LISTA + " b", "", "Introduce número a buscar: 7", "", "Número 7 encontrado.", "",
            LISTA + " q", "", "Introduce número a quitar: 7", "", "Número 7 quitado de la lista.", "",
            LISTA + " Q", "", "Introduce número a quitar: 7", "", "El número 7 no se encuentra en la lista.", "",
            LISTA + " B", "", "Introduce número a buscar: 7", "", "Número 7 no encontrado.", "",
            LISTA + " s"])
        r = self.correr("a7{Enter}")
        self.assertEqual(r.filas[:8], ["", "PROGRAMA PARA PROBAR OPERACIONES CON UNA LISTA.", "",
                                       LISTA + " a", "", "Introduce número a añadir: 7", "", LISTA])

    def test_quitar_repetidos(self):
        r = self.correr(aniadir(7, 1, 7) + "q7{Enter}l")
        self.assertEqual(ultima(r, "Elementos en lista: "), "1 7")
        r = self.correr(aniadir(7, 1, 7) + "q7{Enter}q7{Enter}q7{Enter}l")
        self.assertEqual(ultima(r, "Elementos en lista: "), "1")
        self.assertEqual(r.filas[-9:-6], ["Introduce número a quitar: 7", "",
                                          "El número 7 no se encuentra en la lista."])


class Arbol(unittest.TestCase):
    def correr(self, teclas, **entorno):
        return correr_democ(8, 2, teclas, **entorno)

    def recorridos(self, teclas):
        r = self.correr(teclas + "lplTli")
        self.assertEqual(r.status, SCRIPT_ENDED, r.texto)
        filas = [f[len("Elementos en árbol: "):] for f in r.filas if f.startswith("Elementos en árbol: ")]
        return filas[-3:]

    def test_recorridos_y_quitas(self):
        siete = aniadir(50, 30, 70, 20, 40, 60, 80)
        self.assertEqual(self.recorridos(siete), ["50 30 20 40 70 60 80", "20 40 30 60 80 70 50",
                                                 "20 30 40 50 60 70 80"])
        self.assertEqual(self.recorridos(siete + "q50{Enter}")[0], "40 30 20 70 60 80")
        self.assertEqual(self.recorridos(aniadir(50, 30, 70, 20) + "q50{Enter}")[0], "30 20 70")
        self.assertEqual(self.recorridos(aniadir(5, 5))[2], "5 5")
        self.assertEqual(self.recorridos(aniadir(5, 5) + "q5{Enter}")[2], "5")
        self.assertEqual(self.recorridos(aniadir(9) + "q9{Enter}"), ["(ninguno)"] * 3)

    def test_mensajes(self):
        r = self.correr(aniadir(3) + "b3{Enter}b4{Enter}q4{Enter}q3{Enter}")
        texto = r.texto
        for linea in ["Número 3 encontrado.", "Número 4 no encontrado.",
                      "El número 4 no se encuentra en el árbol.", "Número 3 quitado del árbol."]:
            self.assertIn("\n" + linea + "\n", texto)
        r = self.correr("l{Del}x{Down}i")
        self.assertEqual(visibles(r)[-5:-2], ["Tipo de recorrido (Preorden, posTorden, Inorden): i", "",
                                          "Elementos en árbol: (ninguno)"])

    def test_arbol_degenerado_de_miles_de_nodos(self):
        # Numbers typed in order make a chain as deep as the tree is large.
        n = 5000
        for orden in (range(1, n + 1), range(n, 0, -1)):
            with self.subTest(primero=orden[0]):
                with tempfile.NamedTemporaryFile("w", suffix=".keys", delete=False) as f:
                    f.write("".join(f"a{k}\n" for k in orden) + "li{dump}lt{dump}lp{dump}s")
                try:
                    r = harness.run("DEMOC", "!", "8", "2", env={"MAGIRO_KEYS_FILE": f.name})
                finally:
                    os.unlink(f.name)
                self.assertEqual(r.status, 0, r.stderr)
                self.assertEqual(len(r.marks), 3)
                arriba = " ".join(str(k) for k in range(n - 40, n + 1))
                abajo = " ".join(str(k) for k in range(41, 0, -1))
                finales = {"i": arriba, "t": abajo if orden[0] == 1 else arriba,
                           "p": arriba if orden[0] == 1 else abajo}
                for marca, recorrido in zip(r.marks, "itp"):
                    texto = " ".join("".join(marca[:-2]).split())
                    self.assertTrue(texto.endswith(finales[recorrido]), texto[-200:])

    def test_sin_memoria_termina_sin_esperar(self):
        r = self.correr(aniadir(1), MAGIRO_MEMORY="0")
        self.assertEqual(r.status, 1)
        self.assertEqual(visibles(r)[-3:], ["Introduce número a añadir: 1", "", MEMORIA])
        # With room for some nodes the run ends at the first that does not fit.
        r = self.correr(aniadir(*range(200)), MAGIRO_MEMORY="2000")
        self.assertEqual(r.status, 1)
        self.assertEqual(visibles(r)[-1], MEMORIA)


class TablaHash(unittest.TestCase):
    def correr(self, teclas, **entorno):
        return correr_democ(8, 3, teclas, **entorno)

    listado = staticmethod(listado_hash)

    def test_tabla_vacia(self):
        r = self.correr("l")
        self.assertEqual(self.listado(r), ["", "", ""])

    def test_anagramas_en_la_misma_cadena_y_ordenados(self):
        r = self.correr("iroma{Enter}iamor{Enter}iz{Enter}l")
        # z (122) has its own chain, before that of amor and roma (433 % 255 = 178).
        self.assertEqual(self.listado(r), ["", "z", "amor", "roma", "", ""])
        r = self.correr("iroma{Enter}iamor{Enter}broma{Enter}bamor{Enter}qroma{Enter}l")
        self.assertIn('\nFrase "roma" encontrado.\n', r.texto)
        self.assertIn('\nFrase "amor" encontrado.\n', r.texto)
        self.assertIn('\nFrase "roma" quitada de la tabla hash.\n', r.texto)
        self.assertEqual(self.listado(r), ["", "amor", "", ""])

    def test_repetidas_y_ausentes(self):
        r = self.correr("ihola{Enter}ihola{Enter}l")
        self.assertEqual(self.listado(r), ["", "hola", "hola", "", ""])
        r = self.correr("ihola{Enter}ihola{Enter}qhola{Enter}qadios{Enter}badios{Enter}l")
        self.assertIn('\nLa frase "adios" no se encuentra en la tabla hash.\n', r.texto)
        self.assertIn('\nFrase "adios" no encontrado.\n', r.texto)
        self.assertEqual(self.listado(r), ["", "hola", "", ""])

    def test_dos_palabras_en_una_linea(self):
        # The second word is taken by the next phrase prompt, without waiting.
        r = self.correr("iuno dos{Enter}i{dump}l")
        self.assertEqual(self.listado(r), ["", "dos", "uno", "", ""])

    def test_caracteres_acentuados_y_frases_largas(self):
        # 205 × á (160) is 32800: past the signed 16-bit range, still chain 160.
        largas = ["á" * 205, "ñ" * 255, "Ü" * 40 + "z" * 215]
        insertar = "".join(f"i{p}{{Enter}}" for p in largas)
        for p in largas:
            with self.subTest(frase=p[:3]):
                r = harness.run("DEMOC", "!", "8", "3", keys=insertar + f"b{p}{{Enter}}{{dump}}q{p}{{Enter}}"
                                f"{{dump}}b{p}{{Enter}}{{dump}}")
                self.assertEqual(r.status, SCRIPT_ENDED)
                pantallas = ["".join(f.ljust(80) for f in m) for m in r.marks]
                self.assertIn(f'Frase "{p}" encontrado.', pantallas[0])
                self.assertIn(f'Frase "{p}" quitada de la tabla hash.', pantallas[1])
                self.assertIn(f'Frase "{p}" no encontrado.', pantallas[2])
        # A line holds 255 characters: a longer word is cut there.
        r = self.correr("i" + "x" * 300 + "{Enter}l")
        self.assertIn("\n" + "x" * 80 + "\n" + "x" * 80 + "\n" + "x" * 80 + "\n" + "x" * 15 + "\n\n",
                      r.texto)

    def test_operaciones_ignoran_otras_teclas(self):
        # Delete's scan code is S's, an arrow's is H, K, M or P: all ignored,
        # and the prompt is not written again.
        r = self.correr("x{Del}{Left}{Up}{F1}5l")
        self.assertEqual(r.filas[:4], ["", "PROGRAMA PARA PROBAR OPERACIONES CON UNA TABLA HASH.", "",
                                       HASH + " l"])

    def test_sin_memoria_espera_una_tecla(self):
        r = self.correr("ihola{Enter}", MAGIRO_MEMORY="0")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(visibles(r)[-3:], ["Introduce frase a añadir: hola", "", MEMORIA])
        r = self.correr("ihola{Enter}x", MAGIRO_MEMORY="0")
        self.assertEqual(r.status, 1)
        # The node fits but not the copy of a long phrase.
        r = self.correr("i" + "x" * 200 + "{Enter}x", MAGIRO_MEMORY="40")
        self.assertEqual(r.status, 1)
        self.assertEqual(visibles(r)[-1], MEMORIA)


class MenusYSalida(unittest.TestCase):
    PROGRAMAS = [(1, "PROGRAMA PARA PROBAR OPERACIONES CON UNA LISTA.", LISTA),
                 (2, "PROGRAMA PARA PROBAR OPERACIONES CON UN ARBOL.", ARBOL),
                 (3, "PROGRAMA PARA PROBAR OPERACIONES CON UNA TABLA HASH.", HASH)]

    def test_salir_con_s_o_esc(self):
        for programa, titulo, pregunta in self.PROGRAMAS:
            for tecla, eco in [("s", "s"), ("S", "S"), ("{Esc}", "←")]:
                with self.subTest(programa=programa, tecla=tecla):
                    r = correr_democ(8, programa, "{Del}{Down}{F12}z9" + tecla)
                    self.assertEqual(r.status, 0)
                    self.assertEqual(r.filas[:4], ["", titulo, "", pregunta + " " + eco])

    def test_numeros_y_frases_que_no_llegan(self):
        # Text for a number is refused and nothing is added; end of file
        # abandons the operation; an extended key never reaches the line.
        for programa, pregunta in [(1, LISTA), (2, ARBOL)]:
            with self.subTest(programa=programa):
                r = correr_democ(8, programa, "ax{Enter}a{Ctrl-Z}a{Del}{Down}12{Enter}l" +
                                 ("" if programa == 1 else "i"))
                self.assertIn("\nIntroduce número a añadir: x\n\nNúmero incorrecto.\n", r.texto)
                self.assertIn("\nIntroduce número a añadir: ^Z\n\n" + pregunta + " a\n", r.texto)
                self.assertIn("\nIntroduce número a añadir: 12\n", r.texto)
                self.assertEqual(visibles(r)[-3], "Elementos en " + ("lista" if programa == 1 else "árbol")
                                 + ": 12", r.texto)
        r = correr_democ(8, 3, "i{Ctrl-Z}i{Up}uno{Enter}l")
        self.assertIn("\nIntroduce frase a añadir: ^Z\n\n" + HASH + " i\n", r.texto)
        self.assertEqual(listado_hash(r), ["", "uno", "", ""])
        # A word ended by end of file is taken, and the next key is the menu's.
        r = correr_democ(8, 3, "idos{Ctrl-Z}l")
        self.assertEqual(listado_hash(r), ["", "dos", "", ""])


if __name__ == "__main__":
    unittest.main()
