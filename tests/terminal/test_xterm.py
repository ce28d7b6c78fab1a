"""A real terminal that shows sixel images: Debian's xterm started as a
VT340 under Xvfb runs the graphics browser (DEMOC ! 10 5) with the terminal
display. A dump of the xterm window shows the first page's caption as
pixels equal to the headless display's picture of it, at scale 1; ESC ends
the program (and with it the xterm).

Exit status 77 (skipped) when xterm, Xvfb, xwd or xdotool is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
from pngfile import png_rgb  # noqa: E402
from window_test import start_xvfb, xwd_rgb  # noqa: E402

BIN = os.environ.get("MAGIRO_BIN") or os.path.join(HERE, "..", "..", "build", "bin")
DEMOC = os.path.abspath(os.path.join(BIN, "DEMOC"))
# A monospaced font in a size whose cells are small enough that 640x480 fits
# the window at scale 1 (DejaVu Sans Mono 10: cells of 8x17 at 75 dpi); no
# internal border, so the picture starts at the window's first pixel.
XTERM = ["xterm", "-ti", "vt340", "-fa", "DejaVu Sans Mono", "-fs", "10", "-b", "0", "-geometry", "90x34+0+0"]
CAPTION_ROWS = 8  # the caption's line, in the 8x8 font


def reference():
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "p")
        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS="{shot}{Esc}", MAGIRO_DUMP=dump)
        env.pop("MAGIRO_GRAPHICS", None)
        subprocess.run([DEMOC, "!", "10", "5"], env=env, cwd=tmp, capture_output=True, timeout=60)
        return png_rgb(dump + ".1.png")


def window_of(env, term):
    for _ in range(1000):
        # The server is ours alone: its one xterm window.
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "XTerm"], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        if term.poll() is not None:
            raise AssertionError("xterm ended (status %d): %s" % (term.returncode, term.stderr.read().decode()))
        time.sleep(0.02)
    raise AssertionError("no xterm window appeared")


def shot(env, window):
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    return xwd_rgb(data)


def caption_differences(win, ref):
    """Pixels of the caption's rows that differ by more than 2 in a channel
    (sixel colours are percentages) from the reference, the picture at the
    window's top-left cell (xterm keeps a border of a pixel or two however
    small it is asked for: the fewest differences of those offsets)."""
    ww, wh, wpix = win
    rw, rh, rpix = ref
    best = rw * CAPTION_ROWS
    for d in range(3):
        if ww < rw + d or wh < CAPTION_ROWS + d:
            continue
        bad = 0
        for y in range(CAPTION_ROWS):
            for x in range(rw):
                a = wpix[((y + d) * ww + x + d) * 3:((y + d) * ww + x + d) * 3 + 3]
                b = rpix[(y * rw + x) * 3:(y * rw + x) * 3 + 3]
                bad += any(abs(a[i] - b[i]) > 2 for i in range(3))
        best = min(best, bad)
    return best


def main():
    for tool in ("xterm", "Xvfb", "xwd", "xdotool"):
        if not shutil.which(tool):
            print("%s is not installed: skipped" % tool)
            return 77
    ref = reference()
    lit = sum(1 for i in range(0, ref[0] * CAPTION_ROWS * 3, 3) if ref[2][i:i + 3] != b"\0\0\0")
    assert lit > 100, "the reference has no caption"
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    for name in ("MAGIRO_KEYS", "MAGIRO_DUMP", "MAGIRO_GRAPHICS", "TMUX", "MAGIRO_TERMINAL_GRAPHICS"):
        env.pop(name, None)
    program = "MAGIRO_DISPLAY=terminal exec %s ! 10 5" % DEMOC
    term = subprocess.Popen(XTERM + ["-e", "sh", "-c", program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    try:
        window = window_of(env, term)
        bad = None
        for _ in range(300):  # until the page is shown
            bad = caption_differences(shot(env, window), ref)
            if bad == 0:
                break
            time.sleep(0.1)
        if bad:
            print("FAIL: %d pixels of the caption differ from the headless picture" % bad)
            return 1
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True)
        subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=env, capture_output=True)
        try:
            status = term.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("FAIL: ESC did not end the program")
            return 1
        if status != 0:
            print("FAIL: xterm ended with status %d" % status)
            return 1
    finally:
        if term.poll() is None:
            term.kill()
            term.wait()
        xvfb.kill()
        xvfb.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
