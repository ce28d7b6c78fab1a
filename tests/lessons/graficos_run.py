"""Runs a graphics lesson program headless and gives back what it showed: the
text screens of its {dump} marks, the pictures of its {shot} marks, and the
last screen. Pictures are read as sets of lit pixels and colours, so that the
tests check properties of the drawing rather than whole images."""

import gzip
import os
import re
import subprocess
import tempfile
from dataclasses import dataclass, field

import harness
from pngfile import png_rgb

SCRIPT_ENDED = harness.SCRIPT_ENDED

# The colours of the 16-colour modes, by palette index.
PALETA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
          0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
BLANCO = PALETA[15]
_NO_NEGRO = re.compile(rb"[^\x00]")

# The bitmap font that the graphics library's font 0 and the text over the
# picture are built from (code page 865 matches 437 in every letter used here).
FUENTE_8X8 = "/usr/share/consolefonts/cp865-8x8.psf.gz"


class Imagen:
    """A picture as the headless display writes it: width, height, RGB."""

    def __init__(self, ancho, alto, rgb):
        self.ancho, self.alto, self.rgb = ancho, alto, rgb

    @property
    def tamano(self):
        return self.ancho, self.alto

    def color(self, x, y):
        i = (y * self.ancho + x) * 3
        return self.rgb[i] << 16 | self.rgb[i + 1] << 8 | self.rgb[i + 2]

    def encendidos(self, desde_fila=0, hasta_fila=None):
        """The pixels that are not black, as (x, y), in a band of rows."""
        lit = set()
        fila = self.ancho * 3
        for y in range(desde_fila, self.alto if hasta_fila is None else hasta_fila + 1):
            datos = self.rgb[y * fila:(y + 1) * fila]
            if not datos.strip(b"\0"):
                continue
            # One byte a pixel, not zero where any of its three is not.
            uno = (int.from_bytes(datos[0::3], "big") | int.from_bytes(datos[1::3], "big")
                   | int.from_bytes(datos[2::3], "big")).to_bytes(self.ancho, "big")
            lit.update((m.start(), y) for m in _NO_NEGRO.finditer(uno))
        return lit

    def negra(self, desde_fila=0):
        """True when nothing is lit from that row on."""
        return not self.rgb[desde_fila * self.ancho * 3:].strip(b"\0")

    def colores(self, pixeles):
        return {self.color(x, y) for x, y in pixeles}


@dataclass
class Corrida:
    status: int
    filas: list                 # the last text screen, trailing blanks removed
    marcas: list = field(default_factory=list)  # list of rows (dump) or Imagen (shot)
    final: Imagen = None        # the last screen as a picture
    modo: str = ""              # "text" or "graphics" at the end
    stderr: str = ""

    @property
    def texto(self):
        return "\n".join(self.filas)

    def imagenes(self):
        return [m for m in self.marcas if isinstance(m, Imagen)]

    def volcados(self):
        return [m for m in self.marcas if not isinstance(m, Imagen)]


def leer_imagen(ruta):
    return Imagen(*png_rgb(ruta))


