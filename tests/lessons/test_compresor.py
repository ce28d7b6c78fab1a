"""End-to-end runs of DEMOC's file compressor (lesson 10, program 3): the
dialogue, files checked against a plain reader and writer of the format
(zup_reference), and each failure with its message and exit status."""

import os
import pty
import unittest

import zup_reference
import lessons_run
from lessons_run import SCRIPT_ENDED, correr_democ

TITULO = ["", "PROGRAMA COMPRESOR/DESCOMPRESOR DE FICHEROS.", ""]
FINAL = "Pulsa cualquier tecla para finalizar."
MUESTRA = (b"Lecci\xa2n 10: el \xa0rbol de c\xa2digos.\r\n" + bytes([0, 26, 13, 10, 255]) * 40
           + b"abracadabra\n" * 30)


def correr(modo, origen, destino, **entorno):
    """The program with the mode key, both names and a key at the end."""
    return correr_democ(10, 3, f"{modo}{origen}{{Enter}}{destino}{{Enter}}x", **entorno)


def dialogo(modo, origen, destino):
    return TITULO + [f"¿Comprimir o Descomprimir (C/D)? {modo}", f"Introduce fichero origen: {origen}",
                     f"Introduce fichero destino: {destino}", ""]


class Compresor(lessons_run.Carpeta):
    PREFIJO = "compresor_"

    def comprobar_error(self, r, filas_antes, mensaje):
        self.assertEqual(r.status, 1)
        # A long message goes on over the next rows of the screen; one that
        # fills its last row leaves the cursor on the next before the line break.
        filas_mensaje = [mensaje[i:i + 80].rstrip() for i in range(0, len(mensaje), 80)]
        if len(mensaje) % 80 == 0:
            filas_mensaje.append("")
        esperado = filas_antes + filas_mensaje + [FINAL, ""]
        self.assertEqual(r.filas[:len(esperado)], esperado)

    # ------------------------------------------------------------ success

    def test_comprime_con_los_bytes_del_formato_y_restaura(self):
        origen = self.escribir("muestra.txt", MUESTRA)
        r = correr("c", origen, self.ruta("muestra.zup"))
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:11], dialogo("c", origen, self.ruta("muestra.zup"))
                         + ["Comprimiendo...", "", FINAL, ""])
        comprimido = self.leer("muestra.zup")
        self.assertEqual(comprimido, zup_reference.comprimir(MUESTRA))
        self.assertEqual(zup_reference.descomprimir(comprimido), MUESTRA)

        r = correr("D", self.ruta("muestra.zup"), self.ruta("vuelta.txt"))
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[7:11], ["Descomprimiendo...", "", FINAL, ""])
        self.assertEqual(self.leer("vuelta.txt"), MUESTRA)

    def test_restaura_lo_que_escribe_otro_lector_del_formato(self):
        casos = [("aab", b"aab"), ("abracadabra", b"abracadabra"), ("binario", bytes(range(256)) * 3),
                 ("limite de byte", b"abababab")]
        for nombre, datos in casos:
            with self.subTest(nombre):
                origen = self.escribir("ajeno.zup", zup_reference.comprimir(datos))
                r = correr("d", origen, self.ruta("ajeno.out"))
                self.assertEqual(r.status, 0)
                self.assertEqual(self.leer("ajeno.out"), datos)

    def test_fichero_vacio_y_de_un_solo_valor_van_y_vuelven(self):
        for nombre, datos, longitud in [("vacio", b"", 5), ("uno", b"z" * 1000, 11)]:
            with self.subTest(nombre):
                origen = self.escribir(nombre, datos)
                self.assertEqual(correr("C", origen, self.ruta(nombre + ".zup")).status, 0)
                self.assertEqual(len(self.leer(nombre + ".zup")), longitud)
                self.assertEqual(self.leer(nombre + ".zup"), zup_reference.comprimir(datos))
                self.assertEqual(correr("d", self.ruta(nombre + ".zup"), self.ruta(nombre + ".out")).status, 0)
                self.assertEqual(self.leer(nombre + ".out"), datos)

    def test_otras_teclas_y_lineas_vacias_no_cuentan(self):
        origen = self.escribir("a.txt", b"aab")
        destino = self.ruta("a.zup")
        r = correr_democ(10, 3, f"x1{{F1}}{{Esc}}{{Enter}}C{{Enter}}{{Enter}}{origen}{{Enter}}"
                                f"{{Enter}}{destino}{{Enter}}x")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.filas[:11], TITULO + [
            "¿Comprimir o Descomprimir (C/D)? C", "Introduce fichero origen:", "", origen,
            "Introduce fichero destino:", destino, "", "Comprimiendo..."])
        self.assertEqual(len(self.leer("a.zup")), 18)

    def test_nombres_en_la_pagina_de_codigos_del_programa(self):
        self.escribir("año.txt", b"ni\xa4o")
        r = correr("c", self.ruta("año.txt"), self.ruta("niño.zup"))
        self.assertEqual(r.status, 0)
        self.assertEqual(zup_reference.descomprimir(self.leer("niño.zup")), b"ni\xa4o")

    # ------------------------------------------------------------ the program's failures, one by one

    def test_origen_que_no_existe(self):
        destino = self.escribir("existe.zup", b"no se toca")
        origen = self.ruta("no_existe.txt")
        r = correr("c", origen, destino)
        self.comprobar_error(r, dialogo("c", origen, destino), f"Error al intentar abrir el fichero '{origen}'.")
        self.assertEqual(self.leer("existe.zup"), b"no se toca")

    def test_destino_que_no_se_puede_crear(self):
        origen = self.escribir("a.txt", b"aab")
        destino = self.ruta("no/hay/carpeta.zup")
        r = correr("c", origen, destino)
        self.comprobar_error(r, dialogo("c", origen, destino), f"Error al intentar abrir el fichero '{destino}'.")

    def test_ficheros_comprimidos_que_no_se_pueden_leer(self):
        tabla = zup_reference.comprimir(b"aab")[:-2]
        casos = [
            ("sin firma", b"PKZ\x01abcdef", "No es un programa comprimido con este compresor."),
            ("vacio", b"", "No es un programa comprimido con este compresor."),
            ("termina tras la tabla", tabla, "El fichero comprimido no es correcto."),
            ("un byte tras la tabla", tabla + b"\x20", "El fichero comprimido no es correcto."),
            ("termina dentro de la tabla", tabla[:9], "El fichero comprimido no es correcto."),
            ("un registro y datos", b"ZUP\x00a\x00\x05\x00\x00\x00\x00\x08", "El fichero comprimido no es correcto."),
        ]
        for nombre, datos, mensaje in casos:
            with self.subTest(nombre):
                origen = self.escribir("malo.zup", datos)
                destino = self.escribir("salida.txt", b"se vacia")
                r = correr("d", origen, destino)
                self.comprobar_error(r, dialogo("d", origen, destino) + ["Descomprimiendo..."], mensaje)
                self.assertEqual(self.leer("salida.txt"), b"")

    def test_sin_memoria(self):
        origen = self.escribir("a.txt", b"aab")
        for modo in "cd":
            with self.subTest(modo):
                r = correr(modo, origen, self.ruta("b"), MAGIRO_MEMORY="50000")
                paso = "Comprimiendo..." if modo == "c" else "Descomprimiendo..."
                self.comprobar_error(r, dialogo(modo, origen, self.ruta("b")) + [paso],
                                     "No hay suficiente memoria.")

    def test_disco_lleno_al_escribir_se_dice_al_cerrar(self):
        # A small file fails at the close; a large one at a write of the pass.
        for nombre, datos in [("pequeño", b"aab"), ("grande", os.urandom(600000))]:
            with self.subTest(nombre):
                origen = self.escribir("a.bin", datos)
                r = correr("c", origen, "/dev/full")
                self.comprobar_error(r, dialogo("c", origen, "/dev/full") + ["Comprimiendo..."],
                                     "Error al cerrar el fichero '/dev/full'.")

    # ------------------------------------------------------------ what the program refuses

    def test_destino_igual_al_origen_no_se_toca(self):
        origen = self.escribir("a.txt", MUESTRA)
        os.link(origen, self.ruta("enlace.txt"))
        for modo, destino in [("c", origen), ("d", os.path.join(self.dir, ".", "a.txt")),
                              ("c", self.ruta("enlace.txt"))]:
            with self.subTest(destino):
                r = correr(modo, origen, destino)
                self.comprobar_error(r, dialogo(modo, origen, destino),
                                     "El fichero destino es el mismo que el origen.")
                self.assertEqual(self.leer("a.txt"), MUESTRA)

    def test_origen_que_no_se_puede_leer_dos_veces(self):
        mensaje = "No se puede comprimir '{}': hay que leerlo dos veces y no es un fichero de disco."
        r = correr("c", "con", self.ruta("b"))
        self.comprobar_error(r, dialogo("c", "con", self.ruta("b")), mensaje.format("con"))
        self.assertFalse(os.path.exists(self.ruta("b")))
        # The stream on "con" that is still open is closed at the exit, the
        # program's own or the end of the key script: nothing is left behind
        # (the sanitizer build checks), and the status stays the program's.
        self.assertNotIn("Sanitizer", r.stderr)
        r = correr_democ(10, 3, f"ccon{{Enter}}{self.ruta('b')}{{Enter}}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertNotIn("Sanitizer", r.stderr)

        # A terminal opens (a FIFO does not: it is no file DOS would open),
        # but cannot go back to its start.
        maestro, esclavo = pty.openpty()
        self.addCleanup(os.close, maestro)
        self.addCleanup(os.close, esclavo)
        terminal = os.ttyname(esclavo)
        r = correr("c", terminal, self.ruta("b"))
        self.comprobar_error(r, dialogo("c", terminal, self.ruta("b")), mensaje.format(terminal))

    def test_una_carpeta_como_origen_no_se_abre(self):
        carpeta = self.ruta("carpeta")
        os.mkdir(carpeta)
        for modo in "cd":
            with self.subTest(modo):
                r = correr(modo, carpeta, self.ruta("b"))
                self.comprobar_error(r, dialogo(modo, carpeta, self.ruta("b")),
                                     f"Error al intentar abrir el fichero '{carpeta}'.")
                self.assertFalse(os.path.exists(self.ruta("b")))

    def test_un_fallo_de_lectura_no_pasa_por_el_final_del_fichero(self):
        # Reading this process's memory from offset 0 fails (EIO) in both passes.
        origen = "/proc/self/mem"
        for modo, paso in [("c", "Comprimiendo..."), ("d", "Descomprimiendo...")]:
            with self.subTest(modo):
                r = correr(modo, origen, self.ruta("b"))
                self.comprobar_error(r, dialogo(modo, origen, self.ruta("b")) + [paso],
                                     f"Error al leer el fichero '{origen}'.")

    def test_origen_de_4_gb_o_mas(self):
        origen = self.ruta("enorme")
        with open(origen, "wb") as f:
            f.truncate(2**32)  # sparse: no disk space taken
        r = correr("c", origen, self.ruta("b"))
        self.comprobar_error(r, dialogo("c", origen, self.ruta("b")),
                             f"El fichero '{origen}' es demasiado grande: tiene 4 GB o más.")
        self.assertFalse(os.path.exists(self.ruta("b")))

    def test_fin_de_fichero_en_los_nombres_no_hace_un_bucle(self):
        r = correr_democ(10, 3, "c{Ctrl-Z}{Ctrl-Z}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas[3:5], ["¿Comprimir o Descomprimir (C/D)? c", "Introduce fichero origen: ^Z"])


if __name__ == "__main__":
    unittest.main()
