#!/usr/bin/env python3
"""End-to-end table of DOVUZEV cases.

    e2e_dovuzev.py path/to/DOVUZEV

Each case writes its fixture files into a fresh temp dir, runs DOVUZEV there
and compares the status, the exact standard output and error (UTF-8) and the
exact bytes of the files afterwards.
"""
import os
import pty
import signal
import socket
import subprocess
import sys
import tempfile
import tty
import unittest

DOVUZEV = None

HELP = ("\n"
        "   DOVUZEV Versión 1.0 (Diciembre 1.992) - Curso MAGIRO de C y C++\n"
        "\n"
        "La sintaxis correcta es:\n"
        "   DOVUZEV [/a | /c] fichero_indice fichero_fuente_1 fichero_fuente_2 ...\n"
        "donde /a significa añadir a fichero índice, /c significa crear fichero índice\n"
        "(borrándolo si existe), y fichero se refiere a la especificación completa de\n"
        "él si es necesario especificar también su ruta.\n"
        "\n"
        "Se puede encontrar una descripción más detallada de este programa en la\n"
        "opción 1: \"Información sobre el magiro\" del menú principal del programa\n"
        "MAGIRO.EXE o bien en los manuales de dicho magiro.\n").encode()

OK_END = "\n\nCreado fichero índice sin problemas.\n".encode()


def progress(*files):
    """Standard output of the progress lines: (path as typed, dots) pairs."""
    return b"".join(b"\nIndexando fichero " + p.encode() + b" " + b"." * n for p, n in files)


def ok(*files):
    return progress(*files) + OK_END


def err(msg):
    return ("\n" + msg + "\n\nNO UTILIZAR FICHERO INDICE.\n").encode()


def opened(p, mode):
    return err("Error al intentar abrir el fichero '%s' en modo %s." % (p, mode))


def order(name, found, other, line):
    return err("Error en fichero '%s': Encontrado un '%s' sin '%s' en línea %d." % (name, found, other, line))


def too_long(name):
    return err("Error: Se ha encontrado una línea en el fichero '%s' con más\n de 255 caracteres." % name)


def crlf(*lines):
    return b"".join(l + b"\r\n" for l in lines)


def lf(*lines):
    return b"".join(l + b"\n" for l in lines)


def index(*records):
    """Index bytes: the count line, then records (name, [offsets])."""
    out = b"%2d\r\n" % len(records)
    for name, offs in records:
        out += name + b" " + b"%2d" % len(offs) + b"".join(b" %d" % o for o in offs) + b"\r\n"
    return out


L10, L20 = b"a" * 10, b"b" * 20
L255, L256 = b"x" * 255, b"x" * 256
KEYWORDS = crlf(b"begin", b"end", b"begin Titulo del bloque", b"end de bloque", b"begin\tx", b"end",
                b"beginning", b"Begin", b" begin", b";begin", b"begins", b"begin\xa4", b"endif",
                b"begin\x0b", b"end\x0c", b"begin\r")


def at_offsets(offs):
    """CR LF text whose blocks' begin lines start at the given offsets."""
    data = b""
    for o in offs:
        gap = o - len(data)
        while gap > 0:
            n = min(gap, 202)
            if gap - n == 1:
                n -= 1
            data += b"y" * (n - 2) + b"\r\n"
            gap -= n
        assert len(data) == o
        data += crlf(b"begin", b"texto", b"end")
    return data


def _starts(data):
    out, pos = [], 0
    for l in data.split(b"\n")[:-1]:
        out.append(pos)
        pos += len(l) + 1
    return out
_S = _starts(KEYWORDS)
# accepted: lines 1, 3, 5, 14 and 16 ("begin\r" before the CR LF); the rest are text
KEYWORD_OFFS = [_S[i] for i in (0, 2, 4, 13, 15)]


def blocks(n, eol=b"\r\n"):
    data, offs = b"", []
    for i in range(n):
        data += b"texto %d" % i + eol
        offs.append(len(data))
        data += b"begin bloque %d" % i + eol + b"contenido" + eol + b"end" + eol
    return data, offs


def records(n, name=b"X.TXT"):
    """An index's record lines: n files without blocks."""
    return (name + b"  0\r\n") * n


