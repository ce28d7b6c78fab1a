#!/usr/bin/env python3
"""Builds the graphics fonts into C++ tables at build time.

The 8x8 bitmap font comes from a console font (PSF) laid out as code page 865,
which matches code page 437 but for three codes that get our own glyphs. The
four stroked fonts come from Hershey vector data (.jhf files, ASCII only); the
Spanish letters are composed here from the base letter and accent strokes of
our own, so every text of the system can be drawn in every font.

Usage: gen_fonts.py PSF_GZ JHF_DIR OUTPUT_CPP
"""
import gzip
import sys

PEN_UP = -128

# Our glyphs for the codes where code page 865 differs from 437.
OWN_BITMAPS = {
    0x9B: [  # cent sign
        "...##...",
        ".######.",
        "##.##...",
        "##.##...",
        ".######.",
        "...##...",
        "........",
        "........",
    ],
    0x9D: [  # yen sign
        ".##..##.",
        ".##..##.",
        "..####..",
        ".######.",
        "...##...",
        ".######.",
        "...##...",
        "........",
    ],
}

STROKED = [  # (table name, Hershey file, stroke weight of the accents)
    ("triplex", "rowmant", 3),
    ("small", "rowmans", 1),
    ("sansserif", "futural", 1),
    ("gothic", "gothgbt", 2),
]


def read_psf(path):
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":  # PSF1
        height = data[3]
        glyphs = data[4:4 + 256 * height]
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF2
        hdr = int.from_bytes(data[8:12], "little")
        count = int.from_bytes(data[16:20], "little")
        size = int.from_bytes(data[20:24], "little")
        height = int.from_bytes(data[24:28], "little")
        width = int.from_bytes(data[28:32], "little")
        if width != 8 or count < 256:
            sys.exit("bitmap font must be 8 pixels wide with 256 glyphs")
        glyphs = data[hdr:hdr + 256 * size]
    else:
        sys.exit("not a PSF font: " + path)
    if height != 8:
        sys.exit("bitmap font must be 8x8")
    rows = [list(glyphs[c * 8:(c + 1) * 8]) for c in range(256)]
    for code, pic in OWN_BITMAPS.items():
        rows[code] = [int(r.replace(".", "0").replace("#", "1"), 2) for r in pic]
    # The right guillemet: the left one of the same font, mirrored.
    rows[0xAF] = [int(format(b, "08b")[::-1], 2) for b in rows[0xAE]]
    return rows


def read_jhf(path):
    """Returns the glyphs of ASCII 32..127 as (left, right, strokes)."""
    text = open(path, encoding="ascii").read().replace("\n", "").replace("\r", "")
    glyphs, i = [], 0
    while i < len(text) and len(glyphs) < 96:
        count = int(text[i + 5:i + 8])
        body = text[i + 8:i + 8 + 2 * count]
        i += 8 + 2 * count
        left, right = ord(body[0]) - 82, ord(body[1]) - 82
        strokes, cur = [], []
        for k in range(2, len(body), 2):
            pair = body[k:k + 2]
            if pair == " R":
                if cur:
                    strokes.append(cur)
                cur = []
            else:
                cur.append((ord(pair[0]) - 82, ord(pair[1]) - 82))
        if cur:
            strokes.append(cur)
        glyphs.append((left, right, strokes))
    if len(glyphs) < 95:
        sys.exit("short Hershey file: " + path)
    return {32 + k: g for k, g in enumerate(glyphs)}


def ink_box(strokes):
    pts = [p for s in strokes for p in s]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def weighted(stroke, weight):
    """A mark drawn `weight` times side by side, as the heavier fonts draw."""
    return [[(x + dx, y) for x, y in stroke] for dx in range(weight)]


def acute(cx, top, weight):
    return weighted([(cx - 1, top + 4), (cx + 2, top)], weight)


def tilde(cx, top, weight):
    wave = [(cx - 5, top + 2), (cx - 4, top), (cx - 2, top), (cx + 2, top + 2),
            (cx + 4, top + 2), (cx + 5, top)]
    return [wave] + ([[(x, y + 1) for x, y in wave]] if weight > 1 else [])


def diaeresis(cx, top, weight):
    marks = []
    for x in (cx - 4, cx + 3):
        marks.append([(x, top), (x + 1, top), (x + 1, top + 1), (x, top + 1), (x, top)])
    return marks


def cedilla(cx, bottom, weight):
    """A hook under the letter, from its bottom into the descender."""
    hook = [(cx, bottom), (cx, bottom + 2), (cx + 2, bottom + 2), (cx + 3, bottom + 3), (cx + 3, bottom + 5),
            (cx + 2, bottom + 6), (cx - 2, bottom + 6)]
    return weighted(hook, weight)