def correr(leccion, programa, teclas, graficos=None, timeout=60, **entorno):
    """DEMOC ! leccion programa with the key script; `graficos` chooses the
    emulated adapter (MAGIRO_GRAPHICS)."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "pantalla")
        e = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=teclas, MAGIRO_DUMP=dump,
                 MAGIRO_PNG="1", MAGIRO_DUMP_ATTRS="1")
        e.pop("MAGIRO_GRAPHICS", None)
        if graficos:
            e["MAGIRO_GRAPHICS"] = graficos
        e.update({k: str(v) for k, v in entorno.items()})
        p = subprocess.run([os.path.join(harness.BIN, "DEMOC"), "!", str(leccion), str(programa)],
                           env=e, cwd=tmp, capture_output=True, timeout=timeout)
        filas, modo = [], ""
        if os.path.exists(dump):
            with open(dump, encoding="utf-8") as f:
                lineas = f.read().split("\n")
            filas = [l.rstrip() for l in lineas[:25]]
            cursor = next((l for l in lineas[25:] if l.startswith("cursor ")), "")
            modo = cursor.split()[-1] if cursor else ""
        marcas, n = [], 1
        while True:
            txt, png = f"{dump}.{n}.txt", f"{dump}.{n}.png"
            if os.path.exists(txt):
                with open(txt, encoding="utf-8") as f:
                    marcas.append([l.rstrip() for l in f.read().split("\n")[:25]])
            elif os.path.exists(png):
                marcas.append(leer_imagen(png))
            else:
                break
            n += 1
        final = leer_imagen(dump + ".png") if os.path.exists(dump + ".png") else None
        return Corrida(p.returncode, filas, marcas, final, modo, p.stderr.decode("utf-8", "replace"))


# ----------------------------------------------------------------- text

_glifos = None


def glifos():
    global _glifos
    if _glifos is None:
        datos = gzip.open(FUENTE_8X8).read()
        assert datos[:2] == b"\x36\x04" and datos[3] == 8, "an 8x8 PSF1 font"
        _glifos = [datos[4 + 8 * c:12 + 8 * c] for c in range(256)]
    return _glifos


def texto_8x8(texto, x, y):
    """The pixels that the bitmap font lights for `texto` with its top-left
    corner at (x, y)."""
    lit = set()
    for k, c in enumerate(texto.encode("cp437")):
        for fila, bits in enumerate(glifos()[c]):
            for col in range(8):
                if bits >> (7 - col) & 1:
                    lit.add((x + 8 * k + col, y + fila))
    return lit


def en_caja(pixeles, x0, y0, x1, y1):
    return {(x, y) for x, y in pixeles if x0 <= x <= x1 and y0 <= y <= y1}


def caja(pixeles):
    """Bounding box (x0, y0, x1, y1) of a set of pixels."""
    xs = [x for x, _ in pixeles]
    ys = [y for _, y in pixeles]
    return min(xs), min(ys), max(xs), max(ys)


# ----------------------------------------------------------------- drawing

def recta(x0, y0, x1, y1):
    """The pixels of a line that is horizontal, vertical or at 45 degrees."""
    dx, dy = x1 - x0, y1 - y0
    n = max(abs(dx), abs(dy))
    assert dx == 0 or dy == 0 or abs(dx) == abs(dy), "only exact lines"
    sx, sy = (dx > 0) - (dx < 0), (dy > 0) - (dy < 0)
    return {(x0 + sx * k, y0 + sy * k) for k in range(n + 1)}


def trazo(puntos, ox=0, oy=0, ancho=None, alto=None):
    """The pixels of a polyline of exact lines, moved by (ox, oy) and cut to
    the screen when its size is given."""
    lit = set()
    for (xa, ya), (xb, yb) in zip(puntos, puntos[1:]):
        lit |= recta(xa + ox, ya + oy, xb + ox, yb + oy)
    if ancho is not None:
        lit = {(x, y) for x, y in lit if 0 <= x < ancho and 0 <= y < alto}
    return lit


def distancia_a_segmento(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    n = dx * dx + dy * dy
    t = 0 if n == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / n))
    qx, qy = ax + t * dx, ay + t * dy
    return ((px - qx) ** 2 + (py - qy) ** 2) ** 0.5


def cerca_de_trazo(pixel, puntos, tolerancia=1.0):
    return any(distancia_a_segmento(pixel, a, b) <= tolerancia for a, b in zip(puntos, puntos[1:]))


# ----------------------------------------------------------------- DOS numbers

def a16(v):
    """An integer kept in 16 bits, signed."""
    return (v + 32768) % 65536 - 32768


def a_long(v):
    """(long) of a double as the old coprocessor gave it."""
    if not (-2147483649.0 < v < 2147483648.0):
        return -2147483648
    return int(v)


class Generador:
    """The old C library generator: rand, srand, randomize's seed and random."""

    def __init__(self, semilla):
        self.s = semilla & 0xFFFFFFFF

    def rand(self):
        self.s = (self.s * 22695477 + 1) & 0xFFFFFFFF
        return (self.s >> 16) & 0x7FFF

    def random(self, n):
        return self.rand() * n // 32768
