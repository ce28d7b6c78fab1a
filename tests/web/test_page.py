"""The web edition's page in a real browser: Debian's chromium, headless,
driven through chromium-driver and selenium, against the site served on
127.0.0.1.

- A table of scripted runs (index.html?run=...&keys=...): at least one
  program of every lesson of both runners, every graphics program and the
  title screen give the same last screen, the same marks, the same pictures
  and the same exit status as the native headless run of the same script.
- Real keys typed into the page (selenium's key events): digits, Enter,
  Backspace, ñ and á, the arrows of the graphics browser, ESC, Ctrl-C.
- The files: a file written by a lesson 9 program is there after a reload
  and downloads; an uploaded file is read by the hexadecimal lister; a name
  code page 437 cannot hold is refused; a full folder is a failed write.
- The catalogue, the addresses, the messages of what the command line
  refuses, the program timer's "cannot run" message.

Run with Debian's /usr/bin/python3 (selenium is installed for it).
Environment: MAGIRO_BIN, MAGIRO_WEB_SITE. Skipped (77) without chromium,
its driver or selenium, or without the site.
"""
import base64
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from pngfile import png_rgb, png_rgb_data  # noqa: E402

NATIVE = os.environ.get("MAGIRO_BIN", "")
SITE = os.environ.get("MAGIRO_WEB_SITE", "")
RECORDINGS = os.path.join(ROOT, "scripts", "recordings")
SAMPLES = [os.path.join(RECORDINGS, "files"), os.path.join(ROOT, "catalogo", "ejemplos")]


def recorded(name):
    """The course's key script of a program (scripts/recordings), line ends as Enter."""
    with open(os.path.join(RECORDINGS, name + ".keys"), encoding="utf-8") as f:
        return f.read().replace("\n", "{Enter}")


# program and arguments, key script. One row a program: every lesson of both
# runners, every graphics program (a {shot} while it draws), the title screen.
CASES = [
    ("DEMOC ! 1 2", recorded("DEMOC-1-2")),
    ("DEMOC ! 2 2", recorded("DEMOC-2-2")),
    ("DEMOC ! 3 1", "5{Enter}3{Enter}9{Enter}1{Enter}7{Enter}2{Enter}{Enter}"),
    ("DEMOC ! 3 10", recorded("DEMOC-3-10")),
    ("DEMOC ! 4 6", recorded("DEMOC-4-6")),
    ("DEMOC ! 5 1", recorded("DEMOC-5-1")),
    ("DEMOC ! 5 4", "{wait 5000}{shot}x"),
    ("DEMOC ! 5 5", "{wait 1500}{shot}x{wait 1500}{shot}x{wait 1500}x{wait 1500}x{wait 1500}x{wait 1500}x"
                    "{wait 4000}{shot}x"),
    ("DEMOC ! 5 6", "{wait 3000}{Enter}{wait 9000}{shot}{Esc}{wait 2000}n{wait 1000}{Enter}{wait 1000}{Enter}"
                    "{wait 1000}{Enter}{wait 1000}s{wait 1000}n{wait 1000}a{wait 2500}0{wait 9000}{shot}{Esc}"
                    "{wait 2500}{Esc}"),
    ("DEMOC ! 5 7", "{wait 2500}3{Enter}{wait 1500}4{Enter}{wait 4000}{shot}x{wait 2500}4{Enter}{wait 1500}3{Enter}"
                    "{wait 4000}{shot}x{wait 2500}0{Enter}"),
    ("DEMOC ! 6 7", recorded("DEMOC-6-7")),
    ("DEMOC ! 7 3", recorded("DEMOC-7-3")),
    ("DEMOC ! 8 2", recorded("DEMOC-8-2")),
    ("DEMOC ! 9 7", recorded("DEMOC-9-7")),
    ("DEMOC ! 10 3", recorded("DEMOC-10-3")),
    ("DEMOC ! 10 5", "{wait 2500}{Right}{wait 2500}{shot}{Right}{wait 2500}{shot}{Left}{Left}{Left}{wait 2500}{shot}"
                     "{Esc}"),
    ("DEMOC ! 11 1", recorded("DEMOC-11-1")),
    # The evaluator in the model's 80-bit arithmetic, its exceptions included.
    ("DEMOC ! 12 1", "0.1+0.2-0.3{Enter}{dump}x"),
    ("DEMOC ! 12 1", "fact(1754)/3{Enter}{dump}x"),
    ("DEMOC ! 12 1", "cotg(0){Enter}{dump}x"),
    ("DEMOC ! 12 2", recorded("DEMOC-12-2")),
    ("DEMOCPP ! 1 1", recorded("DEMOCPP-1-1")),
    ("DEMOCPP ! 2 1", recorded("DEMOCPP-2-1")),
    ("DEMOCPP ! 3 2", recorded("DEMOCPP-3-2")),
    ("DEMOCPP ! 4 4", recorded("DEMOCPP-4-4")),
    ("DEMOCPP ! 5 7", recorded("DEMOCPP-5-7")),
    ("DEMOCPP ! 6 1", recorded("DEMOCPP-6-1")),
    ("DEMOCPP ! 7 1", recorded("DEMOCPP-7-1")),
    ("DEMOCPP ! 8 1", "3/4{Enter}x"),
    ("DEMOCPP ! 8 4", recorded("DEMOCPP-8-4")),
    ("PORTADA !", "{wait 3000}{shot}x"),
    # Ctrl-C, which a page has no signal for, ends as an interrupt does.
    ("DEMOC ! 1 1", "{wait 100}{Ctrl-C}"),
]