B99, B99_OFFS = blocks(99)
B100, B100_OFFS = blocks(100)

# A case: files to write (name -> bytes), arguments, then expectations:
# status, stdout, stderr, and `after`: name -> bytes (or None for absent).
CASES = [
    dict(name="no_arguments_help", args=[], status=0, out=HELP, after={"i.idx": None}),
    dict(name="one_argument_help", args=["/c"], status=0, out=HELP),
    dict(name="one_argument_index_help", files={"i.idx": b"keep"}, args=["i.idx"], status=0, out=HELP,
         after={"i.idx": b"keep"}),
    dict(name="create_no_text_file", args=["/C", "i.idx"], out=OK_END, after={"i.idx": b" 0\r\n"}),
    dict(name="create_spec_example", files={"LEC1.TXT": at_offsets([0, 412, 977]), "NOTAS.TXT": b"notas\r\n"},
         args=["/c", "INDICE.IDX", "LEC1.TXT", "NOTAS.TXT"], out=ok(("LEC1.TXT", 3), ("NOTAS.TXT", 0)),
         after={"INDICE.IDX": b" 2\r\nLEC1.TXT  3 0 412 977\r\nNOTAS.TXT  0\r\n"}),
    dict(name="create_two_files",
         files={"lec1.txt": crlf(b"begin", L10, b"end", b"", b"begin 2", L20, b"end"),
                "notas.txt": crlf(b"solo texto")},
         args=["/c", "i.idx", "lec1.txt", "notas.txt"], out=ok(("lec1.txt", 2), ("notas.txt", 0)),
         after={"i.idx": index((b"LEC1.TXT", [0, 26]), (b"NOTAS.TXT", []))}),
    dict(name="create_empties_existing",
         files={"i.idx": b"old contents\r\n" * 10, "a.txt": b""}, args=["/c", "i.idx", "a.txt"],
         out=ok(("a.txt", 0)), after={"i.idx": index((b"A.TXT", []))}),
    dict(name="create_empty_text_file", files={"vacio.txt": b""}, args=["/c", "i.idx", "vacio.txt"],
         out=ok(("vacio.txt", 0)), after={"i.idx": index((b"VACIO.TXT", []))}),
    dict(name="append_two_to_three",
         files={"i.idx": index((b"A.TXT", [0]), (b"B.TXT", []), (b"C.TXT", [5, 9])),
                "d.txt": crlf(b"x", b"begin", b"end"), "e.txt": b""},
         args=["/a", "i.idx", "d.txt", "e.txt"], out=ok(("d.txt", 1), ("e.txt", 0)),
         after={"i.idx": index((b"A.TXT", [0]), (b"B.TXT", []), (b"C.TXT", [5, 9]), (b"D.TXT", [3]),
                               (b"E.TXT", []))}),
    # A failed run keeps the old index as it was: its count is not raised.
    dict(name="append_upper_case_option_to_nine_fails_and_keeps_the_index",
         files={"i.idx": b" 9\r\n" + records(9), "d.txt": b"begin"}, args=["/A", "i.idx", "d.txt"],
         status=1, out=progress(("d.txt", 1)), err=err("Error: begin sin end en fichero 'D.TXT'."),
         after={"i.idx": b" 9\r\n" + records(9)}),
    dict(name="append_upper_case_option_to_ten",
         files={"i.idx": b" 9\r\n" + records(9), "d.txt": b"begin\r\nend\r\n"}, args=["/A", "i.idx", "d.txt"],
         out=ok(("d.txt", 1)), after={"i.idx": b"10\r\n" + records(9) + b"D.TXT  1 0\r\n"}),
    dict(name="append_keeps_wider_count_field",
         files={"i.idx": b"   3\r\n" + records(3), "d.txt": b""}, args=["/a", "i.idx", "d.txt", "d.txt"],
         out=ok(("d.txt", 0), ("d.txt", 0)), after={"i.idx": b"   5\r\n" + records(3) + b"D.TXT  0\r\nD.TXT  0\r\n"}),
    # The count is a number with a trailing blank or a plus sign too.
    dict(name="append_count_with_trailing_blank",
         files={"i.idx": b" 1 \r\n" + records(1), "d.txt": b""}, args=["/a", "i.idx", "d.txt"],
         out=ok(("d.txt", 0)), after={"i.idx": b" 2 \r\n" + records(1) + b"D.TXT  0\r\n"}),
    dict(name="append_count_with_plus_sign",
         files={"i.idx": b"+1\n" + records(1), "d.txt": b""}, args=["/a", "i.idx", "d.txt"],
         out=ok(("d.txt", 0)), after={"i.idx": b" 2\n" + records(1) + b"D.TXT  0\r\n"}),
    dict(name="append_no_text_file", files={"i.idx": b" 7\r\n" + records(7)}, args=["/a", "i.idx"], out=OK_END,
         after={"i.idx": b" 7\r\n" + records(7)}),
    # An index whose count does not match its records (one that a failed run
    # of an older version left behind) is refused, and left as it is.
    dict(name="append_count_above_records_refused",
         files={"i.idx": b" 3\r\n" + records(2), "a.txt": b""}, args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no tiene los 3 registros que dice su primera línea."),
         after={"i.idx": b" 3\r\n" + records(2)}),
    dict(name="append_count_below_records_refused",
         files={"i.idx": b" 1\r\n" + records(2), "a.txt": b""}, args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no tiene los 1 registros que dice su primera línea."),
         after={"i.idx": b" 1\r\n" + records(2)}),
    dict(name="append_cut_record_refused",
         files={"i.idx": b" 2\r\n" + records(1) + b"B.TXT    0 12", "a.txt": b""}, args=["/a", "i.idx", "a.txt"],
         status=1, err=err("Error: el fichero índice 'i.idx' no tiene los 2 registros que dice su primera línea."),
         after={"i.idx": b" 2\r\n" + records(1) + b"B.TXT    0 12"}),
    dict(name="append_unreadable_file_keeps_the_index",
         files={"i.idx": b" 1\r\n" + records(1), "a.txt": b"begin\nend\n"},
         args=["/a", "i.idx", "a.txt", "falta.txt"], status=1, out=progress(("a.txt", 1)),
         err=err("Error al intentar abrir el fichero 'falta.txt'."), after={"i.idx": b" 1\r\n" + records(1)}),
    dict(name="append_again_after_a_failed_run",
         files={"i.idx": b" 1\r\n" + records(1), "mal.txt": b"end\n", "a.txt": b""},
         setup=lambda d: subprocess.run([DOVUZEV, "/a", "i.idx", "mal.txt"], cwd=d, capture_output=True),
         args=["/a", "i.idx", "a.txt"], out=ok(("a.txt", 0)),
         after={"i.idx": b" 2\r\n" + records(1) + b"A.TXT  0\r\n"}),
    dict(name="append_missing_index", files={"a.txt": b""}, args=["/a", "nada.idx", "a.txt"], status=1,
         err=opened("nada.idx", "añadir"), after={"nada.idx": None}),
    dict(name="append_empty_index_refused", files={"i.idx": b"", "a.txt": b"begin\nend\n"},
         args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no empieza por el número de ficheros."),
         after={"i.idx": b""}),
    dict(name="append_text_index_refused", files={"i.idx": b"hola\r\n", "a.txt": b""},
         args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no empieza por el número de ficheros."),
         after={"i.idx": b"hola\r\n"}),
    dict(name="append_count_without_line_end_refused", files={"i.idx": b" 3", "a.txt": b""},
         args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no empieza por el número de ficheros."),
         after={"i.idx": b" 3"}),
    dict(name="append_count_that_does_not_fit_refused", files={"i.idx": b"9\r\n" + records(9), "a.txt": b""},
         args=["/a", "i.idx", "a.txt"], status=1,
         err=err("Error: el fichero índice 'i.idx' no empieza por el número de ficheros."),
         after={"i.idx": b"9\r\n" + records(9)}),
    dict(name="append_above_99_refused", files={"i.idx": b"98\r\n" + records(98), "a.txt": b""},
         args=["/a", "i.idx", "a.txt", "a.txt"], status=1,
         err=err("Error en fichero índice 'i.idx': el número máximo de ficheros es de 99."),
         after={"i.idx": b"98\r\n" + records(98)}),
    dict(name="append_up_to_99", files={"i.idx": b"98\r\n" + records(98), "a.txt": b""},
         args=["/a", "i.idx", "a.txt"], out=ok(("a.txt", 0)),
         after={"i.idx": b"99\r\n" + records(98) + b"A.TXT  0\r\n"}),
    dict(name="create_above_99_refused", files={"i.idx": b" 1\r\nX  0\r\n", "a.txt": b""},
         args=["/c", "i.idx"] + ["a.txt"] * 100, status=1,
         err=err("Error en fichero índice 'i.idx': el número máximo de ficheros es de 99."),
         after={"i.idx": b" 1\r\nX  0\r\n"}),
    dict(name="create_99_files", files={"a.txt": b""}, args=["/c", "i.idx"] + ["a.txt"] * 99,
         out=ok(*[("a.txt", 0)] * 99), after={"i.idx": index(*[(b"A.TXT", [])] * 99)}),
    dict(name="bad_first_argument", files={"i.idx": b"keep"}, args=["/x", "i.idx"], status=1,
         err=err("El primer argumento es incorrecto."), after={"i.idx": b"keep"}),
    dict(name="bad_first_argument_long", args=["/cc", "i.idx"], status=1,
         err=err("El primer argumento es incorrecto."), after={"i.idx": None}),
    dict(name="bad_first_argument_dash", args=["-c", "i.idx"], status=1,
         err=err("El primer argumento es incorrecto."), after={"i.idx": None}),
    dict(name="missing_text_file", args=["/c", "i.idx", "falta.txt"], status=1,
         err=err("Error al intentar abrir el fichero 'falta.txt'."), after={"i.idx": None}),
    dict(name="text_file_is_directory", dirs=["sub"], files={"a.txt": b"begin\nend\n"},
         args=["/c", "i.idx", "a.txt", "sub"], status=1, out=progress(("a.txt", 1)),
         err=err("Error al intentar abrir el fichero 'sub'."),
         after={"i.idx": None}),
    dict(name="read_error", args=["/c", "i.idx", "/proc/self/mem"], status=1,
         out=progress(("/proc/self/mem", 0)), err=err("Error al intentar leer el fichero '/PROC/SELF/MEM'."),
         after={"i.idx": None}),
    dict(name="index_is_directory_create", dirs=["d.idx"], files={"a.txt": b"begin\nend\n"},
         args=["/c", "d.idx", "a.txt"], status=1, err=opened("d.idx", "crear"),
         after={"a.txt": b"begin\nend\n"}),
    dict(name="index_is_directory_append", dirs=["d.idx"], files={"a.txt": b"begin\nend\n"},
         args=["/a", "d.idx", "a.txt"], status=1, err=opened("d.idx", "añadir"),
         after={"a.txt": b"begin\nend\n"}),
    dict(name="index_in_missing_directory", args=["/c", "no/i.idx"], status=1,
         err=opened("no/i.idx", "crear")),
    dict(name="create_index_is_a_text_file_refused", files={"lec.txt": crlf(b"begin", b"end")},
         args=["/c", "./lec.txt", "otro.txt", "lec.txt"], status=1,
         err=err("Error: el fichero índice './lec.txt' es el mismo fichero que el fichero fuente 'lec.txt'."),
         after={"lec.txt": crlf(b"begin", b"end"), "otro.txt": None}),
    dict(name="create_index_not_there_yet_is_a_text_file_refused", args=["/c", "n.idx", "./n.idx"], status=1,
         err=err("Error: el fichero índice 'n.idx' es el mismo fichero que el fichero fuente './n.idx'."),
         after={"n.idx": None}),
    dict(name="create_failure_keeps_the_old_index",
         files={"i.idx": b" 1\r\n" + records(1), "a.txt": b"begin\n", "b.txt": b""},
         args=["/c", "i.idx", "b.txt", "a.txt"], status=1, out=progress(("b.txt", 0), ("a.txt", 1)),
         err=err("Error: begin sin end en fichero 'A.TXT'."), after={"i.idx": b" 1\r\n" + records(1)}),
    # A record is one line of blank-separated pieces: such names are refused
    # before anything is written.
    dict(name="name_with_a_blank_refused", files={"mi lec.txt": b"", "i.idx": b" 0\r\n"},
         args=["/a", "i.idx", "mi lec.txt"], status=1,
         err=err("Error: el nombre del fichero 'mi lec.txt' tiene blancos o fines de línea y el índice no puede "
                 "guardarlo."), after={"i.idx": b" 0\r\n"}),
    dict(name="name_with_a_line_end_refused", files={"a\nb.txt": b""}, args=["/c", "i.idx", "a\nb.txt"],
         status=1, err=err("Error: el nombre del fichero 'a\nb.txt' tiene blancos o fines de línea y el índice no "
                           "puede guardarlo."), after={"i.idx": None}),
    dict(name="blank_in_the_directory_is_fine", dirs=["mis lecciones"], files={"mis lecciones/a.txt": b""},
         args=["/c", "i.idx", "mis lecciones/a.txt"], out=ok(("mis lecciones/a.txt", 0)),
         after={"i.idx": index((b"A.TXT", []))}),
    dict(name="create_index_hard_link_refused", files={"lec.txt": b" 1\r\n"},
         setup=lambda d: os.link(os.path.join(d, "lec.txt"), os.path.join(d, "enlace.idx")),
         args=["/c", "enlace.idx", "lec.txt"], status=1,
         err=err("Error: el fichero índice 'enlace.idx' es el mismo fichero que el fichero fuente 'lec.txt'."),
         after={"lec.txt": b" 1\r\n"}),
    dict(name="append_index_is_a_text_file_refused", files={"lec.txt": b" 1\r\n"},
         args=["/a", "lec.txt", "lec.txt"], status=1,
         err=err("Error: el fichero índice 'lec.txt' es el mismo fichero que el fichero fuente 'lec.txt'."),
         after={"lec.txt": b" 1\r\n"}),
    dict(name="keyword_rules", files={"k.txt": KEYWORDS}, args=["/c", "i.idx", "k.txt"],
         status=1, out=progress(("k.txt", 5)), err=err("Error: begin sin end en fichero 'K.TXT'."),
         after={"i.idx": None}),
    dict(name="keyword_rules_closed", files={"k.txt": KEYWORDS + b"end\r\n"}, args=["/c", "i.idx", "k.txt"],
         out=ok(("k.txt", 5)), after={"i.idx": index((b"K.TXT", KEYWORD_OFFS))}),
    dict(name="end_without_begin", files={"e.txt": crlf(b"texto", b"", b";c", b"end")},
         args=["/c", "i.idx", "e.txt"], status=1, out=progress(("e.txt", 0)),
         err=order("E.TXT", "end", "begin", 4), after={"i.idx": None}),
    dict(name="begin_inside_block", files={"e.txt": crlf(b"begin", b"end", b"begin", b"", b";", b"begin uno")},
         args=["/c", "i.idx", "e.txt"], status=1, out=progress(("e.txt", 2)),
         err=order("E.TXT", "begin", "end", 6), after={"i.idx": None}),
    dict(name="begin_without_end_at_eof", files={"a.txt": crlf(b"x"), "b.txt": crlf(b"begin", b"x")},
         args=["/c", "i.idx", "a.txt", "b.txt", "a.txt"], status=1,
         out=progress(("a.txt", 0), ("b.txt", 1)), err=err("Error: begin sin end en fichero 'B.TXT'."),
         after={"i.idx": None}),
    dict(name="crlf_offset_34", files={"t.txt": crlf(L10, L20, b"begin", b"end")},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [34]))}),
    dict(name="lf_offset_32", files={"t.txt": lf(L10, L20, b"begin", b"end")},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [32]))}),
    dict(name="mixed_line_ends", files={"t.txt": b"a\r\nb\nbegin\r\nend\nbegin\nend\r\n"},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 2)), after={"i.idx": index((b"T.TXT", [5, 16]))}),
    dict(name="line_255_crlf", files={"t.txt": crlf(b"begin", L255, b"end")}, args=["/c", "i.idx", "t.txt"],
         out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [0]))}),
    dict(name="line_255_lf", files={"t.txt": lf(L255, b"begin", b"end")}, args=["/c", "i.idx", "t.txt"],
         out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [256]))}),
    dict(name="line_255_at_eof", files={"t.txt": crlf(b"begin", b"end") + L255},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [0]))}),
    dict(name="line_255_cr_at_eof", files={"t.txt": crlf(b"begin", b"end") + L255 + b"\r"},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [0]))}),
    dict(name="line_256_crlf", files={"t.txt": crlf(b"begin", L256, b"end")}, args=["/c", "i.idx", "t.txt"],
         status=1, out=progress(("t.txt", 1)), err=too_long("T.TXT"), after={"i.idx": None}),
    dict(name="line_256_lf", files={"t.txt": lf(L256)}, args=["/c", "i.idx", "t.txt"],
         status=1, out=progress(("t.txt", 0)), err=too_long("T.TXT")),
    dict(name="line_256_at_eof", files={"t.txt": L256}, args=["/c", "i.idx", "t.txt"],
         status=1, out=progress(("t.txt", 0)), err=too_long("T.TXT")),
    dict(name="line_255_plus_lone_cr_in_line", files={"t.txt": lf(L255 + b"\rx")},
         args=["/c", "i.idx", "t.txt"], status=1, out=progress(("t.txt", 0)), err=too_long("T.TXT")),
    dict(name="blocks_99", files={"t.txt": B99}, args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 99)),
         after={"i.idx": index((b"T.TXT", B99_OFFS))}),
    dict(name="blocks_100", files={"t.txt": B100 + b"texto final\r\n"}, args=["/c", "i.idx", "t.txt"],
         status=1, out=progress(("t.txt", 100)),
         err=err("Error en fichero 'T.TXT': el número máximo de bloques (bloques begin-end) es de 99."),
         after={"i.idx": None}),
    dict(name="blocks_100_line_error_comes_first", files={"t.txt": B100 + L256}, args=["/c", "i.idx", "t.txt"],
         status=1, out=progress(("t.txt", 100)), err=too_long("T.TXT")),
    dict(name="last_line_end_without_line_end", files={"t.txt": b"begin\r\nx\r\nend"},
         args=["/c", "i.idx", "t.txt"], out=ok(("t.txt", 1)), after={"i.idx": index((b"T.TXT", [0]))}),
    dict(name="last_line_begin_without_line_end", files={"t.txt": b"x\r\nbegin"},
         args=["/c", "i.idx", "t.txt"], status=1, out=progress(("t.txt", 1)),
         err=err("Error: begin sin end en fichero 'T.TXT'."), after={"i.idx": None}),
    dict(name="record_name_without_directory", dirs=["curso", "curso/tema.1"],
         files={"curso/tema.1/lec1.txt": crlf(b"begin", b"end"), "curso/leeme": b""},
         args=["/c", "i.idx", "curso/tema.1/lec1.txt", "./curso/leeme"],
         out=ok(("curso/tema.1/lec1.txt", 1), ("./curso/leeme", 0)),
         after={"i.idx": index((b"LEC1.TXT", [0]), (b"LEEME", []))}),
    dict(name="record_name_dos_path", files={"c:\\curso\\lec1.txt": crlf(b"begin", b"end")},
         args=["/c", "i.idx", "c:\\curso\\lec1.txt"], out=ok(("c:\\curso\\lec1.txt", 1)),
         after={"i.idx": index((b"LEC1.TXT", [0]))}),
    dict(name="record_name_long_and_messages_upper_case", dirs=["dir"],
         files={"dir/nombre_muy_largo.extension": crlf(b"end")},
         args=["/c", "i.idx", "dir/nombre_muy_largo.extension"], status=1,
         out=progress(("dir/nombre_muy_largo.extension", 0)),
         err=order("DIR/NOMBRE_MUY_LARGO.EXTENSION", "end", "begin", 1),
         after={"i.idx": None}),
    dict(name="index_path_kept_as_typed", files={"t.txt": b""}, args=["/c", "Indice.IDX", "t.txt"],
         out=ok(("t.txt", 0)), after={"Indice.IDX": index((b"T.TXT", []))}),
    dict(name="nul_bytes_are_line_characters",
         files={"n.txt": b"a\0b\r\n\0begin\r\nbegin\0x\r\nen\0d\r\nend\0\r\n"},
         args=["/c", "i.idx", "n.txt"], out=ok(("n.txt", 1)), after={"i.idx": index((b"N.TXT", [13]))}),
    dict(name="binary_short_lines_indexed",
         files={"b.bin": bytes((i * 37 + 11) % 256 for i in range(4000)).replace(b"b", b"\n")},
         args=["/c", "i.idx", "b.bin"], out=ok(("b.bin", 0)), after={"i.idx": index((b"B.BIN", []))}),
    dict(name="binary_without_line_ends", files={"b.bin": bytes(range(11, 256)) * 4},
         args=["/c", "i.idx", "b.bin"], status=1, out=progress(("b.bin", 0)), err=too_long("B.BIN")),
]


