"""The web edition's page in a real browser: Debian's chromium, headless,
driven through chromium-driver and selenium, against the site served on
127.0.0.1. A table of scripted runs (index.html?run=...&keys=...) gives the
same last screen and exit status as the native headless run; an address
that names no program runs nothing and says so.

Run with Debian's /usr/bin/python3 (selenium is installed for it).
Environment: MAGIRO_BIN, MAGIRO_WEB_SITE. Skipped (77) without chromium,
its driver or selenium, or without the site.
"""
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

NATIVE = os.environ.get("MAGIRO_BIN", "")
SITE = os.environ.get("MAGIRO_WEB_SITE", "")

# program and arguments, key script
CASES = [
    ("DEMOC ! 3 1", "5{Enter}3{Enter}9{Enter}1{Enter}7{Enter}2{Enter}{Enter}"),
    ("DEMOC ! 12 1", "0.1+0.2-0.3{Enter}x"),
    ("DEMOC ! 12 1", "fact(1754)/3{Enter}x"),
    ("DEMOC ! 12 1", "cotg(0){Enter}x"),
    ("DEMOCPP ! 8 1", "3/4{Enter}x"),
    ("PORTADA !", "{wait 3000}x"),
]


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def native_run(command, keys):
    program, *args = command.split()
    env = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
    env.update(MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, TZ="UTC")
    with tempfile.TemporaryDirectory() as work:
        p = subprocess.run([os.path.join(NATIVE, program)] + args, cwd=work, env=env, capture_output=True,
                           timeout=60)
    return p.returncode, p.stdout.decode("utf-8")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        cls.port = cls.server.server_address[1]
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = find_browser()
        cls.profile = tempfile.mkdtemp()
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + cls.profile):
            options.add_argument(flag)
        # Chromium will not start as root without it; the project's users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        cls.browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def page_run(self, command, keys):
        query = urllib.parse.urlencode({"run": command, "keys": keys})
        self.browser.get(f"http://127.0.0.1:{self.port}/index.html?{query}")
        deadline = time.monotonic() + 60
        while not self.browser.execute_script("return window.magiro && window.magiro.finished"):
            self.assertLess(time.monotonic(), deadline, "the program did not end")
            time.sleep(0.05)
        return self.browser.execute_script("return [window.magiro.status, window.magiro.screenText()]")

    def test_scripted_runs_end_as_natively(self):
        for command, keys in CASES:
            with self.subTest(command=command, keys=keys):
                status, text = self.page_run(command, keys)
                self.assertEqual((status, text), native_run(command, keys))

    def test_an_address_that_names_no_program_runs_nothing(self):
        self.page_run("DEMOX ! 1 1", "")
        self.assertIsNone(self.browser.execute_script("return window.magiro.status"))
        self.assertIn("DEMOX", self.browser.find_element("id", "mensaje").text)


if __name__ == "__main__":
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("skipped: selenium is missing")
        sys.exit(77)
    if not find_browser() or not shutil.which("chromedriver"):
        print("skipped: chromium or its driver is missing")
        sys.exit(77)
    if not os.path.exists(os.path.join(SITE, "index.html")):
        print("skipped: the web edition is not built")
        sys.exit(77)
    unittest.main()
