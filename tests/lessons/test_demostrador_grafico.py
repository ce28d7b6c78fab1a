"""DEMOC's browser of 25 graphics functions (lesson 10, program 5), headless:
every page's caption and drawing checked in its region and colour on the
640x480 screen, the arrow keys and ESC, the pages that wait for keys of their
own (the moving arrow, the text-mode visit, the text styles and the
justifications), the pixel page, the out-of-memory end, other adapters."""

import math
import unittest

from graficos_run import (BLANCO, PALETA, SCRIPT_ENDED, caja, cerca_de_trazo, correr, en_caja,
                          texto_8x8)

NOMBRES = ["arc", "bar", "bar3d", "circle", "drawpoly", "ellipse", "fillelipse", "fillpoly", "floodfill",
           "getaspectratio() y función setaspectratio", "line", "linerel", "lineto", "pieslice",
           "putimage() y función getimage", "putpixel", "rectangle", "rectorecrtmode", "sector",
           "setfillstyle() y función setfillpattern", "setlinestyle", "settextstyle", "settextjustify",
           "setusercharsize", "setwritemode"]
# What some pages add on the caption's line.
AVISOS = {14: "   [Pulsa ENTER para mover flecha]", 21: "  [Pulsa ENTER para siguiente estilo]",
          22: "  [Pulsa ENTER para siguiente justificación]"}
# Pages whose drawing crosses the caption: lines from the corner, "Gigante".
# The random pixels of page 15 (black ones too) land anywhere.
CAPTION_CUBIERTO = {10, 11, 12, 23, 24}
PIXELES = 15

# The 640x480 screen's globals.
XMAX, YMAX = 639, 479
MITX, MITY, TERX, TERY = XMAX // 2, YMAX // 2, XMAX // 3, YMAX // 3


def titulo(pagina):
    return f"Función {NOMBRES[pagina]}()" + AVISOS.get(pagina, "")


def hasta(pagina):
    """The keys that go from page 0 to `pagina`; the pixel page gets time to draw."""
    return "".join("{wait 50}{Right}" if p == 15 else "{Right}" for p in range(pagina))


def mostrar(pagina):
    return "{wait 50}{shot}" if pagina == 15 else "{shot}"


def recorrer(graficos=None):
    """Every page from 0 to 24, one picture each, then ESC."""
    teclas = "".join(mostrar(p) + ("{Right}" if p < 24 else "") for p in range(25)) + "{Esc}"
    return correr(10, 5, teclas, graficos)


def en_angulos(x, y, tramos, rx=1, ry=1):
    """Whether (x, y) lies between the angles (degrees counter-clockwise,
    measured on the ellipse of radii rx, ry round the centre) of one of the
    ranges, give or take a pixel and a half."""
    distancia = math.hypot(x - MITX, y - MITY)
    if distancia < 2:
        return True
    a = math.degrees(math.atan2((MITY - y) / ry, (x - MITX) / rx)) % 360
    margen = math.degrees(1.5 / distancia)
    return any(a0 - margen <= a <= a1 + margen or a0 - margen <= a + 360 <= a1 + margen for a0, a1 in tramos)


