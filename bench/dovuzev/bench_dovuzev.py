#!/usr/bin/env python3
"""DOVUZEV against `grep -b '^begin'` over one generated lesson-like file.

Generates a large file (default 200 MB) and a small one (default 2 MB) of
Spanish lesson text with CR LF line ends, comment lines, empty lines and 99
begin/end blocks spread over the file; indexes each with DOVUZEV and runs
grep over the same file in the same run, several times each, after a warm-up
read so both tools read from the page cache. Prints best and median wall
time, MB/s, the ratio grep/DOVUZEV and the peak resident memory of each child
(from wait4), then removes the files.

    python3 bench/dovuzev/bench_dovuzev.py --dovuzev build/bin/DOVUZEV
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scratch import scratch_folder  # noqa: E402

PALABRAS = ("el la los las un una de del en con por para que se es son variable función "
            "programa puntero bloque lección índice fichero memoria cadena carácter entero "
            "compilador bucle sentencia declaración estructura valor dirección parámetro "
            "devuelve llamada while for if else return printf scanf main int char long").split()


def generar(ruta, tam, semilla=1992):
    """Writes about `tam` bytes of lesson text holding exactly 99 blocks."""
    rnd = random.Random(semilla)
    lineas = []
    for _ in range(20000):  # a pool of lines, cp437 text like the lesson files
        r = rnd.random()
        if r < 0.08:
            lineas.append(b"")
        elif r < 0.13:
            lineas.append(b"; " + " ".join(rnd.choices(PALABRAS, k=rnd.randint(2, 8))).encode("cp437"))
        else:
            texto = " ".join(rnd.choices(PALABRAS, k=rnd.randint(3, 14)))
            lineas.append(texto[:250].encode("cp437"))
    trozo = b"\r\n".join(lineas) + b"\r\n"
    bloques = 99
    por_bloque = max(1, tam // bloques)
    escritos = 0
    with open(ruta, "wb") as f:
        for i in range(bloques):
            f.write(b"begin Bloque %d del tema\r\n" % (i + 1))
            objetivo = min(tam, (i + 1) * por_bloque) - escritos - 40
            hecho = 0
            while hecho < objetivo:
                parte = trozo[: objetivo - hecho]
                corte = parte.rfind(b"\n") + 1
                if corte == 0:  # less than a line to go
                    break
                f.write(parte[:corte])
                hecho += corte
            f.write(b"end\r\n")
            escritos = f.tell()


def correr(argv, salida, tiempo_gnu):
    """Runs argv with its stdout to the file `salida`; returns (seconds, peak RSS in KiB).

    The peak comes from GNU time's %M: the child of a Python fork would
    inherit Python's own high-water mark in its ru_maxrss."""
    medida = salida + ".rss"
    orden = [tiempo_gnu, "-f", "%M", "-o", medida] + argv if tiempo_gnu else argv
    with open(salida, "wb") as out:
        t0 = time.perf_counter()
        p = subprocess.run(orden, stdout=out, stderr=subprocess.PIPE)
        t = time.perf_counter() - t0
    # grep exits 1 when nothing matches; DOVUZEV must succeed
    if p.returncode != 0 and not (p.returncode == 1 and "grep" in argv[0]):
        sys.exit("falló %s: %s" % (argv, p.stderr.decode(errors="replace")))
    rss = 0
    if tiempo_gnu:
        with open(medida) as f:
            rss = int(f.read().split()[-1])
    return t, rss


def resumen(medidas):
    tiempos = [t for t, _ in medidas]
    return min(tiempos), statistics.median(tiempos), max(m for _, m in medidas)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dovuzev", required=True, help="path of the DOVUZEV executable")
    ap.add_argument("--mb", type=int, default=200, help="size of the large file in MB")
    ap.add_argument("--small-mb", type=int, default=2, help="size of the small file in MB")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--dir", default=None, help="where to write the files (default: a temp dir)")
    args = ap.parse_args()
    dovuzev = os.path.abspath(args.dovuzev)
    grep = shutil.which("grep")
    tiempo_gnu = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
    if not tiempo_gnu:
        print("(no /usr/bin/time: peak RSS not measured)")
    directorio = scratch_folder("bench_dovuzev_", args.dir)
    try:
        filas = []
        for mb in (args.small_mb, args.mb):
            texto = os.path.join(directorio, "lec%d.txt" % mb)
            indice = os.path.join(directorio, "indice%d.idx" % mb)
            generar(texto, mb * 1000 * 1000)
            tam = os.path.getsize(texto)
            with open(texto, "rb") as f:  # warm the page cache
                while f.read(1 << 24):
                    pass
            # Both write their output to a real file: GNU grep stops at the
            # first match when its output is /dev/null.
            salida = os.path.join(directorio, "salida")
            md, mg = [], []
            for _ in range(args.runs):  # interleaved, so both see the same machine state
                md.append(correr([dovuzev, "/c", indice, texto], salida, tiempo_gnu))
                mg.append(correr([grep, "-b", "^begin", texto], salida, tiempo_gnu))
            d, g = resumen(md), resumen(mg)
            with open(indice, "rb") as f:
                registro = f.read().split(b"\r\n")[1].split()  # name, count, offsets
            salida = subprocess.run([grep, "-b", "^begin", texto], capture_output=True).stdout
            de_grep = [l.split(b":")[0] for l in salida.splitlines()]
            if registro[2:] != de_grep:
                sys.exit("DOVUZEV y grep no dan los mismos desplazamientos")
            filas.append((mb, tam, d, g))
        print("%-8s %12s %10s %10s %10s %10s %12s" %
              ("file", "bytes", "tool", "best s", "median s", "MB/s", "peak RSS KiB"))
        for mb, tam, d, g in filas:
            for nombre, (mejor, mediana, rss) in (("DOVUZEV", d), ("grep -b", g)):
                print("%-8s %12d %10s %10.3f %10.3f %10.0f %12d" %
                      ("%d MB" % mb, tam, nombre, mejor, mediana, tam / mejor / 1e6, rss))
        for mb, tam, d, g in filas:
            print("%d MB: grep/DOVUZEV time ratio %.2f (best), %.2f (median)" %
                  (mb, g[0] / d[0], g[1] / d[1]))
        (mb_s, _, d_s, _), (mb_l, _, d_l, _) = filas
        print("DOVUZEV peak RSS: %d KiB at %d MB, %d KiB at %d MB" % (d_s[2], mb_s, d_l[2], mb_l))
    finally:
        shutil.rmtree(directorio)


if __name__ == "__main__":
    main()