def find_browser():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def with_samples(work):
    for folder in SAMPLES:
        shutil.copytree(folder, work, dirs_exist_ok=True)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def native_run(command, keys, files=(), **settings):
    """Status (an interrupt as a shell shows it, 128 + 2), last screen, its
    picture, the marks ({dump}: text, {shot}: picture) and standard error
    of the native headless run, in a folder with the sample files and
    `files`, with `settings` in its environment."""
    program, *args = command.split()
    env = {k: v for k, v in os.environ.items() if not k.startswith("MAGIRO_")}
    with tempfile.TemporaryDirectory() as work:
        with_samples(work)
        for f in files:
            shutil.copy(f, work)
        dump = os.path.join(work, "pantalla")
        env.update(MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, TZ="UTC", MAGIRO_DUMP=dump, MAGIRO_PNG="1",
                   **settings)
        p = subprocess.run([os.path.join(NATIVE, program)] + args, cwd=work, env=env, capture_output=True,
                           timeout=120)
        status = 128 - p.returncode if p.returncode < 0 else p.returncode
        text = read_text(dump) if os.path.exists(dump) else ""
        picture = png_rgb(dump + ".png") if os.path.exists(dump + ".png") else None
        marks = []
        for n in range(1, 100):
            txt, png = f"{dump}.{n}.txt", f"{dump}.{n}.png"
            if os.path.exists(txt):
                marks.append(("text", read_text(txt)))
            elif os.path.exists(png):
                marks.append(("png", png_rgb(png)))
            else:
                break
        return status, text, picture, marks, p.stderr.decode("utf-8")


