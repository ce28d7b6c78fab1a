#!/usr/bin/env python3
"""The real window under Xvfb, compared pixel for pixel with the headless
display's PNG of the same state.

Usage: window_test.py CASE PROBE X11_HELPER DEMOC
CASE is one of: text, graphics, graphics-cga, aspect, command, lesson, fullscreen,
fullscreen-nowm, close, interrupt, keep.
Exits 77 (skipped) when Xvfb, xdotool or xwd are missing.
"""
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from pngfile import png_rgb, write_png  # noqa: E402

SKIP = 77
# How long the test waits for the window to show an expected state before it
# gives up; a pass is usually reached at the first or second look.
PATIENCE_S = 20.0

# Typed into the window with xdotool, and the same keys in the headless
# script syntax. The characters beyond ASCII get keys of their own before the
# program starts (KEYSYMS), as on a keyboard that has them; otherwise xdotool
# remaps a key for each and the program may read the key after it has been
# mapped back. Capital accented letters are left out: xdotool types them
# without Shift on such keys, so they arrive in lower case.
TYPED_TEXT = "Hola ñ¿¡áéü"
KEYSYM_OF = {"ñ": "ntilde", "¿": "questiondown", "¡": "exclamdown", "á": "aacute", "é": "eacute",
             "ü": "udiaeresis"}
KEYSYMS = [k + ":" + k for k in KEYSYM_OF.values()]
TYPED_KEYS = ["Up", "F1", "Home", "Next", "Tab", "ctrl+z"]
SCRIPT_KEYS = "{up}{f1}{home}{pgdn}{tab}{ctrl-z}"


def xwd_rgb(data):
    """Width, height and RGB bytes of a 24/32-bit TrueColor xwd dump."""
    hdr = struct.unpack(">25I", data[:100])
    header_size, w, h = hdr[0], hdr[4], hdr[5]
    byte_order, bpp, bpl, ncolors = hdr[7], hdr[11], hdr[12], hdr[19]
    masks = hdr[14:17]
    assert bpp == 32 and masks == (0xFF0000, 0xFF00, 0xFF), "unexpected X visual"
    pix = data[header_size + ncolors * 12:]
    out = bytearray(w * h * 3)
    for y in range(h):
        row = pix[y * bpl:y * bpl + w * 4]
        if byte_order == 0:  # least significant byte first: B G R X
            out[y * w * 3 + 0:(y + 1) * w * 3:3] = row[2::4]
            out[y * w * 3 + 1:(y + 1) * w * 3:3] = row[1::4]
            out[y * w * 3 + 2:(y + 1) * w * 3:3] = row[0::4]
        else:
            out[y * w * 3 + 0:(y + 1) * w * 3:3] = row[1::4]
            out[y * w * 3 + 1:(y + 1) * w * 3:3] = row[2::4]
            out[y * w * 3 + 2:(y + 1) * w * 3:3] = row[3::4]
    return w, h, bytes(out)


def differing_pixels(window, ref, shown_height=None):
    """Pixels of the window's picture that differ from the reference, for a
    picture centred at zoom 1 (the window's own placement rule at scale 1).
    With `shown_height` the picture is stretched to that many rows, each
    showing the reference row it covers (the 4:3 monitor shape)."""
    ww, wh, wpix = window
    rw, rh, rpix = ref
    sh = shown_height or rh
    if ww < rw or wh < sh:
        return rw * sh
    dx, dy = (ww - rw) // 2, (wh - sh) // 2
    bad = 0
    for y in range(sh):
        ry = y * rh // sh
        a = wpix[((dy + y) * ww + dx) * 3:((dy + y) * ww + dx + rw) * 3]
        b = rpix[ry * rw * 3:(ry + 1) * rw * 3]
        if a != b:
            bad += sum(1 for x in range(rw) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3])
    return bad


