"""DEMOC's spiral program (lesson 5, program 6), headless: its dialogue and
the keys each question takes, and the spirals themselves, predicted from the
old generator seeded by the virtual clock and checked on the pictures (every
vertex lit in the spiral's colour), with the pauses, the clearing, the
circles, the values written over the picture and the step-by-step mode."""

import math
import unittest
from dataclasses import dataclass

from graficos_run import PALETA, SCRIPT_ENDED, Generador, a16, a_long, caja, correr, en_caja, texto_8x8

INICIO = 1000000000  # the virtual clock's start: randomize seeds with its low 16 bits
SEGMENTOS_COMO_MAXIMO = 32767


@dataclass
class Opciones:
    centrada: bool = True
    circulos: bool = False
    borrar: int = 1
    tipo: int = 1


@dataclass
class Espiral:
    inc_angulo: float
    inc_radio: float
    radio_circulo: int
    color: int
    borra: bool
    tipo: int
    exponentes: tuple
    puntos: list


def espiral(g, o, maxx=639, maxy=479, maxcol=15):
    """The next spiral, with the program's order of random draws and its
    arithmetic: doubles truncated to 32 bits and kept in 16."""
    inc_angulo = g.random(3600) / 10.0
    inc_radio = g.random(300) / 100.0 + 1
    radio_circulo = g.random(maxy // 2) + 1 if o.circulos else 0
    xc, yc = (maxx + 1) // 2, (maxy + 1) // 2
    x, y = (xc, yc) if o.centrada else (maxx, maxy)
    color = g.random(maxcol) + 1
    borra = o.borrar == 1 or (o.borrar == 2 and g.random(2) != 0)
    tipo = o.tipo or g.random(3) + 1
    e1 = e2 = 0
    if tipo == 3:
        e1, e2 = g.random(4), g.random(4)
        if (e1 + e2) % 2 == 0:
            if g.random(2) != 0:
                e1 += 1
            else:
                e2 += 1
    grad = 4 * math.atan(1) / 180
    puntos, angulo, radio = [(x, y)], 0.0, 0.0

    def sigue():
        if o.centrada:
            return 0 <= x <= maxx or 0 <= y <= maxy
        return x > 0 or y > 0

    while len(puntos) <= SEGMENTOS_COMO_MAXIMO and sigue():
        radio += inc_radio
        angulo += inc_angulo
        s, c = math.sin(angulo * grad), math.cos(angulo * grad)
        bx, by = (float(xc), float(yc)) if o.centrada else (float(x), float(y))
        if tipo == 1:
            nx, ny = bx + radio * s, by + radio * c
        elif tipo == 2:
            nx, ny = bx + c * c * c * radio, by + s * s * s * radio
        else:
            nx = math.pow(s, e1) * radio * math.pow(c, e2) + bx
            ny = math.pow(s, e2) * radio * math.pow(c, e1) + by
        x, y = a16(a_long(nx)), a16(a_long(ny))
        puntos.append((x, y))
    return Espiral(inc_angulo, inc_radio, radio_circulo, color, borra, tipo, (e1, e2), puntos)


def espirales(n, o=None, inicio=INICIO, **tamano):
    g = Generador(inicio & 0xFFFF)
    return [espiral(g, o or Opciones(), **tamano) for _ in range(n)]


def en_pantalla(puntos, ancho=640, alto=480):
    return {(x, y) for x, y in puntos if 0 <= x < ancho and 0 <= y < alto}


def dialogo(centro="{Enter}", pausa="{Enter}", tecla="{Enter}", valores="{Enter}", circulos="{Enter}",
            borrar="{Enter}", tipo="1"):
    """The keys of a whole dialogue ("N" to the first question)."""
    return "n" + centro + pausa + tecla + valores + circulos + borrar + tipo


def correr_espiral(teclas, **entorno):
    entorno.setdefault("MAGIRO_CLOCK_START", INICIO)
    return correr(5, 6, teclas, **entorno)


PREGUNTAS = [
    "PROGRAMA ESPIRAL",
    "",
    "¿Valores por defecto (S/N, ENTER: Sí, ESC: Salir)?",
    "¿Centro de la espiral en centro de la pantalla (S/N, ENTER: Sí)?",
    "¿Pausa de 2 segundos entre espiral y espiral (S/N, ENTER: Sí)?",
    "¿Escribir espiral mediante pulsación de tecla (S/N, ENTER: No)?",
    "¿Escribir valores de algunas variables en dibujo (S/N, ENTER: No)?",
    "¿Escribir también círculos de radio aleatorio (S/N, ENTER: No)?:",
    "¿Borrar pantalla entre espirales (S o ENTER: Sí, N: No, A: Aleatorio)?:",
    "",
    "Tipos de espirales (r: radio, a: ángulo):",
    " 0: espiral aleatoria entre una de las 8 siguientes",
    " 1: x = r * seno (a); y = r * coseno (a)",
    " 2: x = r * coseno(a)*coseno(a)*coseno(a); y = r * seno(a)*seno(a)*seno(a)",
    " 3: exponente1 y exponente2 aleatorios, 0 ≤ exponente1, exponente2 ≤ 3,",
    "    exponente1 + exponente2 es un número impar;",
    "    x = r * potencia(seno(a),exponente1) * potencia(coseno(a)*exponente2);",
    "    x = r * potencia(seno(a),exponente2) * potencia(coseno(a)*exponente1);",
    "    [las funciones 1 y 2 son un caso particular de esta funión]",
    "",
    "Introduce número correspondiente al tipo de espiral (0-8, ENTER: 0):",
]


class Comprobaciones(unittest.TestCase):
    def es_la_espiral(self, imagen, e, ancho=640, alto=480, colores=PALETA, sola=True):
        """Every vertex on the screen is lit in the spiral's colour; alone on
        a cleared screen, so is every lit pixel."""
        vertices = en_pantalla(e.puntos, ancho, alto)
        self.assertTrue(vertices)
        color = colores[e.color] if colores else imagen.color(*next(iter(vertices)))
        self.assertEqual(imagen.colores(vertices), {color})
        if sola:
            self.assertEqual(imagen.colores(imagen.encendidos()), {color})


class Dialogo(Comprobaciones):
    def test_preguntas_y_teclas_que_se_pasan_por_alto(self):
        # Keys outside each question's set do nothing: digits 4 to 8 at the
        # type question, an extended key (Delete would be 'S' as a scan code).
        teclas = ("x{Del}n" + "x{Enter}" + "{Del}{Enter}" + "a{Enter}" + "{Up}{Enter}" + "x{Enter}" +
                  "{Right}{Enter}" + "45678x{Del}{dump}{Enter}{wait 500}{shot}{Esc}{Esc}")
        r = correr_espiral(teclas)
        self.assertEqual(r.status, 0)
        pantalla = [f for f in r.marcas[0] if f]
        self.assertEqual(pantalla, [f for f in PREGUNTAS if f])
        # ENTER chose type 0: a random type among 1 to 3, one more draw.
        e = espirales(1, Opciones(tipo=0))[0]
        self.es_la_espiral(r.marcas[1], e)
        # ESC at the first question leaves; the screen is back in text mode.
        self.assertEqual(r.modo, "text")
        self.assertEqual(r.filas[0], "PROGRAMA ESPIRAL")

    def test_esc_solo_sale_en_la_primera_pregunta(self):
        self.assertEqual(correr_espiral("{Esc}").status, 0)
        # At the second question ESC is no answer: it waits on.
        r = correr_espiral("n{Esc}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[3], PREGUNTAS[3])

    def test_los_valores_por_defecto_se_ponen_en_cada_dialogo(self):
        # A first series with type 2, uncentred, no clearing; then "S": the
        # defaults again (centred, type 1, cleared).
        primera = dialogo(centro="n", borrar="n", tipo="2")
        r = correr_espiral(primera + "{wait 500}{shot}{Esc}" + "S{wait 500}{shot}{Esc}{Esc}")
        self.assertEqual(r.status, 0)
        g = Generador(INICIO & 0xFFFF)
        a = espiral(g, Opciones(centrada=False, borrar=0, tipo=2))
        self.es_la_espiral(r.marcas[0], a)
        b = espiral(g, Opciones())
        self.es_la_espiral(r.marcas[1], b)


class Series(Comprobaciones):
    def test_por_defecto_una_espiral_cada_dos_segundos(self):
        r = correr_espiral("{Enter}{wait 1000}{shot}{wait 1900}{shot}{wait 10}{Esc}{dump}{Esc}")
        self.assertEqual(r.status, 0)
        primera, segunda = espirales(2)
        self.assertEqual(primera.tipo, 1)
        self.es_la_espiral(r.marcas[0], primera)
        self.es_la_espiral(r.marcas[1], segunda)
        # ESC during the pause ends the series: the dialogue again.
        self.assertEqual(r.marcas[2][0], "PROGRAMA ESPIRAL")

    def test_cada_tipo_y_sin_centrar(self):
        for opciones, teclas in [(Opciones(tipo=2), dialogo(tipo="2")),
                                 (Opciones(tipo=3), dialogo(tipo="3")),
                                 (Opciones(centrada=False), dialogo(centro="n", tipo="1"))]:
            with self.subTest(opciones=opciones):
                r = correr_espiral(teclas + "{wait 500}{shot}{Esc}{Esc}")
                self.assertEqual(r.status, 0)
                e = espirales(1, opciones)[0]
                self.es_la_espiral(r.marcas[0], e)
                if not opciones.centrada:
                    self.assertEqual(e.puntos[0], (639, 479))

    def test_sin_borrar_las_espirales_se_acumulan(self):
        r = correr_espiral(dialogo(borrar="n") + "{wait 1000}{shot}{wait 2000}{shot}{Esc}{Esc}")
        primera, segunda = espirales(2, Opciones(borrar=0))
        self.es_la_espiral(r.marcas[1], segunda, sola=False)
        # What the first drew and the second did not cover is still there.
        quedan = r.marcas[0].encendidos() - r.marcas[1].encendidos()
        self.assertEqual(quedan, set())

    def test_en_cada_adaptador(self):
        for graficos, (ancho, alto), colores in [("cga", (640, 200), 1), ("cga:0", (320, 200), 3),
                                                 ("herc", (720, 348), 1), ("ega", (640, 350), 15),
                                                 ("att", (640, 400), 1)]:
            with self.subTest(graficos=graficos):
                r = correr_espiral("{Enter}{wait 500}{shot}{Esc}{Esc}", MAGIRO_GRAPHICS=graficos)
                self.assertEqual(r.status, 0)
                self.assertEqual(r.marcas[0].tamano, (ancho, alto))
                e = espirales(1, maxx=ancho - 1, maxy=alto - 1, maxcol=colores)[0]
                self.es_la_espiral(r.marcas[0], e, ancho, alto, colores=None)


class Pausas(Comprobaciones):
    def test_pausa_cero_dibuja_sin_parar_y_esc_termina_la_serie(self):
        r = correr_espiral(dialogo(pausa="n0{Enter}") + "{wait 1}{shot}{wait 1}{Esc}{dump}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.marcas[1][0], "PROGRAMA ESPIRAL")
        # Many spirals in one virtual millisecond; the picture is one of them.
        siguientes = espirales(200)
        dibujada = next(k for k, e in enumerate(siguientes)
                        if r.marcas[0].colores(en_pantalla(e.puntos)) == {PALETA[e.color]}
                        and r.marcas[0].colores(r.marcas[0].encendidos()) == {PALETA[e.color]})
        self.assertGreater(dibujada, 5)

    def test_pausa_negativa_espera_una_tecla(self):
        r = correr_espiral(dialogo(pausa="n-1{Enter}") +
                           "{wait 5000}{shot}x{shot}{Left}{shot}{Esc}{dump}{Esc}")
        self.assertEqual(r.status, 0)
        a, b, c = espirales(3)
        self.es_la_espiral(r.marcas[0], a)  # five seconds on, still the first
        self.es_la_espiral(r.marcas[1], b)
        self.es_la_espiral(r.marcas[2], c)  # an extended key is one press
        self.assertEqual(r.marcas[3][0], "PROGRAMA ESPIRAL")

    def test_pausas_de_cualquier_valor(self):
        # A long pause ends on any key, which starts the next spiral at once;
        # 99999 keeps its low 16 bits (-31073): a key is awaited.
        for pausa in ("32767", "99999", "-32768"):
            with self.subTest(pausa=pausa):
                r = correr_espiral(dialogo(pausa=f"n{pausa}{{Enter}}") +
                                   "{wait 9000}{shot}x{wait 1}{shot}{Esc}{Esc}")
                self.assertEqual(r.status, 0)
                a, b = espirales(2)
                self.es_la_espiral(r.marcas[0], a)
                self.es_la_espiral(r.marcas[1], b)

    def test_una_pausa_ilegible_deja_los_dos_segundos(self):
        r = correr_espiral(dialogo(pausa="nabc{Enter}{dump}") + "{wait 1000}{shot}{wait 1900}{shot}{Esc}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertIn("Introduce segundos de pausa entre espirales (< 0 para esperar tecla): abc",
                      r.volcados()[0])
        a, b = espirales(2)
        self.es_la_espiral(r.imagenes()[0], a)
        self.es_la_espiral(r.imagenes()[1], b)

    def test_una_tecla_anterior_al_dibujo_se_descarta(self):
        # The ESC typed ahead is waiting when the picture appears: dropped,
        # so the series goes on to its second spiral.
        r = correr_espiral("{Enter}{ahead}{Esc}{/ahead}{wait 2900}{shot}{Esc}{Esc}")
        self.assertEqual(r.status, 0)
        self.es_la_espiral(r.marcas[0], espirales(2)[1])


class Dibujo(Comprobaciones):
    def test_paso_a_paso_una_tecla_por_segmento(self):
        r = correr_espiral(dialogo(tecla="s") + "xxx{shot}{Esc}{Left}{Del}{shot}")
        self.assertEqual(r.status, SCRIPT_ENDED)  # waiting for the next segment's key
        e = espirales(1)[0]
        for imagen, segmentos in zip(r.marcas, (3, 6)):
            # ESC only moves the drawing on; an extended key is one press.
            # Lines stay in the box of their ends: the box of the drawing is
            # that of the vertices so far.
            hechos = en_pantalla(e.puntos[:segmentos + 1])
            self.assertEqual(imagen.colores(hechos), {PALETA[e.color]})
            self.assertEqual(caja(imagen.encendidos()), caja(hechos))

    def test_valores_y_circulos_sobre_el_dibujo(self):
        r = correr_espiral(dialogo(valores="s", circulos="s") + "{wait 500}{shot}{Esc}{Esc}")
        self.assertEqual(r.status, 0)
        e = espirales(1, Opciones(circulos=True))[0]
        lineas = [f"Incremento del ángulo: {e.inc_angulo:g}", f"Incremento del radio: {e.inc_radio:g}",
                  f"Radio del círculo: {e.radio_circulo}"]
        imagen = r.marcas[0]
        encendidos = imagen.encendidos()
        for fila, linea in enumerate(lineas):
            # The console's 8x8 cells over the picture, light grey on black
            # as DOS wrote standard output there (colour 7).
            celdas = en_caja(encendidos, 0, 8 * fila, 8 * len(linea) - 1, 8 * fila + 7)
            self.assertEqual(celdas, texto_8x8(linea, 0, 8 * fila), linea)
            self.assertEqual(imagen.colores(celdas), {PALETA[7]})
        # A circle around each new point: its four extremes (round on 640x480).
        radio = e.radio_circulo
        for x, y in e.puntos[1:4]:
            extremos = en_pantalla([(x + radio, y), (x - radio, y), (x, y + radio), (x, y - radio)])
            extremos = {p for p in extremos if p[1] >= 24}
            self.assertEqual(imagen.colores(extremos), {PALETA[e.color]})

    def test_una_espiral_que_nunca_acabaria_acaba(self):
        # A clock whose seed gives 90 degrees first: one coordinate keeps
        # coming back to the centre, and the spiral stops at the bound.
        inicio = next(INICIO + k for k in range(65536)
                      if Generador((INICIO + k) & 0xFFFF).random(3600) == 900)
        a, b = espirales(2, inicio=inicio)
        self.assertEqual(a.inc_angulo, 90.0)
        self.assertEqual(len(a.puntos), SEGMENTOS_COMO_MAXIMO + 1)
        r = correr_espiral("{Enter}{wait 500}{shot}{wait 2400}{shot}{Esc}{Esc}", MAGIRO_CLOCK_START=inicio)
        self.assertEqual(r.status, 0)
        self.es_la_espiral(r.marcas[0], a)
        self.es_la_espiral(r.marcas[1], b)

    def test_las_espirales_que_el_limite_no_toca(self):
        # Every spiral of the first hundred ends by the rule, far below the bound.
        for o in (Opciones(), Opciones(centrada=False), Opciones(tipo=3)):
            for e in espirales(100, o):
                if e.inc_angulo % 90 != 0:
                    self.assertLess(len(e.puntos), 10000)


if __name__ == "__main__":
    unittest.main()
