#!/usr/bin/python3
"""The web edition's figures, in headless chromium (selenium, Debian's
/usr/bin/python3), each beside the native one of the same run:

  tour     moves per second of the knight's tour (DEMOC ! 6 7 on a 7x7 board
           from (1, 1), as bench/caballo), in the page with the page's own
           keyboard and clock (a student's run), against the native headless
           run of bench_caballo; the browser's turns meanwhile (how many a
           second, what each costs); how soon the page's ESC ends it
  start    from the page's load (served on 127.0.0.1) to the first frame of
           DEMOC ! 3 1, on a first visit and on a reload, against the native
           headless run of the same program to its first key wait
  size     what a student downloads for one program, compressed as a web
           server sends it (gzip), against the native program's size

Usage: run_bench.py [--build build] [--site build-web/site] [--seconds S] [--rounds N]
"""
import argparse
import functools
import gzip
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "caballo"))
from run_bench import run_headless  # noqa: E402

COUNTER = re.compile(r"Número de movimientos del caballo \(ESC para salir\): (\d+)")
PAGE_FILES = ["index.html", "page.js", "page.css", "ejemplos.js", "titulos.json"]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, base):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.base = base
        self.profile = tempfile.mkdtemp()
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--window-size=1400,1200", "--user-data-dir=" + self.profile):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)

    def js(self, script):
        return self.driver.execute_script(script)

    def wait(self, script, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            value = self.js(script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise RuntimeError("timed out: " + script)
            time.sleep(0.02)

    def key(self, key, code, text=None):
        event = {"type": "keyDown", "key": key, "code": code}
        if text:
            event["text"] = text
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code})

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def page_tour(b, seconds, n):
    """Moves per second in the page, the turns meanwhile, ESC's latency."""
    b.driver.get(b.base + "index.html?ronda=%d#DEMOC/6/7" % n)  # a new page each round
    b.wait("return window.magiro.screenText().indexOf('dimensión') >= 0")
    for ch in "7\r1\r1\r":
        b.key("Enter" if ch == "\r" else ch, "Enter" if ch == "\r" else "Digit" + ch, ch)
    b.wait("return /caballo \\(ESC para salir\\): \\d+/.test(window.magiro.screenText())")
    read = "return [performance.now(), window.magiro.screenText()]"
    time.sleep(0.3)
    t1, s1 = b.js(read)
    time.sleep(seconds)
    t2, s2 = b.js(read)
    moves = int(COUNTER.search(s2).group(1)) - int(COUNTER.search(s1).group(1))
    b.js("window.escAt = null; document.addEventListener('keydown', function (e) {"
         " if (e.key === 'Escape' && window.escAt === null) window.escAt = e.timeStamp; }, true);")
    b.key("Escape", "Escape")
    b.wait("return window.magiro.finished")
    status, esc, ended, stats = b.js("return [window.magiro.status, window.escAt, window.magiro.endedAt, "
                                     "window.magiro.stats]")
    if status != 1:
        raise RuntimeError("the search did not end by ESC (status %s)" % status)
    return moves / ((t2 - t1) / 1000), ended - esc, stats


def page_start(b, reload=False):
    if reload:
        b.driver.refresh()
    else:
        b.driver.get(b.base + "index.html#DEMOC/3/1")
    return b.wait("return window.magiro.firstFrameMs")


def native_start(build):
    env = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
    env.update(MAGIRO_DISPLAY="headless", MAGIRO_KEYS="", MAGIRO_DUMP="/dev/null")
    start = time.monotonic()
    subprocess.run([os.path.join(build, "bin", "DEMOC"), "!", "3", "1"], env=env, check=False,
                   stdout=subprocess.DEVNULL, timeout=60)
    return (time.monotonic() - start) * 1000


def gz(path, level):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), level))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--seconds", type=float, default=3)
    ap.add_argument("--rounds", type=int, default=3)
    a = ap.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=a.site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]

    exe = os.path.join(a.build, "bin", "bench_caballo")
    native, page, escs, turns = [], [], [], []
    b = Browser(base)
    try:
        for n in range(a.rounds):
            native.append(run_headless(exe)[0])
            rate, esc, stats = page_tour(b, a.seconds, n)
            page.append(rate)
            escs.append(esc)
            turns.append(stats)
    finally:
        b.quit()
    best_native, best_page = max(native), max(page)
    best = turns[page.index(best_page)]
    # The whole run of the best round: its turns over the run's length.
    print("knight's tour, 7x7 from (1, 1), best of %d rounds: moves per second of real time" % a.rounds)
    print("  native headless  %9.0f" % best_native)
    print("  page             %9.0f  %5.1f %% of native (target >= 20 %%)" % (best_page, 100 * best_page / best_native))
    print("  ESC seen after %.1f ms at worst (target <= 50); each round: %s"
          % (max(escs), ", ".join("%.1f" % e for e in escs)))
    print("  the page's turns (best round): %d, %.3f ms each; the program's runs from one to the next longer"
          " than 16 ms: %d, the longest %.1f ms" % (best["turns"], best["turnMs"] / max(best["turns"], 1),
                                                   best["late"], best["longestMs"]))

    cold, warm, nat = [], [], []
    for _ in range(a.rounds):
        b = Browser(base)  # a first visit: nothing cached
        try:
            cold.append(page_start(b))
            warm.append(page_start(b, reload=True))
        finally:
            b.quit()
        nat.append(native_start(a.build))
    print("page load to the first frame of DEMOC ! 3 1, best of %d (target < 300 ms)" % a.rounds)
    print("  first visit  %6.1f ms   reload  %6.1f ms   native headless run to its first key wait  %6.1f ms"
          % (min(cold), min(warm), min(nat)))

    print("what a student downloads for one program (gzip -6 as a server sends it, -9 at best; target < 1 MB)")
    for program in ("DEMOC", "DEMOCPP", "PORTADA"):
        files = [program + ".js", program + ".wasm"] + PAGE_FILES
        raw = sum(os.path.getsize(os.path.join(a.site, f)) for f in files)
        six = sum(gz(os.path.join(a.site, f), 6) for f in files)
        nine = sum(gz(os.path.join(a.site, f), 9) for f in files)
        with tempfile.TemporaryDirectory() as work:  # without its debugging sections
            stripped = os.path.join(work, program)
            subprocess.run(["strip", "-o", stripped, os.path.join(a.build, "bin", program)], check=True)
            native_size = os.path.getsize(stripped)
        print("  %-8s %7.0f KB  gzip -6 %6.0f KB  -9 %6.0f KB   (native program, stripped, %6.0f KB)"
              % (program, raw / 1024, six / 1024, nine / 1024, native_size / 1024))


if __name__ == "__main__":
    main()
