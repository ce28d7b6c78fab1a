#!/usr/bin/env python3
"""The ZUP compressor against zlib's Huffman-only coder (Z_HUFFMAN_ONLY, the
coder of `pigz -H`), in the same run on the same data.

Generates 64 MiB of English-like text and 64 MiB of skewed binary data (and
1 MiB of each, to show that peak memory does not grow with the file), warms
the page cache, then runs each operation as a process of its own, the four
interleaved, several times: ZUP compress and decompress, zlib deflate and
inflate, file to file with 128 KiB blocks. Prints best and median seconds
(files opened to files closed, measured inside the process), MB/s of the
uncompressed size, the peak resident memory (GNU time's %M) and the sizes.
Then drives the whole program, `DEMOC ! 10 3` headless, on the 64 MiB text
in both directions and gives its wall time against the library's process.
Checks every round trip, and the 1 MiB text's file against the plain writer
of the tests (tests/lessons/zup_reference.py). Removes its files.

    python3 bench/compresor/bench_compresor.py --bench build/bin/zup_bench --democ build/bin/DEMOC
"""
import argparse
import filecmp
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(RAIZ, "tests", "lessons"))
sys.path.insert(0, os.path.join(RAIZ, "bench"))
import zup_reference  # noqa: E402
from scratch import scratch_folder  # noqa: E402

TIEMPO_GNU = "/usr/bin/time"