def start_xvfb():
    """A private X server. Its number is drawn at random from a high range:
    X servers of other sessions on this machine may hold low numbers through
    the abstract socket namespace without a lock file here to say so, and a
    client would then reach theirs."""
    rng = random.SystemRandom()
    for _ in range(20):
        number = rng.randrange(200, 30000)
        if os.path.exists("/tmp/.X%d-lock" % number):
            continue
        r, w = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", ":%d" % number, "-displayfd", str(w), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"], pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        # The server writes its number and closes the descriptor once it
        # accepts clients; nothing comes if it could not start.
        ready = b""
        while True:
            chunk = os.read(r, 16)
            if not chunk:
                break
            ready += chunk
        os.close(r)
        if ready.strip() == str(number).encode():
            return xvfb, ":%d" % number
        xvfb.kill()
        xvfb.wait()
    raise RuntimeError("no X server could be started")


def find_and_focus(env, proc):
    """Waits for the visible window of `proc` and gives it the focus."""
    for _ in range(1000):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)], env=env,
                             capture_output=True, text=True).stdout.split()
        if out and subprocess.run(["xdotool", "windowfocus", "--sync", out[0]], env=env,
                                  capture_output=True).returncode == 0:
            return
        if proc.poll() is not None:
            raise RuntimeError("the program ended (status %s) before its window showed" % proc.returncode)
        time.sleep(0.02)
    raise RuntimeError("no window appeared")


