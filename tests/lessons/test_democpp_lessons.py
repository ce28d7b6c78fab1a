"""End-to-end runs of DEMOCPP's lessons 1 to 3."""

import unittest

from lessons_run import SCRIPT_ENDED, correr_democpp as correr


class Lecciones1a3(unittest.TestCase):
    def test_programa_c_tambien_es_cpp(self):
        r = correr(1, 1, "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:4], [
            "Estas líneas están escritas por un programa C.",
            "Por consiguiente, también están escritas por un programa C++.",
            "Al ser el C++ una extensión del C, todo programa C es también programa C++.", ""])
        self.assertEqual(correr(1, 1, "").status, SCRIPT_ENDED)

    def cocientes(self, **entorno):
        r = correr(2, 1, "x", **entorno)
        self.assertEqual(r.status, 0)
        # One run of text wrapped by the console: the rows join into it again.
        texto = "".join(r.filas_completas).rstrip()
        return [float(t) for t in texto.split(" ")]

    def test_cocientes_ordenados(self):
        valores = self.cocientes(MAGIRO_CLOCK_START="1000000000")
        self.assertEqual(len(valores), 200)
        self.assertEqual(valores, sorted(valores))
        self.assertTrue(all(0.0001 <= v <= 10000 for v in valores))
        # Seeded from the clock: another start, other values.
        self.assertNotEqual(self.cocientes(MAGIRO_CLOCK_START="1000000003"), valores)

    def test_entero_que_no_da_la_vuelta(self):
        r = correr(3, 1, "x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:11], [
            "EJEMPLO DE LA CLASE ent", "",
            "i: 32767", "e: 32767", "++i: -32768", "++e: 32767",
            "i: -32768", "e: -32768", "--i: 32767", "--e: -32768", ""])

    def test_cola_de_caracteres(self):
        larga = "abcdefghij" * 30
        casos = [("hola{Enter}", "hola", "hola"),
                 ("   hola mundo{Enter}", "   hola mundo", "hola"),
                 ("ñandú{Enter}", "ñandú", "ñandú"),
                 # no more than 255 characters reach the queue, which holds 255
                 (larga + "{Enter}", "", larga[:255]),
                 ("{Ctrl-Z}", "^Z", "")]
        for teclas, eco, sacada in casos:
            with self.subTest(teclas=teclas[:20]):
                r = correr(3, 2, teclas + "x")
                self.assertEqual(r.status, 0, r.texto)
                self.assertEqual(r.filas[:2], ["EJEMPLO DE LA CLASE cola_char", ""])
                texto = "".join(r.filas_completas[2:]).rstrip()
                pregunta = "Introduce cadena a introducir en la cola de caracteres: "
                self.assertTrue(texto.startswith(pregunta + eco), texto)
                self.assertTrue(texto.endswith(("Cadena sacada de la cola: " + sacada).rstrip()),
                                texto)


if __name__ == "__main__":
    unittest.main()
