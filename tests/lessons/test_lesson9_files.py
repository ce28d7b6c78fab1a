"""End-to-end runs of DEMOC's lesson 9, the file programs: each case makes
its fixture files in a temporary folder, types their names into the real
program (headless) and checks the files and the screen it leaves."""

import os
import resource
import subprocess
import unittest

import harness
import lessons_run
from lessons_run import SCRIPT_ENDED, correr_democ

TITULOS = {
    1: "COPIAR FICHERO CON EL SISTEMA DE FICHEROS DE ALTO NIVEL:",
    2: "COPIAR FICHERO CON EL SISTEMA DE FICHEROS DE BAJO NIVEL:",
    3: "COPIAR FICHERO LINEA A LINEA:",
    4: "COPIAR LINEAS SELECTIVAMENTE:",
    5: "COMPARAR DOS FICHEROS:",
    6: "COPIAR LINEAS SELECTIVAMENTE:",
    7: "ORDENACION DE FICHEROS.",
}
PIDE_ENTRADA = "Introduce nombre de fichero de entrada (ENTER o CON para teclado): "
PIDE_SALIDA = "Introduce nombre de fichero de salida (ENTER o CON para pantalla): "
PIDE_PRIMERO = "Introduce nombre de primer fichero (ENTER o CON para teclado): "
OTRO_FICHERO = "¿Desea copiar otro fichero (S o ENTER: Sí; N o ESC: No)?"
PREGUNTAS = {1: OTRO_FICHERO, 2: OTRO_FICHERO, 3: OTRO_FICHERO, 4: OTRO_FICHERO, 6: OTRO_FICHERO,
             5: "¿Desea comparar otros dos ficheros (S o ENTER: Sí; N o ESC: No)?",
             7: "¿Desea ordenar otro fichero (S o ENTER: Sí; N o ESC: No)?"}
# Programs 2 and 7 report on standard output, the others on standard error:
# both are the screen here.
COPIAS = (1, 2, 3, 4, 6, 7)


def teclas(*respuestas):
    """A key script that answers each prompt with a line."""
    return "".join(f"{r}{{Enter}}" for r in respuestas)


def en_pantalla(r, texto):
    """True when `texto` is on the screen, also when it wraps to the next row."""
    return texto in "".join(r.filas_completas)


def ultima_fila(r):
    return [f for f in r.filas if f][-1]


def error_entrada(nombre):
    return f"ERROR: No es posible abrir el fichero de entrada {nombre}."


def error_salida(nombre):
    return f"ERROR: No es posible abrir el fichero de salida {nombre}."


class Carpeta(lessons_run.Carpeta):
    """A folder of its own for each test's files, under a known umask."""

    PREFIJO = "l9"

    def setUp(self):
        super().setUp()
        self.umask = os.umask(0o022)
        self.addCleanup(os.umask, self.umask)

    def correr(self, programa, guion, **entorno):
        return correr_democ(9, programa, guion, **entorno)

    def copiar(self, programa, datos, *textos):
        """Runs a program from a file `entrada` into `salida` (with the texts
        that programs 4 and 6 ask for) and gives the bytes written."""
        entrada = self.escribir("entrada", datos)
        r = self.correr(programa, teclas(entrada, self.ruta("salida"), *textos) + "n")
        self.assertEqual(r.status, 0, r.texto)
        return self.leer("salida")


