"""Real terminals that show images, under Xvfb: Debian's xterm started as a
VT340 (sixel) and Debian's kitty (its graphics protocol, drawn by Mesa's
software OpenGL) run the graphics browser (DEMOC ! 10 5) with the terminal
display. A dump of the terminal's window shows the first page's caption as
pixels equal to the headless display's picture of it, at scale 1; after
the right arrow, the second page's (sent as the changed rectangles only);
ESC ends the program (and with it the terminal).

    test_real_terminals.py xterm|kitty

Exit status 77 (skipped) when the terminal, Xvfb, xwd or xdotool is missing.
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
# the window at scale 1 (DejaVu Sans Mono 10: cells of 8x17 at 75 dpi), no
# padding, so the picture starts at the window's first cell.
TERMINALS = {
    "xterm": (["xterm", "-ti", "vt340", "-fa", "DejaVu Sans Mono", "-fs", "10", "-b", "0",
               "-geometry", "90x34+0+0", "-e"], "XTerm", {}),
    "kitty": (["kitty", "--config", "NONE", "-o", "font_family=DejaVu Sans Mono", "-o", "font_size=10",
               "-o", "window_padding_width=0", "-o", "placement_strategy=top-left",
               "-o", "remember_window_size=no", "-o", "initial_window_width=90c",
               "-o", "initial_window_height=34c"], "kitty", {"LIBGL_ALWAYS_SOFTWARE": "1"}),
}
CAPTION_ROWS = 8  # the caption's line, in the 8x8 font


def reference(keys):
    """The headless display's picture at the {shot} of `keys`."""
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "p")
        env = dict(os.environ, MAGIRO_DISPLAY="headless", MAGIRO_KEYS=keys, MAGIRO_DUMP=dump)
        env.pop("MAGIRO_GRAPHICS", None)
        subprocess.run([DEMOC, "!", "10", "5"], env=env, cwd=tmp, capture_output=True, timeout=60)
        return png_rgb(dump + ".1.png")


def window_of(env, term, klass):
    for _ in range(1000):
        # The server is ours alone: its one terminal window.
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", klass], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        if term.poll() is not None:
            raise AssertionError("the terminal ended (status %d): %s" % (term.returncode, term.stderr.read().decode()))
        time.sleep(0.02)
    raise AssertionError("no terminal window appeared")


def shot(env, window):
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    return xwd_rgb(data)


def caption_differences(win, ref):
    """Pixels of the caption's rows that differ by more than 2 in a channel
    (sixel colours are percentages) from the reference, the picture at the
    window's top-left cell (a terminal may keep a border of a pixel or two
    however small it is asked for: the fewest differences of those offsets)."""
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


def wait_for_caption(env, window, ref):
    bad = None
    for _ in range(300):
        bad = caption_differences(shot(env, window), ref)
        if bad == 0:
            return 0
        time.sleep(0.1)
    return bad


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else "xterm"
    command, klass, extra_env = TERMINALS[which]
    for tool in (command[0], "Xvfb", "xwd", "xdotool"):
        if not shutil.which(tool):
            print("%s is not installed: skipped" % tool)
            return 77
    pages = [reference("{shot}{Esc}"), reference("{Right}{shot}{Esc}")]
    for ref in pages:
        lit = sum(1 for i in range(0, ref[0] * CAPTION_ROWS * 3, 3) if ref[2][i:i + 3] != b"\0\0\0")
        assert lit > 100, "the reference has no caption"
    assert pages[0][2][:640 * 24] != pages[1][2][:640 * 24], "the two captions are the same"
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, **extra_env)
    for name in ("MAGIRO_KEYS", "MAGIRO_DUMP", "MAGIRO_GRAPHICS", "TMUX", "MAGIRO_TERMINAL_GRAPHICS"):
        env.pop(name, None)
    # Replies awaited long enough for a loaded machine, where a terminal
    # under Xvfb may answer late.
    program = "MAGIRO_DISPLAY=terminal MAGIRO_TERMINAL_REPLY_MS=5000 exec %s ! 10 5" % DEMOC
    term = None
    try:
        # Now and then a fresh server refuses xterm's first connection
        # ("Can't open display"): start it again then.
        for attempt in range(3):
            term = subprocess.Popen(command + ["sh", "-c", program], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE)
            try:
                window = window_of(env, term, klass)
                break
            except AssertionError as e:
                if attempt == 2 or "open display" not in str(e):
                    raise
                time.sleep(0.5)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, capture_output=True)
        for page, (ref, key) in enumerate(zip(pages, ["Right", "Escape"])):
            bad = wait_for_caption(env, window, ref)
            if bad:
                print("FAIL: %d pixels of page %d's caption differ from the headless picture" % (bad, page))
                return 1
            subprocess.run(["xdotool", "key", "--window", window, key], env=env, capture_output=True)
        try:
            status = term.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("FAIL: ESC did not end the program")
            return 1
        if status != 0:
            print("FAIL: the terminal ended with status %d" % status)
            return 1
    finally:
        if term and term.poll() is None:
            term.kill()
            term.wait()
        xvfb.kill()
        xvfb.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