def data_url_rgb(url):
    assert url.startswith("data:image/png;base64,"), url[:40]
    return png_rgb_data(base64.b64decode(url.split(",", 1)[1]))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        cls.base = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = find_browser()
        cls.profile = tempfile.mkdtemp()
        cls.downloads = tempfile.mkdtemp()
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--window-size=1400,1200",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + cls.profile):
            options.add_argument(flag)
        # Chromium will not start as root without it; the project's users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # The dates that programs show are those of the native runs' zone.
        env = dict(os.environ, TZ="UTC")
        cls.browser = webdriver.Chrome(service=Service(shutil.which("chromedriver"), env=env), options=options)
        cls.browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.downloads, ignore_errors=True)

    # ------------------------------------------------------------ helpers

    def js(self, script, *args):
        return self.browser.execute_script(script, *args)

    def clear_folder(self):
        """The page's folder as on a first visit: only the sample files."""
        self.browser.get(self.base + "page.css")
        self.browser.execute_async_script(
            "var done = arguments[0], r = indexedDB.deleteDatabase('/magiro');"
            "r.onsuccess = r.onerror = r.onblocked = function () { done(); };")

    def open(self, address):
        self.browser.get(self.base + address)

    def wait_for(self, what, script, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            value = self.js(script)
            if value:
                return value
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.05)

    def finished(self, timeout=60):
        self.wait_for("the program did not end", "return window.magiro && window.magiro.finished", timeout)
        return self.js("return window.magiro.status")

    def screen_becomes(self, text, timeout=20):
        """Waits until the live screen is `text`; returns what it was last."""
        deadline = time.monotonic() + timeout
        while True:
            now = self.js("return window.magiro.screenText()")
            if now == text or time.monotonic() > deadline:
                return now
            time.sleep(0.05)

    def page_run(self, command, keys, **params):
        query = urllib.parse.urlencode(dict(run=command, keys=keys, **params))
        self.open("index.html?" + query)
        status = self.finished()
        text, png, marks = self.js("return [window.magiro.screenText(), window.magiro.screenPNG(), window.magiro.marks]")
        return status, text, data_url_rgb(png) if png else None, marks

    def type(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser).send_keys(*keys).perform()

    def upload(self, path):
        self.js("document.getElementById('ficheros').open = true")
        self.browser.find_element("id", "elegir").send_keys(path)

    def files_listed(self):
        return self.js("return Array.from(document.querySelectorAll('#lista a')).map(a => a.textContent)")

    # ------------------------------------------------------------ scripted runs

    def test_scripted_runs_end_as_natively(self):
        for command, keys in CASES:
            with self.subTest(command=command, keys=keys):
                self.clear_folder()
                status, text, picture, marks = self.page_run(command, keys)
                n_status, n_text, n_picture, n_marks, _ = native_run(command, keys)
                self.assertEqual((status, text), (n_status, n_text))
                self.assertEqual(len(marks), len(n_marks))
                for mark, (kind, native) in zip(marks, n_marks):
                    if kind == "text":
                        self.assertEqual(mark["text"], native)
                    else:
                        self.assertTrue(data_url_rgb(mark["png"]) == native, "a {shot} differs")
                self.assertTrue(picture == n_picture, "the last screen's picture differs")

    def test_what_the_command_line_refuses_runs_nothing(self):
        # Arguments the runner refuses, a key script or a setting it cannot
        # take: the command line's message, its status, and no screen.
        cases = [("DEMOC ! 13 1", {"keys": ""}), ("DEMOC x 1 1", {}), ("DEMOC ! 1 1", {"keys": "{nada}"}),
                 ("DEMOC ! 1 1", {"keys": "", "clock": "ayer"})]
        for command, params in cases:
            with self.subTest(command=command, params=params):
                self.open("index.html?" + urllib.parse.urlencode(dict(run=command, **params)))
                status = self.finished()
                settings = {"MAGIRO_CLOCK_START": params["clock"]} if "clock" in params else {}
                n_status, _, _, _, n_err = native_run(command, params.get("keys", ""), **settings)
                self.assertEqual(status, n_status)
                self.assertEqual(self.browser.find_element("id", "mensaje").text.strip(), n_err.strip())
                self.assertEqual(self.js("return window.magiro.screenText()"), "")
        # An address that names no program.
        self.open("index.html#DEMOX/1/1")
        self.finished()
        self.assertIsNone(self.js("return window.magiro.status"))
        self.assertIn("DEMOX", self.browser.find_element("id", "mensaje").text)

    def test_the_timer_says_a_page_runs_no_commands(self):
        status, text, _, _ = self.page_run("DEMOC ! 12 3", "dir{Enter}{wait 100}x")
        self.assertEqual(status, 0)
        self.assertIn('Error al intentar ejecutar el programa "dir".', text)

    # ------------------------------------------------------------ real keys

    def test_keys_typed_into_the_page(self):
        from selenium.webdriver.common.keys import Keys
        # Digits, Backspace and Enter at line input, as the same keys in a script.
        self.open("index.html#DEMOC/4/1")
        self.wait_for("no prompt", "return window.magiro.screenText().indexOf(':') >= 0")
        self.type("12", Keys.BACKSPACE, "7", Keys.ENTER)
        want = native_run("DEMOC ! 4 1", "12{Backspace}7{Enter}{dump}")[3][0][1]
        self.assertEqual(self.screen_becomes(want), want)
        # ñ and á as the browser gives them (composed by its layout or a dead key).
        self.open("index.html#DEMOC/8/3")
        self.wait_for("no menu", "return window.magiro.screenText().trim().length > 0")
        self.type("i", "año más")
        # What an input method or a dead key composes arrives as its text.
        self.browser.execute_cdp_cmd("Input.insertText", {"text": " é"})
        self.type(Keys.ENTER)
        want = native_run("DEMOC ! 8 3", "iaño más é{Enter}{dump}")[3][0][1]
        self.assertEqual(self.screen_becomes(want), want)
        # The arrows of the graphics browser, then ESC, which ends it.
        self.open("index.html#DEMOC/10/5")
        self.wait_for("no graphics", "return document.getElementById('pantalla').height === 480")
        self.type(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT)
        want = native_run("DEMOC ! 10 5", "{Right}{Right}{Left}{shot}")[3][0][1]
        deadline = time.monotonic() + 20
        while data_url_rgb(self.js("return window.magiro.screenPNG()")) != want:
            self.assertLess(time.monotonic(), deadline, "the arrows did not turn the pages")
            time.sleep(0.1)
        self.type(Keys.ESCAPE)
        self.assertEqual(self.finished(), 0)
        self.assertIn("El programa ha terminado (estado 0).", self.browser.find_element("id", "aviso").text)
        # Ctrl-C ends the program as an interrupt.
        self.open("index.html#DEMOC/1/1")
        self.wait_for("no prompt", "return window.magiro.screenText().indexOf('RETURN') >= 0")
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        self.assertEqual(self.finished(), 130)

    def test_the_screen_and_its_buttons(self):
        self.open("index.html#DEMOC/1/1")
        self.wait_for("no prompt", "return window.magiro.screenText().indexOf('RETURN') >= 0")
        _, text, _, marks, _ = native_run("DEMOC ! 1 1", "{shot}{dump}")
        # The cursor blinks on the page; the pictures taken show it on.
        pictures = set()
        for _ in range(12):
            pictures.add(self.js("return document.getElementById('pantalla').toDataURL()"))
            time.sleep(0.04)
        self.assertGreater(len(pictures), 1, "nothing blinks")
        # The screenshot, as the window's: the screen at its own size.
        self.browser.find_element("id", "captura").click()
        deadline = time.monotonic() + 20
        while not [f for f in os.listdir(self.downloads) if f.startswith("DEMOC-") and f.endswith(".png")]:
            self.assertLess(time.monotonic(), deadline, "no screenshot")
            time.sleep(0.1)
        shot = [f for f in os.listdir(self.downloads) if f.startswith("DEMOC-") and f.endswith(".png")][0]
        time.sleep(0.2)
        self.assertTrue(png_rgb(os.path.join(self.downloads, shot)) == marks[0][1], "the screenshot differs")
        # The copy, as the window's: the rows without their trailing blanks.
        self.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.base.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.find_element("id", "copiar").click()
        copied = self.browser.execute_async_script(
            "var done = arguments[0]; setTimeout(function () {"
            "navigator.clipboard.readText().then(done, function (e) { done('fallo: ' + e); }); }, 200);")
        self.assertEqual(copied, marks[1][1].rstrip("\n"))
        # Fullscreen: the picture is enlarged by whole numbers to the screen.
        self.browser.find_element("id", "completa").click()
        self.wait_for("not fullscreen", "return document.fullscreenElement === document.getElementById('marco')")
        self.wait_for("not fitted to the screen", "return parseInt(document.getElementById('pantalla').style.width)"
                      " <= window.innerWidth")
        width = self.js("return parseInt(document.getElementById('pantalla').style.width)")
        self.assertEqual(width % 640, 0)
        self.js("document.exitFullscreen()")
        self.wait_for("still fullscreen", "return document.fullscreenElement === null")
        # Keys still go to the program.
        self.type("\n")
        self.assertEqual(self.finished(), 0)

    def test_the_deepest_recursion(self):
        # The recursive polygon of an order past 1325 recurses until its
        # pieces' length is 0 (1325 divisions by 3), polling the keyboard at
        # every piece: the browser's turns come from that depth, which the
        # default stack of suspended calls (4 KB) cannot hold.
        keys = "3{Enter}2000{Enter}{wait 3000}{shot}{Esc}"
        status, text, _, marks = self.page_run("DEMOC ! 5 7", keys)
        n_status, n_text, _, n_marks, _ = native_run("DEMOC ! 5 7", keys)
        self.assertEqual((status, text), (n_status, n_text))
        self.assertTrue(data_url_rgb(marks[0]["png"]) == n_marks[0][1], "the picture differs")

    # ------------------------------------------------------------ files

    def test_a_written_file_stays_and_downloads(self):
        self.clear_folder()
        status, _, _, _ = self.page_run("DEMOC ! 9 1", "poema.txt{Enter}copia.txt{Enter}n")
        self.assertEqual(status, 0)
        self.open("index.html#DEMOC/10/6")  # another page load: the browser's store
        self.js("document.getElementById('ficheros').open = true")
        self.wait_for("copia.txt is not listed", "return Array.from(document.querySelectorAll('#lista a'))"
                      ".some(a => a.textContent === 'copia.txt')")
        self.browser.find_element("xpath", "//ul[@id='lista']//a[text()='copia.txt']").click()
        target = os.path.join(self.downloads, "copia.txt")
        deadline = time.monotonic() + 20
        while not os.path.exists(target):
            self.assertLess(time.monotonic(), deadline, "copia.txt was not downloaded")
            time.sleep(0.1)
        with open(target, "rb") as got, open(os.path.join(RECORDINGS, "files", "poema.txt"), "rb") as want:
            self.assertEqual(got.read(), want.read())

    def test_an_uploaded_file_is_read_by_the_hex_lister(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "datos.bin")
            with open(path, "wb") as f:
                f.write(bytes(range(40)) + "señal".encode("utf-8"))
            self.clear_folder()
            self.open("index.html#DEMOC/10/6")
            self.upload(path)
            self.wait_for("not uploaded", "return document.getElementById('aviso').textContent.indexOf('Subido') >= 0")
            self.type("datos.bin\n")
            want = native_run("DEMOC ! 10 6", "datos.bin{Enter}{dump}", [path])[3][0][1]
            self.assertEqual(self.screen_becomes(want), want)
            # The same name again: asked first, kept when the answer is no.
            self.upload(path)
            alert = self.browser.switch_to.alert
            self.assertIn("datos.bin", alert.text)
            alert.dismiss()
            # A name that code page 437 cannot hold is refused.
            odd = os.path.join(work, "€uro.txt")
            with open(odd, "w") as f:
                f.write("x")
            self.upload(odd)
            self.wait_for("not refused", "return document.getElementById('aviso').textContent.indexOf('No se sube') >= 0")
            self.assertNotIn("€uro.txt", self.files_listed())

    def test_a_full_folder_is_a_failed_write(self):
        self.clear_folder()
        # The sample files take 1784 bytes: room for 16 more.
        _, text, _, _ = self.page_run("DEMOC ! 10 3", recorded("DEMOC-10-3"), space=1800)
        self.assertIn("Error al cerrar el fichero 'poema.zup'.", text)

    # ------------------------------------------------------------ the catalogue

    def test_the_catalogue(self):
        self.clear_folder()
        self.open("index.html")
        # The title screen first, as the course starts.
        self.wait_for("no title screen", "return document.getElementById('pantalla').height === 480")
        self.assertTrue(self.js("return document.getElementById('catalogo').hidden"))
        self.type("x")
        self.wait_for("no catalogue", "return !document.getElementById('catalogo').hidden && "
                      "document.querySelectorAll('#catalogo a').length > 0")
        links = self.js("return Array.from(document.querySelectorAll('#catalogo a')).map(a => "
                        "[a.getAttribute('href'), a.textContent])")
        hrefs = dict(links)
        self.assertEqual(hrefs["#DEMOC/6/1"], "Juego de las tres en raya")
        self.assertIn("#DEMOCPP/8/4", hrefs)
        self.assertIn("#PORTADA", hrefs)
        self.assertEqual(len([h for h in hrefs if h.startswith("#DEMOC/")]), 62)
        # A link runs its program; the back button returns to the catalogue.
        self.browser.find_element("css selector", "a[href='#DEMOC/6/1']").click()
        self.wait_for("not running", "return window.magiro.screenText().indexOf('RAYA') >= 0")
        self.assertIn("Juego de las tres en raya", self.browser.find_element("id", "titulo").text)
        # The picture fills the page by a whole number.
        width = self.js("return parseInt(document.getElementById('pantalla').style.width)")
        self.assertEqual(width % 640, 0)
        self.assertGreaterEqual(width, 1280)
        self.browser.back()
        self.wait_for("not back", "return !document.getElementById('catalogo').hidden")
        # An ended program says so and runs again.
        self.open("index.html#DEMOC/1/1")
        self.wait_for("no prompt", "return window.magiro.screenText().indexOf('RETURN') >= 0")
        self.type("\n")
        self.assertEqual(self.finished(), 0)
        self.assertIn("estado 0", self.browser.find_element("id", "aviso").text)
        self.browser.find_element("id", "otra").click()
        self.wait_for("not again", "return !window.magiro.finished && "
                      "window.magiro.screenText().indexOf('RETURN') >= 0")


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
