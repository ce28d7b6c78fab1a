"""End-to-end runs of DEMOC's lesson 10, programs 1, 2, 4 and 6: the limits
and character classes of the old system, the text window demonstration
(screens and attributes at each of its key waits) and the hexadecimal
lister on fixture files."""

import os
import shutil
import tempfile
import unittest

import harness
from lessons_run import SCRIPT_ENDED, correr_democ

# Code page 437's pictures of the control codes, as the screen shows them.
GLIFOS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def glifo(codigo):
    codigo &= 0xFF
    if codigo < 32:
        return GLIFOS[codigo]
    return "⌂" if codigo == 127 else bytes([codigo]).decode("cp437")


class Limites(unittest.TestCase):
    def test_los_valores_del_modelo_de_16_bits(self):
        r = correr_democ(10, 1, "")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[:17], [
            "MACROS DECLARADAS EN EL FICHERO DE CABECERA LIMITS.H:", "",
            "CHAR_BIT: 8", "CHAR_MAX: ⌂ (127)", "CHAR_MIN: Ç (-128)", "SCHAR_MAX: ⌂ (127)",
            "SCHAR_MIN: Ç (-128)", "UCHAR_MAX: \u00a0 (255)", "SHRT_MAX: 32767", "SHRT_MIN: -32768",
            "USHRT_MAX: 65535", "INT_MAX: 32767", "INT_MIN: -32768", "UINT_MAX: 65535",
            "LONG_MAX: 2147483647", "LONG_MIN: -2147483648", "ULONG_MAX: 4294967295"])
        # Any key ends it, an extended one too.
        self.assertEqual(correr_democ(10, 1, "{F5}").status, 0)


def clases(c):
    """The system's class bits of code c: 1 space, 2 digit, 4 upper, 8 lower,
    16 hexadecimal letter, 32 control, 64 punctuation."""
    if c <= 8 or 14 <= c <= 31 or c == 127:
        return 32
    if 9 <= c <= 13:
        return 33
    if c == 32:
        return 1
    if 48 <= c <= 57:
        return 2
    if 65 <= c <= 70:
        return 20
    if 71 <= c <= 90:
        return 4
    if 97 <= c <= 102:
        return 24
    if 103 <= c <= 122:
        return 8
    return 64 if c < 128 else 0


def analisis(c):
    """The seventeen lines that the program writes for the key c."""
    k, b = glifo(c), clases(c)
    numeros = [("isalnum", b & 14), ("isalpha", b & 12), ("isdigit", b & 2), ("iscntrl", b & 32),
               ("isascii", int(c < 128)), ("isprint", int(32 <= c <= 126)), ("isgraph", int(33 <= c <= 126)),
               ("islower", b & 8), ("isupper", b & 4), ("ispunct", b & 64), ("isspace", b & 1),
               ("isxdigit", b & 18)]
    letras = [("_toupper", c - 32), ("_tolower", c + 32), ("toascii", c & 127),
              ("toupper", c - 32 if 97 <= c <= 122 else c), ("tolower", c + 32 if 65 <= c <= 90 else c)]
    return ([f"{n}({k}) devuelve {v}." for n, v in numeros]
            + [f"{n}({k}) devuelve {glifo(v)}." for n, v in letras])


PULSA = "Pulsa una tecla (ESC para salir):"


