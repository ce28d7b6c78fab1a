"""DEMOC's recursive graphics of lesson 5, headless: the Hilbert curves on
every emulated adapter, the Sierpinski curves one order a key, the recursive
polygon with its dialogue and its ESC, and the graphics error of each
graphics program. The curves are compared with their points as the
procedures of the rules give them, the polygon with its ideal figure."""

import cmath
import functools
import math
import time
import unittest

from graficos_run import SCRIPT_ENDED, cerca_de_trazo, correr, trazo

# Every emulated adapter: its size and the origin of the centred viewport.
ADAPTADORES = [
    (None, (640, 480), (65, 0)),
    ("mcga", (640, 480), (65, 0)),
    ("vga:1", (640, 350), (257, 112)),
    ("ega", (640, 350), (257, 112)),
    ("ega64", (640, 350), (257, 112)),
    ("egamono", (640, 350), (257, 112)),
    ("cga", (640, 200), (257, 37)),
    ("cga:0", (320, 200), (97, 37)),
    ("att", (640, 400), (257, 137)),
    ("herc", (720, 348), (297, 111)),
    ("pc3270", (720, 350), (297, 112)),
]

# The procedures of the curves: a name is a call one order lower, a pair a
# draw by that many steps.
HILBERT = {
    "a": ["d", (-1, 0), "a", (0, -1), "a", (1, 0), "b"],
    "b": ["c", (0, 1), "b", (1, 0), "b", (0, -1), "a"],
    "c": ["b", (1, 0), "c", (0, 1), "c", (-1, 0), "d"],
    "d": ["a", (0, -1), "d", (-1, 0), "d", (0, 1), "c"],
}
SIERPINSKI = {
    "A": ["A", (1, -1), "B", (2, 0), "D", (1, 1), "A"],
    "B": ["B", (-1, -1), "C", (0, -2), "A", (1, -1), "B"],
    "C": ["C", (-1, 1), "D", (-2, 0), "B", (-1, -1), "C"],
    "D": ["D", (1, 1), "A", (0, 2), "C", (-1, 1), "D"],
}


def recorrido(tabla, inicio, llamadas, h):
    """The points of the pen from `inicio` through the calls and draws."""
    puntos = [inicio]

    def paso(dx, dy):
        x, y = puntos[-1]
        puntos.append((x + dx * h, y + dy * h))

    def proc(nombre, i):
        if i <= 0:
            return
        for cosa in tabla[nombre]:
            if isinstance(cosa, str):
                proc(cosa, i - 1)
            else:
                paso(*cosa)

    for cosa in llamadas:
        if isinstance(cosa[0], str):
            proc(*cosa)
        else:
            paso(*cosa)
    return puntos


@functools.lru_cache(maxsize=None)
def hilbert(lado):
    """The polylines of orders 1 to 4, relative to the viewport."""
    curvas, h, x0 = [], lado, lado // 2
    y0 = x0
    for i in range(1, 5):
        h //= 2
        x0 += h // 2
        y0 += h // 2
        curvas.append(recorrido(HILBERT, (x0, y0), [("a", i)], h))
    return curvas


@functools.lru_cache(maxsize=None)
def sierpinski(lado):
    """The polylines of orders 1 to 7, relative to the viewport."""
    curvas, h = [], lado // 4
    x0, y0 = 2 * h, 3 * h
    for i in range(1, 8):
        x0 -= h
        h //= 2
        y0 += h
        curvas.append(recorrido(SIERPINSKI, (x0, y0), [
            ("A", i), (1, -1), ("B", i), (-1, -1), ("C", i), (-1, 1), ("D", i), (1, 1)], h))
    return curvas