class Session:
    def __init__(self, probe, helper, tmp):
        self.probe, self.helper, self.tmp = probe, helper, tmp
        self.xvfb, display = start_xvfb()
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.program = None
        self.window = None
        self.wm = None

    def start_window_manager(self):
        """Fullscreen is the window manager's business: without one the X
        window keeps its size whatever SDL asks for."""
        self.wm = subprocess.Popen(["jwm"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.wm:
            self.wm.terminate()
            self.wm.wait()
        self.xvfb.terminate()
        self.xvfb.wait()

    def reference(self, script, name, argv=None):
        """The headless display's PNG after the program has read `script`."""
        dump = os.path.join(self.tmp, name)
        env = dict(self.env, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=script,
                   MAGIRO_DUMP=dump, MAGIRO_PNG="1")
        env.pop("DISPLAY", None)
        subprocess.run(argv or [self.probe], env=env, stdout=subprocess.DEVNULL, timeout=60)
        return png_rgb(dump + ".png")

    def start(self, argv=None, **settings):
        subprocess.run([self.helper, "keys", *KEYSYMS], env=self.env, check=True)
        env = dict(self.env, MAGIRO_DISPLAY="window", MAGIRO_WINDOW_SCALE="1",
                   MAGIRO_WINDOW_BLINK="0", MAGIRO_SCREENSHOT_DIR=self.tmp, **settings)
        self.program = subprocess.Popen(argv or [self.probe], env=env)
        deadline = time.monotonic() + PATIENCE_S
        while time.monotonic() < deadline:
            out = self.xdo("search", "--onlyvisible", "--pid", str(self.program.pid), check=False)
            # A window found while it is still being mapped may refuse the focus.
            if out and self.xdo("windowfocus", "--sync", out.split()[0], check=False) is not None \
                    and self.focused(out.split()[0]):
                self.window = out.split()[0]
                return
            if self.program.poll() is not None:
                raise AssertionError("the program ended before its window showed")
            time.sleep(0.05)
        r = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True, text=True)
        raise AssertionError("no window appeared on %s (xdotool: %r %r, X server %s)"
                             % (self.env["DISPLAY"], r.stdout, r.stderr, self.xvfb.poll()))

    def focused(self, window):
        return self.xdo("getwindowfocus", check=False) == window

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise AssertionError("xdotool %s: %s" % (" ".join(args), r.stderr))
        return r.stdout.strip()

    def type_keys(self, strokes=None):
        """Types TYPED_TEXT and TYPED_KEYS (or `strokes`), each one once it has
        been seen to reach the screen. Under load the X server now and then
        loses a key synthesised for a remapped key code before any client
        sees it; such a key is sent again (every key typed here changes the
        screen)."""
        if strokes is None:
            strokes = [("key", KEYSYM_OF[ch]) if ch in KEYSYM_OF else ("type", ch) for ch in TYPED_TEXT]
            strokes += [("key", k) for k in TYPED_KEYS]
        before = self.shot()
        for stroke in strokes:
            for attempt in range(3):
                self.xdo(*stroke)
                deadline = time.monotonic() + 3.0
                while time.monotonic() < deadline:
                    now = self.shot()
                    if now != before:
                        break
                    time.sleep(0.02)
                if now != before:
                    before = now
                    break
            else:
                raise AssertionError("the window never showed the key %s %s" % stroke)

    def shot(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env,
                              capture_output=True, check=True).stdout
        return xwd_rgb(data)

    def expect(self, ref, what, size=None, shown_height=None):
        """Waits until the window (of `size`, if given) shows `ref`; fails with
        the count of wrong pixels of the last look."""
        deadline = time.monotonic() + PATIENCE_S
        while True:
            shot = self.shot()
            bad = differing_pixels(shot, ref, shown_height)
            if size and shot[:2] != size:
                bad = max(bad, 1)
            if bad == 0:
                return
            if time.monotonic() > deadline:
                # Left beside the test for a look: what the window showed.
                write_png("window-%s.png" % what.replace(" ", "-"), shot)
                write_png("headless-%s.png" % what.replace(" ", "-"), ref)
                raise AssertionError("%s: window %dx%d, %d pixels differ from the headless PNG"
                                     % (what, shot[0], shot[1], bad))
            time.sleep(0.1)

    def wait_end(self):
        try:
            return self.program.wait(timeout=PATIENCE_S)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")


def case_text(s):
    ref = s.reference(TYPED_TEXT + SCRIPT_KEYS, "text")
    s.start()
    s.type_keys()
    s.expect(ref, "text screen")
    # The screenshot key saves the same picture and gives the program nothing.
    s.xdo("key", "F12")
    deadline = time.monotonic() + PATIENCE_S
    shots = []
    while not shots and time.monotonic() < deadline:
        shots = [f for f in os.listdir(s.tmp) if f.startswith("WINDOW_PROBE-") and f.endswith(".png")]
        time.sleep(0.05)
    assert shots, "F12 saved no screenshot"
    assert png_rgb(os.path.join(s.tmp, shots[0])) == ref, "the screenshot differs from the headless PNG"
    s.expect(ref, "text screen after the screenshot")
    # The copy key puts the screen's text on the clipboard, as the headless
    # display's text dump has it (lines without trailing blanks).
    s.xdo("key", "F11")
    dump = open(os.path.join(s.tmp, "text"), encoding="utf-8").read().rstrip("\n")
    deadline = time.monotonic() + PATIENCE_S
    while True:  # until the program has taken the key and owns the clipboard
        clip = subprocess.run([s.helper, "clip"], env=s.env, capture_output=True, timeout=30).stdout
        if clip.decode("utf-8", "replace") == dump or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    assert clip.decode("utf-8", "replace") == dump, "the clipboard holds %r" % clip[:200]
    s.expect(ref, "text screen after copying")
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_keep(s):
    ref = s.reference(TYPED_TEXT + SCRIPT_KEYS + "{esc}", "text")
    s.start(MAGIRO_WINDOW_KEEP="1")
    s.type_keys()
    s.xdo("key", "Escape")
    # The program has ended; its last screen stays until a key.
    s.expect(ref, "last screen kept")
    assert s.program.poll() is None, "the window closed with the program"
    s.xdo("key", "space")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_graphics(s, adapter=None):
    """A page of the graphics library and the way back to text; with the
    CGA's 640x200 the window changes its size with the picture."""
    if adapter:
        s.env["MAGIRO_GRAPHICS"] = adapter
    first = s.reference("", "first")
    page = s.reference("{f2}", "graphics")
    back = s.reference("{f2}x", "back")
    s.start()
    s.expect(first, "first text screen")
    s.xdo("key", "F2")
    s.expect(page, "graphics page")
    s.xdo("key", "x")
    s.expect(back, "text screen after graphics")
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_fullscreen(s):
    if not shutil.which("jwm"):
        print("skipped: no window manager (jwm) to make the window fullscreen")
        sys.exit(SKIP)
    ref = s.reference(TYPED_TEXT + SCRIPT_KEYS, "text")
    s.start_window_manager()
    s.start()
    s.type_keys()
    s.expect(ref, "before fullscreen")
    # The window's own key must leave the screen as it was, in both states.
    s.xdo("key", "alt+Return")
    s.expect(ref, "fullscreen", size=(1024, 768))
    s.xdo("key", "alt+Return")
    s.expect(ref, "back from fullscreen", size=(640, 400))
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_fullscreen_without_wm(s):
    """With no window manager to ask, the window covers the screen itself,
    and toggling back restores the picture exactly."""
    ref = s.reference(TYPED_TEXT + SCRIPT_KEYS, "text")
    s.start()
    s.type_keys()
    s.expect(ref, "before fullscreen")
    for _ in range(2):
        s.xdo("key", "alt+Return")
        s.expect(ref, "fullscreen without a window manager", size=(1024, 768))
        s.xdo("key", "alt+Return")
        s.expect(ref, "back from fullscreen without a window manager", size=(640, 400))
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_aspect(s):
    """The 4:3 monitor shape: text and the CGA's 640x200 page both fill a
    640x480 window."""
    s.env["MAGIRO_GRAPHICS"] = "cga"
    first = s.reference("", "first")
    page = s.reference("{f2}", "graphics")
    s.start(MAGIRO_WINDOW_ASPECT="4:3")
    s.expect(first, "text at 4:3", size=(640, 480), shown_height=480)
    s.xdo("key", "F2")
    s.expect(page, "CGA page at 4:3", size=(640, 480), shown_height=480)
    s.xdo("key", "x")
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_command(s):
    """A command run by the program shows its output in the window."""
    ref = s.reference("{f3}", "command")
    s.start()
    s.xdo("key", "F3")
    s.expect(ref, "command output")
    s.xdo("key", "Escape")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_lesson(s, democ):
    """A lesson program: the towers of Hanoi of lesson 5, three discs."""
    argv = [democ, "!", "5", "1"]
    ref = s.reference("3{Enter}", "hanoi", argv)
    s.start(argv)
    s.type_keys([("type", "3"), ("key", "Return")])
    s.expect(ref, "towers of Hanoi")
    s.xdo("key", "space")
    status = s.wait_end()
    assert status == 0, "the program ended with %r" % status


def case_close(s):
    s.start()
    subprocess.run([s.helper, "close", s.window], env=s.env, check=True)
    status = s.wait_end()
    assert status == 0, "closing the window ended the program with %r" % status


def case_interrupt(s):
    s.start()
    s.xdo("key", "ctrl+c")
    status = s.wait_end()
    assert status == -signal.SIGINT, "Ctrl-C ended the program with %r" % status


def run_case(probe, x11_helper, case):
    """Runs case(session) under a private Xvfb; the test's exit status."""
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            return SKIP
    with tempfile.TemporaryDirectory() as tmp:
        s = Session(probe and os.path.abspath(probe), os.path.abspath(x11_helper), tmp)
        try:
            case(s)
        except AssertionError as e:
            print("FAIL:", e)
            return 1
        finally:
            s.close()
    print("ok")
    return 0


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    case, probe, x11_helper, democ = sys.argv[1:]
    return run_case(probe, x11_helper, {
        "text": case_text, "graphics": case_graphics, "fullscreen": case_fullscreen,
        "fullscreen-nowm": case_fullscreen_without_wm,
        "close": case_close, "interrupt": case_interrupt, "keep": case_keep, "aspect": case_aspect,
        "command": case_command,
        "lesson": lambda s: case_lesson(s, os.path.abspath(democ)),
        "graphics-cga": lambda s: case_graphics(s, "cga")}[case])


if __name__ == "__main__":
    sys.exit(main())
