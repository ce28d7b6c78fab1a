#!/usr/bin/env python3
"""The install rules, run as a user would meet them: `cmake --install` into
a scratch prefix, then the installed programs run from another folder, also
through a symbolic link (headless); the window module found from the
installed program (under Xvfb); the manual pages rendered by `man -l` with
no warning; the desktop entry validated.

    install_test.py CASE BUILD_DIR SCRATCH

CASE `prefix` installs into SCRATCH/P and compares what it put there with
the list of expected paths (tests/package/contents.txt); the other cases
use that prefix. Exits 77 (skipped) when a tool that a case needs is
missing."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
SKIP = 77
PROGRAMS = ["DEMOC", "DEMOCPP", "PORTADA", "DOVUZEV", "ORDALO", "magiro-programas"]
MODULE = "lib/magiro/libmagiro_window.so"


def expected_paths(package=False):
    out = []
    with open(os.path.join(HERE, "contents.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("deb "):
                if not package:
                    continue
                line = line[4:]
            out.append(line)
    return sorted(out)


def installed_paths(prefix):
    out = []
    for folder, _, files in os.walk(prefix):
        for f in files:
            out.append(os.path.relpath(os.path.join(folder, f), prefix))
    return sorted(out)


def headless(path, *args, keys="", cwd=None, env=None):
    e = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
    e.update({"MAGIRO_DISPLAY": "headless", "MAGIRO_KEYS": keys})
    e.update(env or {})
    return subprocess.run([path, *args], cwd=cwd, env=e, capture_output=True, timeout=60)


class Failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)


def case_prefix(build, scratch):
    prefix = os.path.join(scratch, "P")
    shutil.rmtree(prefix, ignore_errors=True)
    r = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
    check(r.returncode == 0, "cmake --install failed:\n" + r.stdout + r.stderr)
    have, want = installed_paths(prefix), expected_paths()
    missing = sorted(set(want) - set(have))
    extra = sorted(set(have) - set(want))
    check(not missing and not extra, "installed files differ from contents.txt: missing %s, not listed %s"
          % (missing, extra))
    for p in PROGRAMS:
        check(os.access(os.path.join(prefix, "bin", p), os.X_OK), "bin/%s is not executable" % p)


def runs_of(bin_dir, cwd):
    """Each program of the set through `bin_dir`, from the folder `cwd`."""
    r = headless(os.path.join(bin_dir, "DEMOC"), "!", "3", "1", cwd=cwd)
    check(r.returncode == 124 and b"ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE INSERCION DIRECTA"
          in r.stdout, "DEMOC ! 3 1: status %d, %r" % (r.returncode, r.stdout[:200]))
    r = headless(os.path.join(bin_dir, "DEMOCPP"), "!", "1", "1", cwd=cwd)
    check(r.returncode == 124 and "Estas líneas están escritas por un programa C.".encode() in r.stdout,
          "DEMOCPP ! 1 1: status %d, %r" % (r.returncode, r.stdout[:200]))
    r = headless(os.path.join(bin_dir, "PORTADA"), "!", keys="{wait 100}x", cwd=cwd)
    check(r.returncode == 0, "PORTADA !: status %d, %r" % (r.returncode, r.stderr))
    r = headless(os.path.join(bin_dir, "PORTADA"), cwd=cwd)
    check(b"Este programa es ejecutado por el programa MAGIRO.EXE" in r.stderr, "PORTADA: %r" % r.stderr)
    r = subprocess.run([os.path.join(bin_dir, "DOVUZEV")], cwd=cwd, capture_output=True)
    check(r.returncode == 0 and b"DOVUZEV" in r.stdout + r.stderr, "DOVUZEV: %r" % r.stdout)
    r = subprocess.run([os.path.join(bin_dir, "ORDALO"), "orden.txt", "cc", "-c"], cwd=cwd, capture_output=True)
    check(r.returncode == 0 and open(os.path.join(cwd, "orden.txt"), "rb").read() == b"cc -c ",
          "ORDALO: status %d, %r" % (r.returncode, r.stderr))
    # The catalogue finds the sample files from its own place: copy them.
    r = headless(os.path.join(bin_dir, "magiro-programas"), keys="x{End}{Enter}{Esc}", cwd=cwd)
    check(r.returncode == 0, "magiro-programas: status %d, %r" % (r.returncode, r.stderr))
    for f in ("texto.txt", "lineas.txt"):
        check(os.path.exists(os.path.join(cwd, f)), "the catalogue did not copy %s: %r" % (f, r.stdout))


def case_run(build, scratch):
    prefix = os.path.join(scratch, "P")
    with tempfile.TemporaryDirectory(dir=scratch) as cwd:
        runs_of(os.path.join(prefix, "bin"), cwd)


def case_symlink(build, scratch):
    """A program started through a link, in a folder of links, finds its files
    from where it really is."""
    prefix = os.path.join(scratch, "P")
    with tempfile.TemporaryDirectory(dir=scratch) as tmp:
        links = os.path.join(tmp, "enlaces")
        os.mkdir(links)
        for p in PROGRAMS:
            os.symlink(os.path.join(prefix, "bin", p), os.path.join(links, p))
        cwd = os.path.join(tmp, "trabajo")
        os.mkdir(cwd)
        runs_of(links, cwd)


def case_window(build, scratch):
    """The installed program loads the module from <prefix>/lib/magiro, never
    the build folder's: with the module taken away it has none."""
    from window_test import start_xvfb
    if not shutil.which("Xvfb"):
        print("SKIP: no Xvfb")
        sys.exit(SKIP)
    prefix = os.path.join(scratch, "P")
    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
        env.update({"DISPLAY": display, "MAGIRO_DISPLAY": "window"})
        env.pop("WAYLAND_DISPLAY", None)
        module = os.path.realpath(os.path.join(prefix, MODULE))
        with tempfile.TemporaryDirectory(dir=scratch) as cwd:
            p = subprocess.Popen([os.path.join(prefix, "bin", "DEMOC"), "!", "3", "1"], cwd=cwd, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                maps, loaded = "", False
                for _ in range(100):
                    if p.poll() is not None:
                        break
                    with open("/proc/%d/maps" % p.pid) as f:
                        maps = f.read()
                    if "libmagiro_window.so" in maps:
                        loaded = True
                        break
                    subprocess.run(["sleep", "0.05"])
                check(loaded, "the installed DEMOC did not load the window module: %r" % p.stderr)
                check(module in maps, "the installed DEMOC loaded another window module than %s" % module)
            finally:
                p.kill()
                p.wait()
                p.stderr.close()
            # Without its module the installed program says so and uses
            # another display: the build folder's is not looked at.
            bare = os.path.join(scratch, "P-sin-modulo")
            shutil.rmtree(bare, ignore_errors=True)
            shutil.copytree(prefix, bare, symlinks=True)
            os.remove(os.path.join(bare, MODULE))
            r = subprocess.run([os.path.join(bare, "bin", "DEMOC"), "!", "3", "1"], cwd=cwd, env=env,
                               capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
            shutil.rmtree(bare)
            build_module = os.path.join(os.path.realpath(build), "bin", "libmagiro_window.so")
            check(b"MAGIRO_DISPLAY=window no est" in r.stderr and build_module.encode() not in r.stderr,
                  "without its module: status %d, %r" % (r.returncode, r.stderr))
    finally:
        xvfb.terminate()
        xvfb.wait()


def case_man(build, scratch):
    if not shutil.which("man"):
        print("SKIP: no man")
        sys.exit(SKIP)
    man = os.path.join(scratch, "P", "share", "man")
    env = dict(os.environ, MANWIDTH="80", MANPATH=man, LC_ALL="C.UTF-8")
    for lang, folder, heading in (("en", "man1", "NAME"), ("es", "es/man1", "NOMBRE")):
        for p in PROGRAMS:
            page = os.path.join(man, folder, p + ".1.gz")
            r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], env=env, capture_output=True,
                               text=True)
            check(r.returncode == 0 and not r.stderr.strip(), "man -l %s: %s" % (page, r.stderr))
            check(heading in r.stdout, "%s has no %s section" % (page, heading))
            # `man NAME` and `man -L es NAME` find the page under the prefix.
            r = subprocess.run(["man", "-L", lang, p], env=env, capture_output=True, text=True)
            check(r.returncode == 0 and heading in r.stdout, "man -L %s %s: %s" % (lang, p, r.stderr))
    # The lessons and titles come from the table: one C and one C++ title.
    text = subprocess.run(["man", "-l", os.path.join(man, "es/man1/magiro-programas.1.gz")], env=env,
                          capture_output=True, text=True).stdout
    for t in ("Vuelta del caballo", "Ejemplo de la clase fraccion", "Lección 12: Programas completos"):
        check(t in text, "magiro-programas(1) lacks %r" % t)