class Hilbert(unittest.TestCase):
    def test_las_curvas_en_cada_adaptador(self):
        for graficos, (ancho, alto), (ox, oy) in ADAPTADORES:
            with self.subTest(graficos=graficos):
                r = correr(5, 4, "{shot}x", graficos)
                self.assertEqual(r.status, 0)
                imagen = r.marcas[0]
                self.assertEqual(imagen.tamano, (ancho, alto))
                lado = 512 if ancho >= 640 and alto >= 480 else 128
                esperado = set()
                for curva in hilbert(lado):
                    esperado |= trazo(curva, ox, oy, ancho, alto)
                # Lines parallel to the axes: every pixel is known.
                encendidos = imagen.encendidos()
                self.assertEqual(encendidos, esperado)
                self.assertEqual(len(imagen.colores(encendidos)), 1)
                # The key closes graphics: a blank text screen.
                self.assertEqual(r.modo, "text")
                self.assertEqual("".join(r.filas), "")

    def test_el_orden_4_en_640x480_tiene_paso_32_y_sale_por_abajo(self):
        cuarta = hilbert(512)[3]
        coordenadas = sorted({x for x, _ in cuarta})
        self.assertEqual(coordenadas, list(range(16, 497, 32)))
        r = correr(5, 4, "{shot}x")
        # Its lowest rows (y 480 to 496 in the viewport) are off the screen.
        self.assertIn((65 + 16, 479), r.marcas[0].encendidos())
        self.assertGreater(max(y for _, y in cuarta), 479)

    def test_una_tecla_extendida_termina_como_cualquier_otra(self):
        r = correr(5, 4, "{Left}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.modo, "text")


class Sierpinski(unittest.TestCase):
    def comprobar_ordenes(self, graficos, ancho, alto, ox, oy):
        r = correr(5, 5, "{shot}" + "x{shot}" * 6 + "x", graficos)
        self.assertEqual(r.status, 0)  # the key after order 7 ends it
        self.assertEqual(r.modo, "text")
        imagenes = r.imagenes()
        self.assertEqual(len(imagenes), 7)
        lado = 512 if ancho >= 640 and alto >= 480 else 128
        esperado = set()
        for orden, (curva, imagen) in enumerate(zip(sierpinski(lado), imagenes), 1):
            # Orders are drawn over each other; every line is straight or at
            # 45 degrees, so every pixel is known.
            esperado |= trazo(curva, ox, oy, ancho, alto)
            self.assertEqual(imagen.encendidos(), esperado, f"orden {orden}")
        return imagenes

    def test_un_orden_por_tecla_en_640x480(self):
        self.comprobar_ordenes(None, 640, 480, 65, 0)

    def test_con_lado_128_los_ordenes_6_y_7_no_anaden_segmentos(self):
        imagenes = self.comprobar_ordenes("ega", 640, 350, 257, 112)
        # Step 0: the procedures still run, and draw only their starting point.
        self.assertEqual(sierpinski(128)[5][0], sierpinski(128)[6][0])
        self.assertLessEqual(len(imagenes[6].encendidos() - imagenes[4].encendidos()), 1)

    def test_esc_tras_un_orden_termina_en_seguida(self):
        r = correr(5, 5, "x{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.modo, "text")

    def test_una_tecla_extendida_es_una_sola_pulsacion(self):
        r = correr(5, 5, "{Left}{shot}{Del}{shot}")
        curvas = sierpinski(512)
        dos = trazo(curvas[0], 65, 0, 640, 480) | trazo(curvas[1], 65, 0, 640, 480)
        tres = dos | trazo(curvas[2], 65, 0, 640, 480)
        self.assertEqual(r.marcas[0].encendidos(), dos)
        self.assertEqual(r.marcas[1].encendidos(), tres)
        self.assertEqual(r.status, SCRIPT_ENDED)  # waiting after order 3


def poligono(lados, orden, mx, my):
    """The ideal vertices of the figure, from the geometry of the rules: the
    polygon's start and side, each side cut in thirds with the middle one
    raised as an equilateral notch, as exact points (no pen, no truncation).
    Screen y grows downwards, so a turn of +60 degrees (up) is e^(-i pi/3)."""
    if lados <= 2:
        lado = my // 2
        inicio = complex(mx / 2 + (-1 if lados == 1 else 1) * lado / 2, my / 2)
    else:
        lado = my // lados
        inicio = complex(mx / 2 + lado / 2, my / 2 - lado)
    giro = cmath.exp(-1j * math.pi / 3)
    puntos = [inicio]

    def koch(v, k):
        if k <= 1:
            puntos.append(puntos[-1] + v)
        else:
            for r in (1, giro, 1 / giro, 1):
                koch(v / 3 * r, k - 1)

    for i in range(1, lados + 1):
        # Side i points -(360 / lados) * i degrees from the x axis.
        koch(lado * cmath.exp(1j * math.radians(360 / lados * i)), orden)
    return [(p.real, p.imag) for p in puntos]


def teclas_de_poligono(lados, orden):
    # The wait outlasts the drawing, so the picture is the whole figure.
    return f"{lados}{{Enter}}{orden}{{Enter}}{{wait 3000}}{{shot}}"


class Poligono(unittest.TestCase):
    def dibujo(self, lados, orden, graficos=None):
        r = correr(5, 7, teclas_de_poligono(lados, orden) + "{Esc}", graficos)
        self.assertEqual(r.status, 0)  # ESC after the figure ends the program
        return r.marcas[0]

    def test_figuras_por_sus_vertices(self):
        for lados, orden, graficos, (mx, my) in [(3, 1, None, (639, 479)), (3, 2, None, (639, 479)),
                                                 (3, 4, None, (639, 479)), (1, 3, None, (639, 479)),
                                                 (2, 3, None, (639, 479)), (6, 3, None, (639, 479)),
                                                 (5, 2, "cga:0", (319, 199))]:
            with self.subTest(lados=lados, orden=orden, graficos=graficos):
                encendidos = self.dibujo(lados, orden, graficos).encendidos()
                puntos = poligono(lados, orden, mx, my)
                # The pen draws between truncated points: a pixel lies within
                # one pixel of each axis of the ideal figure, plus half a
                # pixel of the line between them.
                lejos = [p for p in encendidos if not cerca_de_trazo(p, puntos, 2 ** 0.5 + 0.5)]
                self.assertEqual(lejos, [])
                # And every vertex of the figure was reached.
                sin_pixel = [v for v in puntos
                             if not any(abs(x - v[0]) <= 1 and abs(y - v[1]) <= 1 for x, y in encendidos)]
                self.assertEqual(sin_pixel, [])

    def test_triangulo_con_el_lado_de_arriba_horizontal_y_el_vertice_abajo(self):
        encendidos = self.dibujo(3, 1).encendidos()
        # Side 479 / 3 = 159 from (399.5, 80.5): the top side is row 80.
        self.assertEqual({x for x, y in encendidos if y == 80}, set(range(239, 400)))
        self.assertEqual(min(y for _, y in encendidos), 80)
        fondo = max(y for _, y in encendidos)
        self.assertEqual({x for x, y in encendidos if y == fondo}, {319})

    def test_cuadrado_de_lado_119_en_640x480(self):
        encendidos = self.dibujo(4, 1).encendidos()
        borde = {(x, y) for x in range(260, 380) for y in (120, 239)} | \
                {(x, y) for x in (260, 379) for y in range(120, 240)}
        self.assertEqual(encendidos, borde)

    def test_un_lado_con_las_muescas_arriba_y_dos_lados_a_ambos(self):
        uno = self.dibujo(1, 3).encendidos()
        self.assertEqual(max(y for _, y in uno), 239)
        self.assertLess(min(y for _, y in uno), 239 - 30)
        dos = self.dibujo(2, 3).encendidos()
        self.assertGreater(max(y for _, y in dos), 239 + 30)
        self.assertLess(min(y for _, y in dos), 239 - 30)

    def test_dialogo_y_respuestas_ilegibles(self):
        # Text that is no number, a negative count, the end of input (Ctrl-Z)
        # and an order below 1 are asked again, never taken for 0.
        lados = "Introduce número de lados del polígono (≥ 1, 0 para salir): "
        orden = "Introduce orden del polígono (≥ 1): "
        r = correr(5, 7, "abc{Enter}-2{Enter}{Ctrl-Z}3{Enter}0{Enter}x{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:17], [
            "POLIGONO RECURSIVO", "", "Para salir del programa durante la traza del dibujo, pulsar ESC.",
            "", lados + "abc", "", lados + "-2", "", lados + "^Z", "", lados + "3",
            "", orden + "0", "", orden + "x", "", orden.rstrip()])
        # 0 sides leaves, back on the text screen.
        r = correr(5, 7, "x{Enter}0{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.modo, "text")
        self.assertEqual(r.filas[4:7], [lados + "x", "", lados + "0"])

    def test_otra_tecla_tras_la_figura_vuelve_a_preguntar(self):
        r = correr(5, 7, teclas_de_poligono(3, 1) + "{Right}{dump}0{Enter}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.marcas[1][0], "POLIGONO RECURSIVO")

    def test_teclas_durante_el_dibujo_se_tragan_y_sigue(self):
        # Order 7: 3 * 4^6 segments, a kbhit each, a good part of a second of
        # virtual time; keys (one held down, one extended) arrive meanwhile.
        limpio = correr(5, 7, teclas_de_poligono(3, 7) + "{Right}0{Enter}")
        durante = "".join("{wait 5}x" for _ in range(10)) + "{wait 5}{Left}{wait 5}{Del}"
        r = correr(5, 7, "3{Enter}7{Enter}" + durante + "{wait 2000}{shot}{Right}0{Enter}")
        self.assertEqual(limpio.status, 0)
        self.assertEqual(r.status, 0)
        self.assertEqual(r.marcas[0].rgb, limpio.marcas[0].rgb)

    def test_esc_en_cualquier_momento_de_ordenes_altisimos(self):
        for lados, orden in [(3, 32767), (32767, 32767), (1, 700), (4, 30)]:
            with self.subTest(lados=lados, orden=orden):
                inicio = time.monotonic()
                r = correr(5, 7, f"{lados}{{Enter}}{orden}{{Enter}}{{wait 300}}{{Esc}}", timeout=30)
                self.assertEqual(r.status, 0)
                self.assertLess(time.monotonic() - inicio, 20)

    def test_sin_esc_un_orden_altisimo_sigue_dibujando(self):
        r = correr(5, 7, "3{Enter}32767{Enter}", MAGIRO_IDLE_LIMIT=500)
        self.assertEqual(r.status, SCRIPT_ENDED)  # still drawing when the script ran out
        self.assertEqual(r.modo, "graphics")


class ErrorGrafico(unittest.TestCase):
    def test_sin_hardware_grafico(self):
        mensaje = "No se detecta hardware gráfico"
        for programa, filas, status in [
                ((5, 4), ["Error Gráfico: " + mensaje, ""], 1),
                ((5, 5), ["Error Gráfico: " + mensaje, ""], 1),
                ((5, 6), ["Error gráfico: " + mensaje, "Presiona una tecla para finalizar."], 1),
                ((5, 7), ["Error gráfico: " + mensaje, "Presiona un tecla para finalizar."], 1),
                ((10, 5), ["Error gráfico: " + mensaje, "Presiona una tecla para finalizar"], 0)]:
            with self.subTest(programa=programa):
                espera = correr(*programa, "", "none")
                self.assertEqual(espera.status, SCRIPT_ENDED)  # waits for its key
                self.assertEqual(espera.filas[:2], filas)
                r = correr(*programa, "{Left}", "none")
                self.assertEqual(r.status, status)


if __name__ == "__main__":
    unittest.main()