class Copias(Carpeta):
    DATOS = (bytes(range(256)) + b"\r\n\x1a\x00linea\n\x1a\x1a\r\rsin salto final")

    def test_copian_cada_byte_tal_cual(self):
        for programa in (1, 2):
            with self.subTest(programa=programa):
                self.assertEqual(self.copiar(programa, self.DATOS), self.DATOS)
                os.remove(self.ruta("salida"))

    def test_sobre_un_fichero_mas_largo_queda_solo_lo_copiado(self):
        for programa in (1, 2):
            with self.subTest(programa=programa):
                self.escribir("salida", b"x" * 5000)
                self.assertEqual(self.copiar(programa, b"corto\n"), b"corto\n")

    def test_el_destino_nuevo_es_un_fichero_normal_de_lectura_y_escritura(self):
        for programa in (1, 2):
            with self.subTest(programa=programa):
                self.copiar(programa, b"abc")
                self.assertEqual(os.stat(self.ruta("salida")).st_mode & 0o777, 0o644)
                os.remove(self.ruta("salida"))

    def test_bloques_de_bajo_nivel_de_cualquier_tamano(self):
        for largo in (0, 1, 511, 512, 513, 5000):
            with self.subTest(largo=largo):
                datos = bytes((i * 7) % 256 for i in range(largo))
                self.assertEqual(self.copiar(2, datos), datos)

    def test_la_consola_para_los_dos_nombres(self):
        # Keyboard until Ctrl-Z, the screen as the destination: each line is
        # echoed as typed and then written.
        for programa in (1, 2):
            with self.subTest(programa=programa):
                r = self.correr(programa, "{Enter}{Enter}hola{Enter}adiós{Enter}{Ctrl-Z}")
                self.assertEqual(r.status, SCRIPT_ENDED)
                self.assertEqual(r.filas_desde(TITULOS[programa]), [
                    TITULOS[programa], "", PIDE_ENTRADA.rstrip(), PIDE_SALIDA.rstrip(),
                    "hola", "hola", "adiós", "adiós", "^Z", "", "", OTRO_FICHERO])

    def test_fin_de_fichero_en_un_nombre_es_la_consola(self):
        r = self.correr(1, "{Ctrl-Z}{Ctrl-Z}{Ctrl-Z}n")
        self.assertEqual(r.status, 0)

    def test_un_nombre_con_letras_del_castellano(self):
        # The name is typed in code page 437 and reaches the host as UTF-8.
        self.escribir("año.txt", b"ni\xa4o\n")
        r = self.correr(1, teclas(self.ruta("año.txt"), self.ruta("señal.txt")) + "n")
        self.assertEqual(r.status, 0)
        self.assertEqual(self.leer("señal.txt"), b"ni\xa4o\n")


class LineaALinea(Carpeta):
    def test_numera_cada_linea_y_los_trozos_de_una_larga(self):
        larga = b"".join(bytes([65 + i % 26]) for i in range(300))
        salida = self.copiar(3, b"uno\n" + larga + b"\ndos")
        # The first piece has no line break of its own: the second follows it.
        self.assertEqual(salida, b"  1 uno\n  2 " + larga[:254] + b"  3 " + larga[254:] + b"\n  4 dos")

    def test_el_numero_es_un_entero_de_16_bits(self):
        salida = self.copiar(3, b"x\n" * 32769)
        lineas = salida.split(b"\n")
        self.assertEqual(lineas[32766:], [b"32767 x", b"-32768 x", b"-32767 x", b""])

    def test_selectiva_copia_las_lineas_que_tienen_el_texto(self):
        datos = b"una casa\nun perro\nla casa azul\ncas\n"
        for texto, esperado in [("casa", b"una casa\nla casa azul\n"), ("", datos), ("gato", b""),
                                ("a c", b"una casa\nla casa azul\n")]:
            with self.subTest(texto=texto):
                self.assertEqual(self.copiar(4, datos, texto), esperado)


class Reemplazo(Carpeta):
    def test_reemplaza_cada_aparicion(self):
        largo = "a" * 130
        casos = [
            (b"hola mundo hola\nnada\n", "hola", "adi\x94s", b"adi\x94s mundo adi\x94s\nnada\n"),
            (b"aaaa\n", "aa", "b", b"bb\n"),
            (b"aaa\n", "aa", "", b"a\n"),
            (b"el fin", "fin", "final", b"el final"),
            # An empty old text replaces nothing and still ends.
            (b"uno\ndos\n", "", "x", b"uno\ndos\n"),
            # An old text of more than 127 characters keeps its true length.
            (b"<" + largo.encode() + b">\n", largo, "=", b"<=>\n"),
            (b"corta\n", "a" * 200, "x", b"corta\n"),
        ]
        for datos, viejo, nuevo, esperado in casos:
            with self.subTest(viejo=viejo[:10], nuevo=nuevo):
                # The script is UTF-8: the program reads ö as code page 437 0x94.
                self.assertEqual(self.copiar(6, datos, viejo, nuevo.replace("\x94", "ö")), esperado)

    def test_pide_los_textos_tras_abrir_los_ficheros(self):
        entrada = self.escribir("entrada", b"x\n")
        r = self.correr(6, teclas(entrada, self.ruta("salida")))
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(ultima_fila(r), "Introduce texto viejo:")