class Dovuzev(unittest.TestCase):
    def test_closed_standard_streams_never_write_into_the_index(self):
        # Descriptors 1 and 2 closed at start: the index would take one of
        # them, and the progress line or a message would land in it.
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            with open(os.path.join(d, "a.txt"), "wb") as f:
                f.write(b"begin\r\nend\r\n")
            for closing in ("1>&-", "2>&-", "1>&- 2>&-"):
                for args in ("/c i.idx a.txt", "/c i.idx a.txt falta.txt"):
                    with self.subTest(closing=closing, args=args):
                        p = subprocess.run("exec %s %s %s" % (DOVUZEV, args, closing), shell=True, cwd=d,
                                           capture_output=True)
                        if "falta" in args:
                            self.assertEqual(p.returncode, 1)
                            self.assertFalse(os.path.exists(os.path.join(d, "i.idx")))
                        else:
                            self.assertEqual(p.returncode, 0)
                            with open(os.path.join(d, "i.idx"), "rb") as f:
                                self.assertEqual(f.read(), index((b"A.TXT", [0])))
                            os.remove(os.path.join(d, "i.idx"))

    def test_the_index_keeps_its_link_and_its_permissions(self):
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            real = os.path.join(d, "real.idx")
            with open(real, "wb") as f:
                f.write(index((b"A.TXT", [])))
            os.chmod(real, 0o640)
            os.symlink("real.idx", os.path.join(d, "enlace.idx"))
            with open(os.path.join(d, "b.txt"), "wb") as f:
                f.write(b"")
            p = subprocess.run([DOVUZEV, "/a", "enlace.idx", "b.txt"], cwd=d, capture_output=True)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertTrue(os.path.islink(os.path.join(d, "enlace.idx")))
            with open(real, "rb") as f:
                self.assertEqual(f.read(), index((b"A.TXT", []), (b"B.TXT", [])))
            self.assertEqual(os.stat(real).st_mode & 0o777, 0o640)
            self.assertEqual(sorted(os.listdir(d)), ["b.txt", "enlace.idx", "real.idx"])  # nothing left aside

    def test_an_index_that_is_no_regular_file_is_written_straight(self):
        # A terminal: a character device, written as it comes.
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            with open(os.path.join(d, "a.txt"), "wb") as f:
                f.write(b"begin\nend\n")
            master, slave = pty.openpty()
            self.addCleanup(os.close, master)
            tty.setraw(slave)  # the index's own line ends, unchanged
            name = os.ttyname(slave)
            os.close(slave)
            p = subprocess.run([DOVUZEV, "/c", name, "a.txt"], cwd=d, capture_output=True)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertEqual(os.read(master, 100), index((b"A.TXT", [0])))
            self.assertEqual(sorted(os.listdir(d)), ["a.txt"])

    def test_an_index_whose_place_cannot_be_told_is_written_straight(self):
        # A name that leads to a file with none of its own (standard output
        # on a file deleted or made without a name): a rename there would
        # replace the name, a link here or /dev/stdout itself.
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            with open(os.path.join(d, "a.txt"), "wb") as f:
                f.write(b"begin\nend\n")
            os.symlink("/proc/self/fd/1", os.path.join(d, "salida.idx"))
            with tempfile.TemporaryFile(dir=d) as out:
                p = subprocess.run([DOVUZEV, "/c", "salida.idx", "a.txt"], cwd=d, stdout=out,
                                   stderr=subprocess.PIPE)
                self.assertEqual(p.returncode, 0, p.stderr)
                out.seek(0)
                self.assertTrue(out.read().startswith(index((b"A.TXT", [0]))[:4]))
            self.assertTrue(os.path.islink(os.path.join(d, "salida.idx")))
            self.assertEqual(sorted(os.listdir(d)), ["a.txt", "salida.idx"])

    def test_a_fifo_or_a_socket_is_refused_as_a_folder_is(self):
        # Its open would wait for ever for the other end; nothing is left.
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            with open(os.path.join(d, "a.txt"), "wb") as f:
                f.write(b"begin\nend\n")
            with open(os.path.join(d, "i.idx"), "wb") as f:
                f.write(index((b"A.TXT", [0])))
            os.mkfifo(os.path.join(d, "f"))
            listener = socket.socket(socket.AF_UNIX)
            self.addCleanup(listener.close)
            listener.bind(os.path.join(d, "s"))
            for special in ("f", "s"):
                for args, stdout, stderr in (
                        (["/c", special, "a.txt"], b"", opened(special, "crear")),
                        (["/a", special, "a.txt"], b"", opened(special, "añadir")),
                        (["/c", "n.idx", special], progress(), err("Error al intentar abrir el fichero '%s'." % special)),
                        (["/a", "i.idx", special], progress(), err("Error al intentar abrir el fichero '%s'." % special))):
                    with self.subTest(args=args):
                        p = subprocess.run([DOVUZEV, *args], cwd=d, capture_output=True, timeout=10)
                        self.assertEqual((p.returncode, p.stdout, p.stderr), (1, stdout, stderr))
                        self.assertEqual(sorted(os.listdir(d)), ["a.txt", "f", "i.idx", "s"])
            with open(os.path.join(d, "i.idx"), "rb") as f:
                self.assertEqual(f.read(), index((b"A.TXT", [0])))

    def test_killed_while_writing_it_leaves_nothing_aside(self):
        # The source is a terminal that never sends: the index is being
        # written aside when the signal comes.
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name), tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
                master, slave = pty.openpty()
                self.addCleanup(os.close, master)
                name = os.ttyname(slave)
                # Each signal as a terminal would deliver it, even where the
                # test runs with some of them ignored (in the background).
                p = subprocess.Popen([DOVUZEV, "/c", "i.idx", name], cwd=d, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, preexec_fn=lambda: signal.signal(sig, signal.SIG_DFL))
                # The progress line comes once the source is open.
                self.assertTrue(p.stdout.read(len(b"\nIndexando fichero ")).startswith(b"\nIndexando"))
                self.assertEqual(len([f for f in os.listdir(d) if f.startswith("i.idx.dvz-")]), 1)
                p.send_signal(sig)
                self.assertEqual(p.wait(timeout=10), -sig)
                p.stdout.close()
                p.stderr.close()
                os.close(slave)
                self.assertEqual(os.listdir(d), [])


def make_test(case):
    def test(self):
        with tempfile.TemporaryDirectory(prefix="dovuzev_") as d:
            for sub in case.get("dirs", []):
                os.makedirs(os.path.join(d, sub), exist_ok=True)
            for name, data in case.get("files", {}).items():
                with open(os.path.join(d, name), "wb") as f:
                    f.write(data)
            if "setup" in case:
                case["setup"](d)
            p = subprocess.run([DOVUZEV] + case["args"], cwd=d, capture_output=True, timeout=60)
            self.assertEqual(p.stdout, case.get("out", b""), "stdout")
            self.assertEqual(p.stderr, case.get("err", b""), "stderr")
            self.assertEqual(p.returncode, case.get("status", 0), "status")
            for name, data in case.get("after", {}).items():
                path = os.path.join(d, name)
                if data is None:
                    self.assertFalse(os.path.exists(path), name + " should not exist")
                else:
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), data, name)
    return test


for c in CASES:
    setattr(Dovuzev, "test_" + c["name"], make_test(c))


if __name__ == "__main__":
    DOVUZEV = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
