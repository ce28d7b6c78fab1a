"""Runs a lesson program headless and gives its screen as the tests read it."""

import os
import shutil
import tempfile
import unittest

import harness
from dataclasses import dataclass

SCRIPT_ENDED = harness.SCRIPT_ENDED


@dataclass
class Corrida:
    status: int
    filas_completas: list  # the 25 rows, 80 columns each
    cursor: tuple          # (column, row), counted from 1
    stderr: str

    @property
    def filas(self):
        """The 25 rows without trailing blanks."""
        return [f.rstrip() for f in self.filas_completas]

    @property
    def texto(self):
        return "\n".join(self.filas)

    def filas_desde(self, comienzo):
        """The rows from the first that begins with `comienzo` to the last
        non-empty one."""
        filas = self.filas
        inicio = next(i for i, f in enumerate(filas) if f.startswith(comienzo))
        fin = max(i for i, f in enumerate(filas) if f) + 1
        return filas[inicio:fin]


def _correr(programa, leccion, numero, teclas, **entorno):
    r = harness.run(programa, "!", str(leccion), str(numero), keys=teclas, env=entorno)
    columna, fila = (int(n) for n in r.cursor.split()[1:3])
    return Corrida(r.status, [f.ljust(80) for f in r.screen], (columna, fila),
                   r.stderr.decode("utf-8", "replace"))


def correr_democ(leccion, numero, teclas, **entorno):
    return _correr("DEMOC", leccion, numero, teclas, **entorno)


def correr_democpp(leccion, numero, teclas, **entorno):
    return _correr("DEMOCPP", leccion, numero, teclas, **entorno)


def enteros(filas):
    return [int(t) for f in filas for t in f.split()]


def hanoi_lineas(discos):
    """The move lines of the towers of Hanoi for a few disks, from a to c."""
    movimientos = []

    def mover(n, origen, destino, auxiliar):
        if n > 0:
            mover(n - 1, origen, auxiliar, destino)
            movimientos.append((origen, destino))
            mover(n - 1, auxiliar, destino, origen)

    mover(discos, "a", "c", "b")
    return [f"Movimiento {k:2}: {o} --> {d}" for k, (o, d) in enumerate(movimientos, 1)]


class Carpeta(unittest.TestCase):
    """A test case whose tests each get a folder of their own for their files.
    The folder's name has a fixed length (a test may expect where a message
    naming a file wraps)."""

    PREFIJO = "tmp"

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix=self.PREFIJO)
        self.addCleanup(shutil.rmtree, self.dir)

    def ruta(self, nombre):
        return os.path.join(self.dir, nombre)

    def escribir(self, nombre, datos):
        with open(self.ruta(nombre), "wb") as f:
            f.write(datos)
        return self.ruta(nombre)

    def leer(self, nombre):
        with open(self.ruta(nombre), "rb") as f:
            return f.read()