class Comparacion(Carpeta):
    CASOS = [
        (b"", b"", "iguales"),
        (b"abc\n", b"abc\n", "iguales"),
        (bytes(range(256)), bytes(range(256)), "iguales"),
        (b"abc", b"abcd", "distintos"),
        (b"abcd", b"abc", "distintos"),
        (b"", b"x", "distintos"),
        (b"abc", b"abd", "distintos"),
        (b"a\x00b", b"a\x00c", "distintos"),
    ]

    def test_iguales_o_distintos(self):
        for uno, otro, palabra in self.CASOS:
            with self.subTest(uno=uno[:8], otro=otro[:8]):
                r = self.correr(5, teclas(self.escribir("uno", uno), self.escribir("otro", otro)) + "n")
                self.assertEqual(r.status, 0)
                self.assertTrue(en_pantalla(r, f"Los dos ficheros comparados son {palabra}."))

    def test_un_fichero_consigo_mismo(self):
        uno = self.escribir("uno", b"datos\n")
        r = self.correr(5, teclas(uno, uno) + "n")
        self.assertTrue(en_pantalla(r, "Los dos ficheros comparados son iguales."))

    def test_un_fichero_que_no_se_abre(self):
        uno = self.escribir("uno", b"x")
        falta = self.ruta("falta")
        for nombres, malo in [((falta, uno), falta), ((uno, falta), falta), ((uno, self.dir), self.dir)]:
            with self.subTest(nombres=nombres):
                r = self.correr(5, teclas(*nombres) + "n")
                self.assertEqual(r.status, 0)
                self.assertTrue(en_pantalla(r, f"ERROR: No es posible abrir el fichero {malo}."))
                self.assertNotIn("Los dos ficheros comparados", r.texto)


class Ordenacion(Carpeta):
    def test_ordena_por_codigos_y_guarda_los_repetidos(self):
        lineas = [b"pera\n", b"Zeta\n", b"\xa0rbol\n", b"abc\n", b"pera\n", b"Abc\n", b"pera\n", b"b"]
        salida = self.copiar(7, b"".join(lineas))
        # Upper case before lower case, á (160) after them all; the last line,
        # without its line break, is written without one where it sorts.
        self.assertEqual(salida, b"Abc\nZeta\nabc\nbpera\npera\npera\n\xa0rbol\n")

    def test_un_fichero_vacio(self):
        self.assertEqual(self.copiar(7, b""), b"")

    def test_de_teclado_a_pantalla_hasta_ctrl_z_tras_la_ultima_linea(self):
        r = self.correr(7, "{Enter}{Enter}pera{Enter}Zeta{Enter}abc{Ctrl-Z}")
        self.assertEqual(r.status, SCRIPT_ENDED)
        self.assertEqual(r.filas_desde("pera"), [
            "pera", "Zeta", "abc^Z", "Zeta", "abcpera", "", "", PREGUNTAS[7]])

    def test_un_fichero_ya_ordenado_no_agota_la_pila(self):
        # A sorted or reverse-sorted file makes a tree as deep as the file is
        # long; the walk and the freeing must not take stack for each level.
        # The stack is kept small here so that a recursive walk would fail.
        ordenadas = b"".join(b"%06d\n" % i for i in range(10000))
        entradas = {"ascendente": ordenadas, "descendente": b"".join(reversed(ordenadas.splitlines(True)))}
        for nombre, datos in entradas.items():
            with self.subTest(orden=nombre):
                entrada = self.escribir(nombre, datos)
                salida = self.ruta(nombre + ".ord")
                p = self.correr_con_pila_corta(teclas(entrada, salida) + "n")
                self.assertEqual(p.returncode, 0, p.stderr)
                self.assertEqual(self.leer(nombre + ".ord"), ordenadas)

    def correr_con_pila_corta(self, guion):
        def pila_corta():
            resource.setrlimit(resource.RLIMIT_STACK, (64 * 1024, 64 * 1024))

        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=guion, MAGIRO_DUMP=os.devnull)
        return subprocess.run([os.path.join(harness.BIN, "DEMOC"), "!", "9", "7"], env=env, cwd=self.dir,
                              capture_output=True, timeout=120, preexec_fn=pila_corta)

    def test_sin_memoria_para_un_nodo(self):
        entrada = self.escribir("entrada", b"una\n" * 100)
        r = self.correr(7, teclas(entrada, self.ruta("salida")), MAGIRO_MEMORY="2000")
        self.assertEqual(r.status, 1)
        self.assertEqual(ultima_fila(r), "ERROR: Memoria insuficiente.")