class Ctype(unittest.TestCase):
    def test_las_clases_de_cada_tecla(self):
        for tecla, codigo in [("a", 97), ("5", 53), ("{Space}", 32), ("Z", 90), ("~", 126),
                              ("é", 130), ("ñ", 164)]:
            with self.subTest(tecla=tecla):
                r = correr_democ(10, 2, tecla)
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(r.filas_desde("PROGRAMA"), [
                    "PROGRAMA PARA PROBAR MACROS Y FUNCIONES DE CTYPE.H", "", "",
                    f"{PULSA} {glifo(codigo)}".rstrip(), ""] + analisis(codigo) + ["", PULSA])

    def test_la_tecla_a_como_la_describe_la_leccion(self):
        filas = correr_democ(10, 2, "a").filas
        for fila in ["isalnum(a) devuelve 8.", "isalpha(a) devuelve 8.", "islower(a) devuelve 8.",
                     "isxdigit(a) devuelve 16.", "isupper(a) devuelve 0.", "isprint(a) devuelve 1.",
                     "_toupper(a) devuelve A.", "toupper(a) devuelve A.", "_tolower(a) devuelve ü."]:
            self.assertIn(fila, filas)

    def test_una_tecla_extendida_son_dos_codigos_sin_esperar(self):
        r = correr_democ(10, 2, "{Up}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        # The 0 is analysed first, then the scan code 72 ('H') without a key.
        self.assertEqual(r.filas, analisis(0)[-3:] + ["", f"{PULSA} H", ""] + analisis(72) + ["", PULSA])

    def test_esc_se_analiza_y_termina(self):
        r = correr_democ(10, 2, "a{Esc}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[4:], [f"{PULSA} ←", ""] + analisis(27)
                         + ["", "Pulsa cualquier tecla para finalizar."])
        self.assertEqual(correr_democ(10, 2, "a{Esc}{Down}").status, 0)


class Pantalla:
    """The screen of a headless run: text and attributes by cell, cursor."""

    def __init__(self, r):
        self.r = r
        self.filas = [f.ljust(80) for f in r.screen]
        partes = r.cursor.split()
        self.cursor = (int(partes[1]), int(partes[2]))
        self.lineas = (int(partes[4]), int(partes[5]))
        self.visible = partes[6] == "visible"

    def car(self, x, y):
        return self.filas[y - 1][x - 1]

    def attr(self, x, y):
        return self.r.attr(x, y)

    def texto(self, x, y, largo):
        return self.filas[y - 1][x - 1:x - 1 + largo]

    def celdas(self, izq, arr, der, aba):
        return [[(self.car(x, y), self.attr(x, y)) for x in range(izq, der + 1)] for y in range(arr, aba + 1)]


MARCO = 0x31  # blue on cyan
ESTRELLA = 0x70  # black on light grey
LINEAS = {
    "bordes": "  Los cuatro * marcan los bordes de la ventana de texto definida.",
    "delline": "Pulsa una tecla para borrar esta línea con delline().",
    "insline": "Esta línea ha sido insertada con la función insline().",
    "clreol": "Línea borrada con clreol(): no desplaza líneas.",
    "borrar": "Pulsa una tecla para borrar pantalla.",
    "mover": "Pulsa una tecla para mover recuadro (3,3,10,10) a (20,5)",
    "copiar": "Pulsa una tecla para copiar recuadro (5,3,75,22) a memoria",
    "borrar2": "Pulsa una tecla para borrar pantalla",
    "reponer": "Pulsa una tecla para copiar recuadro de memoria a (6,4,76,23)",
}


class Ventanas(unittest.TestCase):
    """prlec10_4 waits for a key seventeen times; the run with n keys shows
    the screen of wait n + 1."""

    pantallas = {}

    def espera(self, n):
        if n not in self.pantallas:
            r = harness.run("DEMOC", "!", "10", "4", keys="x" * n)
            self.assertEqual(r.status, SCRIPT_ENDED)
            self.pantallas[n] = Pantalla(r)
        return self.pantallas[n]

    def assertVentanaVacia(self, p, salvo_filas=()):
        for y in range(4, 22):
            if y in salvo_filas:
                continue
            for x in range(6, 75):
                self.assertEqual((p.car(x, y), p.attr(x, y)), (" ", MARCO), (x, y))

    def assertMarco(self, p):
        self.assertEqual(p.texto(5, 3, 71), "╔" + "═" * 69 + "╗")
        self.assertEqual(p.texto(5, 22, 71), "╚" + "═" * 69 + "╝")
        for y in range(4, 22):
            self.assertEqual(p.car(5, y) + p.car(75, y), "║║", y)
        for x in range(5, 76):
            self.assertEqual((p.attr(x, 3), p.attr(x, 22)), (MARCO, MARCO), x)
        for y in range(1, 26):
            for x in range(1, 81):
                if not (5 <= x <= 75 and 3 <= y <= 22):
                    self.assertEqual((p.car(x, y), p.attr(x, y)), (" ", 7), (x, y))

    def assertLinea(self, p, x, y, texto, attr=MARCO):
        self.assertEqual(p.texto(x, y, len(texto)), texto)
        self.assertEqual({p.attr(x + i, y) for i in range(len(texto))}, {attr})

    def test_ventana_con_marco_y_sus_cuatro_esquinas(self):
        p = self.espera(0)
        self.assertMarco(p)
        # The stars are inside the frame, at the window's corners.
        for x, y in [(6, 4), (74, 4), (6, 21), (74, 21)]:
            self.assertEqual((p.car(x, y), p.attr(x, y)), ("*", ESTRELLA), (x, y))
        # The window's (2, 2) is the screen's (7, 5).
        self.assertLinea(p, 7, 5, LINEAS["bordes"])
        self.assertEqual(p.cursor, (7 + len(LINEAS["bordes"]), 5))

    def test_delline_insline_clreol_y_clrscr(self):
        antes = self.espera(0)
        p = self.espera(1)
        self.assertLinea(p, 6, 7, LINEAS["delline"])
        # delline: the rows below move up inside the window, the last is blank.
        p = self.espera(2)
        self.assertMarco(p)
        self.assertEqual(p.texto(6, 7, 69), " " * 69)
        self.assertEqual(p.celdas(6, 8, 74, 20), antes.celdas(6, 9, 74, 21))
        self.assertEqual((p.car(6, 20), p.car(74, 20)), ("*", "*"))
        self.assertEqual(p.celdas(6, 21, 74, 21), [[(" ", MARCO)] * 69])
        # insline: a blank row at the cursor, the rows below back down.
        p = self.espera(3)
        self.assertEqual(p.celdas(6, 7, 74, 7), [[(" ", MARCO)] * 69])
        self.assertEqual(p.celdas(6, 21, 74, 21), antes.celdas(6, 21, 74, 21))
        self.assertLinea(p, 6, 9, LINEAS["insline"])
        p = self.espera(4)
        self.assertEqual(p.celdas(6, 9, 74, 9), [[(" ", MARCO)] * 69])
        self.assertEqual(p.cursor, (6, 9))
        p = self.espera(5)
        self.assertLinea(p, 6, 9, LINEAS["clreol"])
        self.assertEqual(p.celdas(6, 10, 74, 21), self.espera(4).celdas(6, 10, 74, 21))
        p = self.espera(6)
        self.assertLinea(p, 6, 11, LINEAS["borrar"])
        p = self.espera(7)
        self.assertMarco(p)
        self.assertVentanaVacia(p)
        self.assertEqual(p.cursor, (6, 4))

    def test_los_tres_cursores(self):
        for n, fila, texto, lineas, visible in [(8, 5, "Cursor normal ", (6, 7), True),
                                                (9, 6, "Cursor sólido ", (0, 7), True),
                                                (10, 7, "Cursor invisible ", None, False)]:
            with self.subTest(texto=texto):
                p = self.espera(n)
                self.assertLinea(p, 6, fila, texto)
                self.assertEqual(p.visible, visible)
                if lineas:
                    self.assertEqual(p.lineas, lineas)
                self.assertEqual(p.cursor, (6 + len(texto), fila))
        p = self.espera(11)
        self.assertTrue(p.visible)
        self.assertEqual(p.lineas, (6, 7))
        self.assertLinea(p, 6, 4, LINEAS["mover"])
        self.assertVentanaVacia(p, salvo_filas=(4,))

    def test_movetext_gettext_y_puttext(self):
        antes = self.espera(11)
        p = self.espera(12)
        # (3,3,10,10) is drawn again from (20,5); the text that follows covers its first row.
        self.assertEqual(p.celdas(20, 6, 27, 12), antes.celdas(3, 4, 10, 10))
        self.assertEqual(p.car(22, 6), "║")  # the frame's left edge, from column 5
        self.assertLinea(p, 6, 5, LINEAS["copiar"])
        copiado = p.celdas(5, 3, 75, 22)
        p = self.espera(13)
        self.assertLinea(p, 6, 6, LINEAS["borrar2"])
        p = self.espera(14)
        self.assertLinea(p, 1, 1, LINEAS["reponer"], ESTRELLA)
        self.assertEqual({(p.car(x, y), p.attr(x, y)) for y in range(2, 26) for x in range(1, 81)},
                         {(" ", ESTRELLA)})
        # The saved rectangle, frame included, one column right and one row down.
        p = self.espera(15)
        self.assertEqual(p.celdas(6, 4, 76, 23), copiado)
        self.assertEqual(p.texto(6, 4, 3), "╔══")
        self.assertLinea(p, 1, 1, LINEAS["reponer"], ESTRELLA)
        for x, y in [(5, 10), (77, 10), (40, 3), (40, 24)]:
            self.assertEqual((p.car(x, y), p.attr(x, y)), (" ", ESTRELLA), (x, y))

    def test_final(self):
        p = self.espera(16)
        self.assertEqual(p.filas, ["Pulsa una tecla para finalizar.".ljust(80)] + [" " * 80] * 24)
        self.assertEqual({p.attr(x, y) for y in range(1, 26) for x in range(1, 81)}, {7})
        self.assertEqual(harness.run("DEMOC", "!", "10", "4", keys="x" * 16 + "{Del}").status, 0)


class Listador(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="l10")
        self.addCleanup(shutil.rmtree, self.dir)

    def fichero(self, nombre, datos):
        ruta = os.path.join(self.dir, nombre)
        with open(ruta, "wb") as f:
            f.write(datos)
        return ruta

    def listar(self, ruta):
        r = correr_democ(10, 6, ruta + "{Enter}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        filas = r.filas
        fin = max(i for i, f in enumerate(filas) if f) + 1
        return filas[:fin]

    @staticmethod
    def linea(desplazamiento, datos):
        hexa = "".join(f" {b:02X}" for b in datos).ljust(48)
        texto = "".join(chr(b) if 32 <= b <= 126 else "." for b in datos)
        return (f"{desplazamiento:04X}:" + hexa + "   " + texto).rstrip()

    def test_ficheros_pequenos(self):
        datos = bytes(range(0x41, 0x41 + 20))
        for largo, lineas in [(0, ["0000:"]),
                              (16, [self.linea(0, datos[:16]), "0010:"]),
                              (20, [self.linea(0, datos[:16]), self.linea(16, datos[16:20])])]:
            with self.subTest(largo=largo):
                ruta = self.fichero("f", datos[:largo])
                self.assertEqual(self.listar(ruta), [
                    "LISTADOR DE FICHEROS EN HEXADECIMAL Y EN ASCII.", "",
                    f"Introduce fichero a listar: {ruta}", ""] + lineas)
        self.assertEqual(self.linea(16, datos[16:20]), "0010: 51 52 53 54" + " " * 39 + "QRST")

    def test_bytes_que_no_se_ven(self):
        datos = bytes([0, 9, 10, 13, 26, 31, 32, 65, 126, 127, 128, 164, 200, 255, 0x7E, 0x21])
        filas = self.listar(self.fichero("raros", datos))
        self.assertEqual(filas[-2], "0000: 00 09 0A 0D 1A 1F 20 41 7E 7F 80 A4 C8 FF 7E 21   ...... A~.....~!")
        self.assertEqual(filas[-1], "0010:")

    def test_desplazamientos_pasado_ffff(self):
        datos = bytes(i % 251 for i in range(0x10000 + 20))
        filas = self.listar(self.fichero("grande", datos))
        self.assertEqual(filas[-3:], [self.linea(0xFFF0, datos[0xFFF0:0x10000]),
                                      self.linea(0x10000, datos[0x10000:0x10010]),
                                      self.linea(0x10010, datos[0x10010:])])
        self.assertTrue(filas[-1].startswith("10010: "))

    def test_un_nombre_con_letras_del_castellano(self):
        ruta = self.fichero("año.bin", b"ABC")
        self.assertEqual(self.listar(ruta)[-1], self.linea(0, b"ABC"))

    def test_un_fichero_que_no_se_abre(self):
        for ruta in [os.path.join(self.dir, "falta"), self.dir]:
            with self.subTest(ruta=ruta):
                r = correr_democ(10, 6, ruta + "{Enter}")
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(r.filas[3:5], ["", f"No se puede abrir el fichero {ruta}."])
                r = correr_democ(10, 6, ruta + "{Enter}{Esc}")
                self.assertEqual(r.status, 1)

    def test_la_consola_se_lista_hasta_su_fin(self):
        # The stream on "con" keeps its end: the last line is listed at the
        # Ctrl-Z, without waiting for more keys.
        r = harness.run("DEMOC", "!", "10", "6", keys="con{Enter}abc{Ctrl-Z}{dump}", attrs=False)
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual([f for f in r.marks[0] if f][-2:], ["abc^Z", self.linea(0, b"abc")])

    def test_fin_de_fichero_en_el_nombre(self):
        r = correr_democ(10, 6, "{Ctrl-Z}{Enter}")
        self.assertEqual(r.status, 1)


if __name__ == "__main__":
    unittest.main()