def dentro_del_poligono(x, y, puntos):
    dentro = False
    for (xa, ya), (xb, yb) in zip(puntos, puntos[1:]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            dentro = not dentro
    return dentro


POLIGONO = [(20, 20), (XMAX - 20, 50), (XMAX - 20, YMAX - 50), (90, YMAX - 70), (20, 20)]


def rectangulo(x0, y0, x1, y1):
    return ({(x, y) for x in range(x0, x1 + 1) for y in (y0, y1)}
            | {(x, y) for x in (x0, x1) for y in range(y0, y1 + 1)})


def lleno(x0, y0, x1, y1):
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


class Paginas(unittest.TestCase):
    """Each page on the 640x480 screen: its caption, and its drawing where and
    in the colour it belongs."""

    @classmethod
    def setUpClass(cls):
        cls.corrida = recorrer()
        cls.imagenes = cls.corrida.imagenes()

    def dibujo(self, pagina):
        """The lit pixels of a page, less its caption line's text."""
        imagen = self.imagenes[pagina]
        return imagen.encendidos() - texto_8x8(titulo(pagina), 0, 0)

    def test_el_recorrido_entero_y_esc(self):
        self.assertEqual(self.corrida.status, 0)
        self.assertEqual(self.corrida.modo, "text")
        self.assertEqual(len(self.imagenes), 25)

    def test_titulos(self):
        for pagina, imagen in enumerate(self.imagenes):
            with self.subTest(pagina=pagina):
                self.assertEqual(imagen.tamano, (640, 480))
                if pagina == PIXELES:
                    continue
                texto = texto_8x8(titulo(pagina), 0, 0)
                linea = en_caja(imagen.encendidos(hasta_fila=7), 0, 0, 8 * len(titulo(pagina)) - 1, 7)
                if pagina in CAPTION_CUBIERTO:
                    self.assertLessEqual(texto, linea)
                else:
                    self.assertEqual(linea, texto)
                    # Drawn in colormax, white.
                    self.assertEqual(imagen.colores(texto), {BLANCO})

    def test_arcos_y_circulo(self):
        for pagina, tramos in [(0, [(45, 135), (225, 315)]), (3, [(0, 360)])]:
            with self.subTest(pagina=pagina):
                dibujo = self.dibujo(pagina)
                for x, y in dibujo:
                    self.assertLessEqual(abs(math.hypot(x - MITX, y - MITY) - TERY), 1.5)
                    self.assertTrue(en_angulos(x, y, tramos), (x, y))
                largo = sum(b - a for a, b in tramos) / 360 * 2 * math.pi * TERY
                self.assertGreater(len(dibujo), 0.9 * largo)
                self.assertEqual(self.imagenes[pagina].colores(dibujo), {BLANCO})

    def test_barras(self):
        frente = lleno(MITX - TERY, MITY - TERY, MITX + TERY, MITY + TERY)
        self.assertEqual(self.dibujo(1), frente)
        # The 3D bar: the same front, and edges receding up and right by
        # depth ymax / 5 (the top ones run off the screen).
        fondo = YMAX // 5
        tres_d = self.dibujo(2)
        self.assertLessEqual(frente, tres_d)
        self.assertEqual(caja(tres_d), (MITX - TERY, 0, MITX + TERY + fondo, MITY + TERY))
        self.assertLessEqual({(MITX + TERY + fondo, y) for y in range(0, MITY + TERY - fondo + 1)}, tres_d)

    def test_poligonos(self):
        contorno = self.dibujo(4)
        self.assertLessEqual(set(POLIGONO), contorno)
        self.assertEqual([p for p in contorno if not cerca_de_trazo(p, POLIGONO)], [])
        relleno = self.dibujo(7)
        for x in range(0, 640, 8):
            for y in range(8, 480, 8):
                if cerca_de_trazo((x, y), POLIGONO, 2):
                    continue
                self.assertEqual((x, y) in relleno, dentro_del_poligono(x, y, POLIGONO), (x, y))

    def test_elipses_y_sectores(self):
        def medida(x, y):
            return ((x - MITX) / TERX) ** 2 + ((y - MITY) / TERY) ** 2

        arco = self.dibujo(5)
        self.assertTrue(all(abs(math.sqrt(medida(x, y)) - 1) < 0.012 for x, y in arco))
        self.assertTrue(all(en_angulos(x, y, [(45, 315)], TERX, TERY) for x, y in arco))
        for pagina, tramos in [(6, [(0, 360)]), (18, [(45, 135), (180, 360)])]:
            with self.subTest(pagina=pagina):
                dibujo = self.dibujo(pagina)
                for x in range(MITX - TERX, MITX + TERX + 1, 6):
                    for y in range(MITY - TERY, MITY + TERY + 1, 6):
                        m = medida(x, y)
                        dentro = en_angulos(x, y, tramos, TERX, TERY)
                        lejos_del_borde = all(en_angulos(x + dx, y + dy, tramos, TERX, TERY) == dentro
                                              for dx in (-3, 3) for dy in (-3, 3))
                        if not lejos_del_borde or 0.95 <= m <= 1.05:
                            continue
                        self.assertEqual((x, y) in dibujo, dentro and m < 1, (pagina, x, y))

    def test_relleno_por_inundacion(self):
        dibujo = self.dibujo(8)
        # Everything 4-connected to (mitx + 1, 1) inside the right-hand
        # rectangle is filled; what the circles, the ellipse and the small
        # rectangle enclose stays black, and so does the left half.
        for punto in [(MITX + 1, 1), (MITX + 5, 100), (XMAX - 5, 100), (MITX + 150, MITY - 30)]:
            self.assertIn(punto, dibujo)
        for punto in [(XMAX - 20, MITY), (MITX + 20, MITY), (MITX + 100, YMAX - 50), (480, 40), (100, 300)]:
            self.assertNotIn(punto, dibujo)

    def test_relacion_de_aspecto(self):
        dibujo = self.dibujo(9)
        # Round (100), half as high (50), twice as high (200).
        self.assertEqual(caja(dibujo), (MITX - 100, MITY - 200, MITX + 100, MITY + 200))
        for dy in (50, 100, 200):
            self.assertLessEqual({(MITX, MITY - dy), (MITX, MITY + dy)}, dibujo)

    def test_lineas(self):
        for pagina, trazos, enteras in [
                (10, [[(MITX, 0), (MITX, YMAX)], [(0, MITY), (XMAX, MITY)], [(0, 0), (XMAX, YMAX)],
                      [(XMAX, 0), (0, YMAX)]], [(MITX, y) for y in range(8, 480)]),
                (11, [[(0, 0), (MITX, YMAX), (2 * MITX, 0), (2 * MITX, YMAX), (MITX, 0), (0, YMAX), (0, 0)]],
                 [(x, y) for x in (0, 2 * MITX) for y in range(8, 480)]),
                (12, [[(0, 0), (0, YMAX), (XMAX, 0), (XMAX, YMAX), (0, 0)]],
                 [(x, y) for x in (0, XMAX) for y in range(8, 480)])]:
            with self.subTest(pagina=pagina):
                dibujo = self.imagenes[pagina].encendidos(desde_fila=8)
                self.assertLessEqual(set(enteras), dibujo)
                lejos = [p for p in dibujo if not any(cerca_de_trazo(p, t) for t in trazos)]
                self.assertEqual(lejos, [])

    def test_porcion(self):
        dibujo = self.dibujo(13)
        for x, y in dibujo:
            self.assertLessEqual(math.hypot(x - MITX, y - MITY), TERY + 1.5)
            self.assertTrue(en_angulos(x, y, [(60, 180)]), (x, y))
        self.assertIn((MITX - 50, MITY - 30), dibujo)  # filled

    def test_flecha(self):
        dibujo = self.dibujo(14)
        self.assertEqual(caja(dibujo), (0, MITY - 10, 40, MITY + 10))
        self.assertLessEqual({(x, MITY) for x in range(41)} | {(20, y) for y in range(MITY - 10, MITY + 11)},
                             dibujo)

    def test_pixeles_aleatorios(self):
        imagen = self.imagenes[15]
        dibujo = self.dibujo(15)
        self.assertGreater(len(dibujo), 1000)
        # random(colormax) is 0 to 14: never white; and random(xmax),
        # random(ymax) never reach the last column and row.
        colores = imagen.colores(dibujo)
        self.assertLessEqual(colores, set(PALETA[1:15]))
        self.assertGreater(len(colores), 10)
        self.assertFalse([p for p in dibujo if p[0] == XMAX or p[1] == YMAX])

    def test_rectangulos(self):
        esperado = set()
        for i in range(20, MITY, 20):
            esperado |= rectangulo(i, i, XMAX - i, YMAX - i)
        self.assertEqual(self.dibujo(16), esperado)

    def test_aviso_de_modo_texto(self):
        aviso = texto_8x8("Pulsa ENTER para ejecutar restorecrtmode()", 0, MITY)
        self.assertEqual(self.dibujo(17), aviso)

    def test_tramas_de_relleno(self):
        dibujo = self.dibujo(19)
        for x, y in dibujo:
            self.assertLessEqual(math.hypot(x - MITX, y - MITY), MITY - 30 + 1.5)
        a = 360 / 13

        def punto(grados, r=100):
            return (round(MITX + r * math.cos(math.radians(grados))),
                    round(MITY - r * math.sin(math.radians(grados))))

        self.assertNotIn(punto(a / 2), dibujo)  # style 0, empty: only the outline
        self.assertIn(punto(a * 1.5), dibujo)  # style 1, solid
        self.assertEqual(self.imagenes[19].colores(dibujo), {BLANCO})

    def test_estilos_de_linea(self):
        dibujo = self.dibujo(20)
        # Rows of the five styles, 320 pixels each; the set bits of their
        # 16-pixel patterns (the user pattern is 1: one pixel in 16).
        for fila, encendidos in [(44, 320), (84, 160), (124, 200), (164, 200), (204, 20)]:
            self.assertEqual(len([1 for x, y in dibujo if y == fila and x <= MITX]), encendidos, fila)
        for fila in (243, 244, 245):  # thick
            self.assertEqual(len([1 for x, y in dibujo if y == fila and x <= MITX]), 320, fila)
        nombres = ["SOLID_LINE", "DOTTED_LINE", "CENTER_LINE", "DASHED_LINE", "USERBIT_LINE",
                   "SOLID_LINE Y THICK_WIDTH"]
        texto = set()
        for i, nombre in enumerate(nombres):
            texto |= texto_8x8(nombre, MITX + 10, 8 * (i + 1) * 5)
        self.assertEqual({p for p in dibujo if p[0] > MITX}, texto)

    def test_estilo_y_justificacion_primeros(self):
        estilo = self.dibujo(21)
        x0, y0, x1, y1 = caja(estilo)
        self.assertLessEqual(abs((x0 + x1) / 2 - MITX), 2)
        self.assertLessEqual(abs((y0 + y1) / 2 - MITY), 6)
        self.assertGreater(x1 - x0, 4 * (y1 - y0))  # horizontal
        cruz = {(x, MITY) for x in range(MITX - 4, MITX + 5)} | {(MITX, y) for y in range(MITY - 4, MITY + 5)}
        texto = texto_8x8("LEFT_TEXT  BOTTOM_TEXT", MITX, MITY - 7)
        self.assertEqual(self.dibujo(22), cruz | texto)

    def test_tamanos_de_usuario(self):
        dibujo = self.imagenes[23].encendidos(desde_fila=0)
        # Top-justified: "Gigante" below the top edge, "Normal ... Alto"
        # below the third of the height, "Grande" below the middle.
        for y0, y1 in [(10, 40), (TERY, TERY + 25), (MITY, MITY + 60)]:
            self.assertTrue(any(y0 <= y <= y1 for _, y in dibujo), (y0, y1))
        self.assertFalse(any(y > MITY + 100 for _, y in dibujo))
        # "Corto" (a third as wide) comes close after "Normal "; "Ancho"
        # three times as wide reaches far to the right.
        fila = {x for x, y in dibujo if TERY + 5 <= y <= TERY + 15}
        self.assertGreater(max(fila), 3 * MITX // 2)

    def test_modo_exclusivo(self):
        imagen = self.imagenes[24]
        dibujo = self.dibujo(24)
        # The second line, exclusive-or, is black where it crosses the
        # ellipse, and lit outside; the first was covered by the second fill.
        for x in range(MITX - 100, MITX + 101, 25):
            y = round(YMAX - x * YMAX / XMAX)
            cerca = [(x + d, y + e) for d in (-1, 0, 1) for e in (-1, 0, 1)]
            self.assertTrue(any(p not in dibujo for p in cerca), (x, y))
            self.assertIn((x, round(x * YMAX / XMAX) + 40), dibujo)
        for x in (20, XMAX - 20):
            self.assertTrue(any((x, round(YMAX - x * YMAX / XMAX) + e) in dibujo for e in (-1, 0, 1)))
            self.assertTrue(any((x, round(x * YMAX / XMAX) + e) in dibujo for e in (-1, 0, 1)))
        self.assertEqual(imagen.colores(dibujo), {BLANCO})


class Teclas(unittest.TestCase):
    def test_las_flechas_dan_la_vuelta_y_otras_teclas_repiten_la_pagina(self):
        r = correr(10, 5, "{Left}{shot}{Right}{shot}x{Up}{shot}{Esc}")
        self.assertEqual(r.status, 0)
        a, b, c = r.imagenes()
        self.assertLessEqual(texto_8x8(titulo(24), 0, 0), a.encendidos())
        self.assertEqual(en_caja(b.encendidos(), 0, 0, 639, 7), texto_8x8(titulo(0), 0, 0))
        self.assertEqual(c.rgb, b.rgb)

    def test_la_flecha_avanza_y_vuelve_al_borde_izquierdo(self):
        for graficos, ancho, vueltas in [("cga:0", 320, 32), (None, 640, 64)]:
            with self.subTest(graficos=graficos):
                antes = vueltas - 1
                teclas = hasta(14) + "{shot}{Enter}{shot}" + "{Enter}" * (antes - 1) + "{shot}{Enter}{shot}{Esc}"
                r = correr(10, 5, teclas, graficos)
                self.assertEqual(r.status, 0)
                alto = r.imagenes()[0].alto
                mity = (alto - 1) // 2
                flechas = [im.encendidos(desde_fila=8) for im in r.imagenes()]
                original = flechas[0]
                self.assertEqual(caja(original), (0, mity - 10, 40, mity + 10))
                for flecha, x in zip(flechas, (0, 10, 10 * antes, 0)):
                    movida = {(px + x, py) for px, py in original if px + x < ancho}
                    self.assertEqual(flecha, movida, x)

    def test_la_pagina_de_pixeles_dibuja_hasta_una_tecla_y_esc_termina(self):
        r = correr(10, 5, hasta(15) + "{wait 20}{shot}{wait 20}{shot}{Esc}")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.modo, "text")
        a, b = (im.encendidos(desde_fila=8) for im in r.imagenes())
        self.assertGreater(len(b), len(a) + 500)

    def test_visita_al_modo_texto(self):
        # Leaving graphics is a moment where marks are taken; after a pause
        # each dump waits for the text page's own key wait.
        r = correr(10, 5, hasta(17) + "{Enter}{wait 10}{dump}x{shot}{Enter}{wait 10}{dump}{Esc}")
        self.assertEqual(r.status, 0)
        texto, imagen, otra_vez = r.marcas
        self.assertEqual(texto[0], "Pulsa una tecla para volver al modo gráfico.")
        self.assertEqual(otra_vez[0], "Pulsa una tecla para volver al modo gráfico.")
        # Back in graphics, the key given back redraws page 17.
        self.assertEqual(imagen.tamano, (640, 480))
        esperado = texto_8x8(titulo(17), 0, 0) | texto_8x8("Pulsa ENTER para ejecutar restorecrtmode()", 0, MITY)
        self.assertEqual(imagen.encendidos(), esperado)
        # ESC in text mode: graphics again, then the end.
        self.assertEqual(r.modo, "text")

    def test_estilos_de_texto(self):
        r = correr(10, 5, hasta(21) + "{shot}{Enter}" * 9 + "{shot}{Left}{shot}{Esc}")
        self.assertEqual(r.status, 0)
        *estilos, pagina20 = r.imagenes()
        cajas = []
        for k, imagen in enumerate(estilos):
            # (Vertical texts are taller than the screen: they cross the caption.)
            linea, texto = en_caja(imagen.encendidos(), 0, 0, 639, 7), texto_8x8(titulo(21), 0, 0)
            if k % 2 == 0:
                self.assertEqual(linea, texto, k)
            self.assertLessEqual(texto, linea, k)
            cajas.append(caja(imagen.encendidos(desde_fila=8)))
        # Fonts 1 to 4, each horizontal then vertical, size 1; then size 2.
        for k, (x0, y0, x1, y1) in enumerate(cajas):
            horizontal = x1 - x0 > y1 - y0
            self.assertEqual(horizontal, k % 2 == 0, k)
            self.assertLessEqual(abs((x0 + x1) / 2 - MITX), 3, k)
            self.assertLessEqual(abs((y0 + y1) / 2 - MITY), 8, k)
        ancho = [c[2] - c[0] for c in cajas]
        self.assertEqual(len({ancho[0], ancho[2], ancho[4], ancho[6]}), 4)  # four fonts
        self.assertGreater(ancho[8], ancho[0])  # size 2 of the first font
        # The defaults are back for the next page.
        directa = correr(10, 5, hasta(20) + "{shot}{Esc}").imagenes()[0]
        self.assertEqual(pagina20.rgb, directa.rgb)

    def test_justificaciones(self):
        r = correr(10, 5, hasta(22) + "{shot}{Enter}" * 10 + "{Right}{shot}{Esc}")
        self.assertEqual(r.status, 0)
        *vistas, pagina23 = r.imagenes()
        horizontales = ["LEFT_TEXT", "CENTER_TEXT", "RIGHT_TEXT"]
        verticales = ["BOTTOM_TEXT", "CENTER_TEXT", "TOP_TEXT"]
        cruz = {(x, MITY) for x in range(MITX - 4, MITX + 5)} | {(MITX, y) for y in range(MITY - 4, MITY + 5)}
        for k, imagen in enumerate(vistas):
            h, v = divmod(k % 9, 3)
            texto = f"{horizontales[h]}  {verticales[v]}"
            ancho = 8 * len(texto)
            x = MITX - (0, ancho // 2, ancho - 1)[h]
            y = MITY - (7, 4, 0)[v]
            esperado = texto_8x8(titulo(22), 0, 0) | cruz | texto_8x8(texto, x, y)
            self.assertEqual(imagen.encendidos(), esperado, texto)
        directa = correr(10, 5, hasta(23) + "{shot}{Esc}").imagenes()[0]
        self.assertEqual(pagina23.rgb, directa.rgb)

    def test_sin_memoria_para_la_imagen(self):
        # The arrow's image needs 4 + 21 * 21 bytes, and the limit holds
        # the program's own blocks only (not the library's framebuffer): one
        # byte less is too little, that many are enough.
        r = correr(10, 5, hasta(14), MAGIRO_MEMORY=444)
        self.assertEqual(r.status, 1)
        self.assertEqual(r.modo, "text")
        self.assertEqual(r.filas[0], "Memoria insuficiente.")
        r = correr(10, 5, hasta(14), MAGIRO_MEMORY=445)
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.modo, "graphics")


class OtrosAdaptadores(unittest.TestCase):
    def test_cada_pagina_con_su_titulo(self):
        # On 320x200 the tall circle of page 9 reaches the caption too.
        for graficos, tamano, colores, cubiertos in [("cga", (640, 200), 2, set()), ("cga:0", (320, 200), 4, {9}),
                                                     ("herc", (720, 348), 2, set()),
                                                     ("ega", (640, 350), 16, set())]:
            with self.subTest(graficos=graficos):
                r = recorrer(graficos)
                self.assertEqual(r.status, 0)
                imagenes = r.imagenes()
                self.assertEqual(len(imagenes), 25)
                for pagina, imagen in enumerate(imagenes):
                    self.assertEqual(imagen.tamano, tamano)
                    if pagina == PIXELES and colores == 2:
                        # random(colormax) is always 0 with two colours:
                        # nothing shows, and the caption is worn away.
                        self.assertTrue(imagen.negra(desde_fila=8))
                        continue
                    texto = texto_8x8(titulo(pagina), 0, 0)
                    texto = {p for p in texto if p[0] < tamano[0]}
                    linea = imagen.encendidos(hasta_fila=7)
                    if pagina in CAPTION_CUBIERTO | cubiertos or pagina == PIXELES:
                        self.assertLessEqual(len(texto - linea), len(texto) // 10, pagina)
                    else:
                        self.assertEqual(en_caja(linea, 0, 0, 8 * len(titulo(pagina)) - 1, 7), texto, pagina)
                    if pagina not in (21, 22):
                        self.assertFalse(imagen.negra(desde_fila=8), pagina)


if __name__ == "__main__":
    unittest.main()
