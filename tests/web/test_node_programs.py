"""Every lesson program and the title screen, from the course's key scripts
(scripts/recordings/), run natively and as the web edition's WebAssembly
under node, headless: the same last screen and the same exit status. The
one exception is the program timer, which in the web edition cannot run a
command and says so with its own message.

Environment: MAGIRO_BIN (the native programs), MAGIRO_WEB_SITE (the web
edition's site folder). Skipped (77) without node or without the site.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "scripts", "recordings")
NATIVE = os.environ.get("MAGIRO_BIN", "")
SITE = os.environ.get("MAGIRO_WEB_SITE", "")
NODE = shutil.which("node")
RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_run.js")


def command_of(name):
    program, *numbers = name.split("-")
    return program, ["!"] + numbers


# Runs beside the recordings, for what they do not reach: an end of file
# (Ctrl-Z) at standard input, then a question asked again at a later prompt.
EXTRA = {
    "DEMOC-6-4": "1{Enter}{Ctrl-Z}2 4{Enter}{dump}x",
}


def run(name, web, keys=None):
    program, args = command_of(name)
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(os.path.join(SCRIPTS, "files"), work, dirs_exist_ok=True)
        env = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
        env.update(MAGIRO_DISPLAY="headless", TZ="UTC")
        if keys is None:
            # In the work folder, which is the program's current folder on both.
            shutil.copy(os.path.join(SCRIPTS, name + ".keys"), os.path.join(work, "teclas.keys"))
            env.update(MAGIRO_KEYS_FILE="teclas.keys")
        else:
            env.update(MAGIRO_KEYS=keys)
        if web:
            cmd = [NODE, "--no-experimental-fetch", RUNNER, os.path.join(SITE, program + ".js")] + args
        else:
            cmd = [os.path.join(NATIVE, program)] + args
        p = subprocess.run(cmd, cwd=work, env=env, capture_output=True, timeout=120)
        return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


class BothTargets(unittest.TestCase):
    def test_every_program_ends_on_the_same_screen(self):
        names = sorted(f[:-5] for f in os.listdir(SCRIPTS) if f.endswith(".keys"))
        self.assertGreater(len(names), 80)
        jobs = min(4, os.cpu_count() or 1)
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            native = dict(zip(names, pool.map(lambda n: run(n, False), names)))
            web = dict(zip(names, pool.map(lambda n: run(n, True), names)))
        timer = "DEMOC-12-3"
        self.assertEqual(web[timer][0], native[timer][0])
        self.assertIn("Error al intentar ejecutar el programa", web[timer][1])
        for name in names:
            if name == timer:
                continue
            with self.subTest(program=name):
                self.assertEqual(web[name][0], native[name][0], web[name][2])
                self.assertEqual(web[name][1], native[name][1])
        for name, keys in EXTRA.items():
            with self.subTest(program=name, keys=keys):
                native, web = run(name, False, keys), run(name, True, keys)
                self.assertEqual(web[0], native[0], web[2])
                self.assertEqual(web[1], native[1])


if __name__ == "__main__":
    if not NODE or not os.path.exists(os.path.join(SITE, "DEMOC.js")):
        print("skipped: node or the web edition is missing")
        sys.exit(77)
    unittest.main()