def ordinal(base, shift_y, underline_y):
    """A raised small letter, underlined (the feminine and masculine ordinals)."""
    left, right, strokes = base
    small = [[(x // 2, (y // 2) + shift_y) for x, y in s] for s in strokes]
    x0, _, x1, _ = ink_box(small)
    return (left // 2 - 1, right // 2 + 1, small + [[(x0, underline_y), (x1, underline_y)]])


def compose(font, weight):
    """Adds the Spanish letters of code page 437 to an ASCII Hershey font."""
    cap_top = ink_box(font[ord("H")][2])[1]
    x_top = ink_box(font[ord("x")][2])[1]
    descender = max(ink_box(font[ord(c)][2])[3] for c in "gjpqy")
    low = x_top - 7    # accent top over a small letter
    high = cap_top - 6  # accent top over a capital

    def with_marks(base_char, marks_fn, top, strip_dot=False):
        left, right, strokes = font[ord(base_char)]
        if strip_dot:  # a dotless i: drop the strokes that lie above the x-height
            strokes = [s for s in strokes if max(p[1] for p in s) > x_top - 1]
        x0, _, x1, _ = ink_box(strokes)
        return (left, right, strokes + marks_fn((x0 + x1) // 2, top, weight))

    def turned(base_char):
        # Upside down, hanging below the baseline down to the descenders, as
        # "g" does: the dot then sits at the height of the small letters.
        left, right, strokes = font[ord(base_char)]
        x0, y0, x1, y1 = ink_box(strokes)
        shift = descender - y1
        return (left, right, [[(x0 + x1 - x, y0 + y1 - y + shift) for x, y in s] for s in strokes])

    def with_cedilla(base_char):
        left, right, strokes = font[ord(base_char)]
        x0, _, x1, bottom = ink_box(strokes)
        return (left, right, strokes + cedilla((x0 + x1) // 2, bottom, weight))

    extra = {
        0xA0: with_marks("a", acute, low),
        0x82: with_marks("e", acute, low),
        0xA1: with_marks("i", acute, low, strip_dot=True),
        0xA2: with_marks("o", acute, low),
        0xA3: with_marks("u", acute, low),
        0xA4: with_marks("n", tilde, low + 1),
        0x81: with_marks("u", diaeresis, low + 2),
        0x90: with_marks("E", acute, high),
        0xA5: with_marks("N", tilde, high + 1),
        0x9A: with_marks("U", diaeresis, high + 2),
        0xA8: turned("?"),
        0xAD: turned("!"),
        0x80: with_cedilla("C"),
        0x87: with_cedilla("c"),
        0xA6: ordinal(font[ord("a")], cap_top + 2, cap_top + 7),
        0xA7: ordinal(font[ord("o")], cap_top + 2, cap_top + 7),
    }
    out = dict(font)
    out.update(extra)
    return out


def stroke_tables(name, glyphs):
    points, entries = [], []
    for code in range(256):
        g = glyphs.get(code)
        if g is None:
            entries.append("{0, 0, 0, 0, false}")
            continue
        left, right, strokes = g
        start = len(points) // 2
        for k, s in enumerate(strokes):
            if k:
                points += [PEN_UP, 0]
            for x, y in s:
                points += [x, y]
        count = len(points) // 2 - start
        entries.append("{%d, %d, %d, %d, true}" % (left, right, start, count))
    if any(not -127 <= v <= 127 for v in points if v != PEN_UP):
        sys.exit("coordinate out of range in " + name)
    pts = ",".join(str(v) for v in points)
    return pts, ",\n".join(entries)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    psf, jhf_dir, out_path = sys.argv[1:]
    bitmap = read_psf(psf)
    out = ['// Generated by gen_fonts.py from the Debian font packages; do not edit.',
           '#include "font_data.hpp"', "", "namespace platform::gfx {", "",
           "const uint8_t kFont8x8[256][8] = {"]
    for rows in bitmap:
        out.append("  {" + ",".join("0x%02X" % r for r in rows) + "},")
    out.append("};")
    fonts = []
    for name, jhf, weight in STROKED:
        glyphs = compose(read_jhf("%s/%s.jhf" % (jhf_dir, jhf)), weight)
        pts, entries = stroke_tables(name, glyphs)
        cap_top = ink_box(glyphs[ord("H")][2])[1]
        base = ink_box(glyphs[ord("H")][2])[3]
        desc = max(ink_box(glyphs[ord(c)][2])[3] for c in "gjpqy")
        out += ["", "static const int8_t k_%s_points[] = {%s};" % (name, pts),
                "static const StrokeGlyph k_%s_glyphs[256] = {\n%s};" % (name, entries)]
        fonts.append("  {k_%s_glyphs, k_%s_points, %d, %d, %d}," % (name, name, cap_top, base, desc))
    out += ["", "const StrokeFont kStrokeFonts[4] = {"] + fonts + ["};", "", "}  // namespace platform::gfx", ""]
    with open(out_path, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