def correr(argv, env=None):
    """Runs argv; returns (seconds it printed or wall seconds, wall seconds, peak RSS KiB, stdout)."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as medida:
        orden = [TIEMPO_GNU, "-f", "%M", "-o", medida.name] + argv
        t0 = time.perf_counter()
        p = subprocess.run(orden, capture_output=True, env=env)
        pared = time.perf_counter() - t0
        if p.returncode != 0:
            sys.exit("falló %s: %s" % (argv, p.stderr.decode(errors="replace")))
        rss = int(medida.read().split()[-1])
    salida = p.stdout.decode(errors="replace")
    dentro = [float(l.split("=")[1]) for l in salida.splitlines() if l.startswith("seconds=")]
    return (dentro[0] if dentro else pared), pared, rss, salida


def resumen(medidas):
    tiempos = [m[0] for m in medidas]
    return min(tiempos), statistics.median(tiempos), max(m[2] for m in medidas), min(m[1] for m in medidas)


def calentar(ruta):
    with open(ruta, "rb") as f:
        while f.read(1 << 24):
            pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bench", required=True, help="path of zup_bench")
    ap.add_argument("--democ", required=True, help="path of DEMOC")
    ap.add_argument("--mib", type=int, default=64)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--dir", default=None, help="where to write the files (default: a temp dir)")
    args = ap.parse_args()
    bench, democ = os.path.abspath(args.bench), os.path.abspath(args.democ)
    if not os.access(TIEMPO_GNU, os.X_OK):
        sys.exit("hace falta GNU time en /usr/bin/time para la memoria máxima")
    d = scratch_folder("bench_compresor_", args.dir)
    try:
        filas, memoria = [], {}
        for clase in ("text", "binary"):
            for mib in (1, args.mib):
                datos = os.path.join(d, "%s%d" % (clase, mib))
                subprocess.run([bench, "gen", clase, datos, str(mib)], check=True)
                calentar(datos)
                zup, gz = datos + ".zup", datos + ".gz"
                medidas = {op: [] for op in ("zup-c", "zlib-c", "zup-d", "zlib-d")}
                codigo = 0
                for _ in range(args.runs):  # interleaved: all four see the same machine
                    m = correr([bench, "zup-c", datos, zup])
                    codigo = int(m[3].split("longest_code=")[1].split()[0])
                    medidas["zup-c"].append(m)
                    medidas["zlib-c"].append(correr([bench, "zlib-c", datos, gz]))
                    medidas["zup-d"].append(correr([bench, "zup-d", zup, datos + ".1"]))
                    medidas["zlib-d"].append(correr([bench, "zlib-d", gz, datos + ".2"]))
                for vuelta in (datos + ".1", datos + ".2"):
                    if not filecmp.cmp(datos, vuelta, shallow=False):
                        sys.exit("la vuelta de %s no es igual al original" % vuelta)
                if clase == "text" and mib == 1:
                    with open(datos, "rb") as f, open(zup, "rb") as g:
                        if g.read() != zup_reference.comprimir(f.read()):
                            sys.exit("el fichero ZUP no es el del formato")
                tam = os.path.getsize(datos)
                r = {op: resumen(m) for op, m in medidas.items()}
                filas.append((clase, mib, tam, os.path.getsize(zup), os.path.getsize(gz), codigo, r))
                memoria[(clase, mib)] = r

        print("%-7s %4s %-7s %9s %9s %8s %13s %12s" %
              ("data", "MiB", "op", "best s", "median s", "MB/s", "peak RSS KiB", "output B"))
        for clase, mib, tam, t_zup, t_gz, codigo, r in filas:
            for op in ("zup-c", "zlib-c", "zup-d", "zlib-d"):
                mejor, mediana, rss, _ = r[op]
                salida = {"zup-c": t_zup, "zlib-c": t_gz}.get(op, tam)
                print("%-7s %4d %-7s %9.3f %9.3f %8.0f %13d %12d" %
                      (clase, mib, op, mejor, mediana, tam / mejor / 1e6, rss, salida))
        print()
        for clase, mib, tam, t_zup, t_gz, codigo, r in filas:
            if mib == 1:
                continue
            print("%s %d MiB: compress %.2fx zlib Huffman-only deflate, decompress %.2fx zlib inflate "
                  "(best times); ZUP %.1f%% of the size, zlib %.1f%%; longest code %d bits" %
                  (clase, mib, r["zlib-c"][0] / r["zup-c"][0], r["zlib-d"][0] / r["zup-d"][0],
                   100 * t_zup / tam, 100 * t_gz / tam, codigo))
        for clase in ("text", "binary"):
            print("%s peak RSS, ZUP compress/decompress: %d/%d KiB at 1 MiB, %d/%d KiB at %d MiB" %
                  (clase, memoria[(clase, 1)]["zup-c"][2], memoria[(clase, 1)]["zup-d"][2],
                   memoria[(clase, args.mib)]["zup-c"][2], memoria[(clase, args.mib)]["zup-d"][2], args.mib))

        # The whole program on the large text, against the library's process.
        texto = os.path.join(d, "text%d" % args.mib)
        print()
        for modo, origen, destino, op in (("c", texto, texto + ".p.zup", "zup-c"),
                                          ("d", texto + ".zup", texto + ".p.out", "zup-d")):
            env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_DUMP=os.path.join(d, "pantalla"),
                       MAGIRO_KEYS="%s%s{Enter}%s{Enter}x" % (modo, origen, destino))
            programa, libreria = [], []
            for _ in range(args.runs):
                programa.append(correr([democ, "!", "10", "3"], env=env))
                libreria.append(correr([bench, op, origen, destino + ".lib"]))
            if not filecmp.cmp(destino, destino + ".lib", shallow=False):
                sys.exit("DEMOC y la biblioteca no escriben lo mismo")
            p_pared, l_pared, l_dentro = min(m[1] for m in programa), min(m[1] for m in libreria), \
                min(m[0] for m in libreria)
            print("DEMOC ! 10 3 %s on %d MiB of text: %.3f s wall, peak RSS %d KiB; the library's process "
                  "%.3f s wall (%.3f s inside): %.2fx its wall time, %.2fx its own time" %
                  ("compress" if modo == "c" else "decompress", args.mib, p_pared,
                   max(m[2] for m in programa), l_pared, l_dentro, p_pared / l_pared, p_pared / l_dentro))
    finally:
        shutil.rmtree(d)


if __name__ == "__main__":
    main()