class Aperturas(Carpeta):
    def test_el_destino_que_es_el_propio_origen_se_rechaza(self):
        # Opening it for writing would empty it before it is read.
        datos = b"no se pierde\n" * 10
        origen = self.escribir("origen.txt", datos)
        os.link(origen, self.ruta("enlace.txt"))
        os.symlink(origen, self.ruta("simbolico.txt"))
        os.mkdir(self.ruta("sub"))
        otros = [origen, self.ruta("sub/../origen.txt"), self.ruta("enlace.txt"), self.ruta("simbolico.txt")]
        for programa in COPIAS:
            for destino in otros if programa in (1, 2) else otros[:1]:
                with self.subTest(programa=programa, destino=destino):
                    r = self.correr(programa, teclas(origen, destino) + "n")
                    self.assertEqual(r.status, 0)
                    self.assertTrue(en_pantalla(r, error_salida(destino)))
                    self.assertEqual(self.leer("origen.txt"), datos)

    def test_un_origen_que_no_se_puede_leer(self):
        casos = [self.ruta("no_existe"), self.dir]
        if os.geteuid() != 0:  # root reads any file
            cerrado = self.escribir("cerrado", b"x")
            os.chmod(cerrado, 0)
            casos.append(cerrado)
        for programa in COPIAS:
            for origen in casos:
                with self.subTest(programa=programa, origen=origen):
                    r = self.correr(programa, teclas(origen, self.ruta("salida")) + "n")
                    self.assertEqual(r.status, 0)
                    self.assertTrue(en_pantalla(r, error_entrada(origen)))
                    self.assertFalse(os.path.exists(self.ruta("salida")))

    def test_un_destino_que_no_se_puede_abrir(self):
        origen = self.escribir("origen", b"x\n")
        for programa in COPIAS:
            with self.subTest(programa=programa):
                r = self.correr(programa, teclas(origen, self.dir) + "n")
                self.assertEqual(r.status, 0)
                self.assertTrue(en_pantalla(r, error_salida(self.dir)))


class Pregunta(Carpeta):
    def test_solo_responden_sus_teclas(self):
        falta = self.ruta("falta")
        nombres = teclas(falta, falta)
        for programa in (1, 2, 5, 7):
            casos = [("n", 0, 1), ("N", 0, 1), ("{Esc}", 0, 1),
                     # Other keys, extended ones too (Delete is not 'S'), do nothing.
                     ("x{Del}{Down}{F1} ", SCRIPT_ENDED, 1),
                     ("{Enter}", SCRIPT_ENDED, 2), ("s", SCRIPT_ENDED, 2), ("S", SCRIPT_ENDED, 2)]
            for respuesta, estado, titulos in casos:
                with self.subTest(programa=programa, respuesta=respuesta):
                    r = self.correr(programa, nombres + respuesta)
                    self.assertEqual(r.status, estado)
                    self.assertEqual(r.filas.count(TITULOS[programa]), titulos)
                    primera = PIDE_PRIMERO if programa == 5 else PIDE_ENTRADA
                    self.assertEqual(ultima_fila(r), PREGUNTAS[programa] if titulos == 1 else primera.rstrip())


if __name__ == "__main__":
    unittest.main()