def case_desktop(build, scratch):
    if not shutil.which("desktop-file-validate"):
        print("SKIP: no desktop-file-validate")
        sys.exit(SKIP)
    share = os.path.join(scratch, "P", "share")
    entry = os.path.join(share, "applications", "magiro-programas.desktop")
    r = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(r.returncode == 0 and not r.stdout.strip(), "desktop-file-validate: %s%s" % (r.stdout, r.stderr))
    text = open(entry, encoding="utf-8").read()
    check("Name=MAGIRO: programas de ejemplo de C y C++\n" in text, "the entry's name")
    check("Exec=magiro-programas\n" in text and "Icon=magiro-programas\n" in text, "the entry's command and icon")
    for size in (48, 64, 128):
        with open(os.path.join(share, "icons/hicolor/%dx%d/apps/magiro-programas.png" % (size, size)), "rb") as f:
            head = f.read(24)
        check(head[:8] == b"\x89PNG\r\n\x1a\n" and int.from_bytes(head[16:20], "big") == size
              and int.from_bytes(head[20:24], "big") == size, "the %dx%d icon" % (size, size))


def main():
    case, build, scratch = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(scratch, exist_ok=True)
    try:
        globals()["case_" + case](build, scratch)
    except Failure as e:
        print("FAIL:", e)
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
