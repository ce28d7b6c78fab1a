#!/usr/bin/env python3
"""Writes the named seeds of corpus/: inputs that show the faults the fuzz
targets guard against, each encoded as its target reads its input (see the
comment at the top of each fuzz_*.cpp). Run from anywhere; the files found
by fuzzing (crash-*) are kept beside these as they were found.

    python3 tests/fuzz/make_corpus.py
"""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

FLAGS = "-+ #0"
PRINTF_CONVERSIONS = "diuxXocseEfgG%"


def printf_case(*convs):
    """convs: (literal, flags, conversion, is_long, width or None, precision or None, value bytes)."""
    out = [len(convs) - 1]
    for literal, flags, conv, is_long, width, precision, value in convs:
        out += [len(literal)] + [ord(c) - 32 for c in literal]
        out += [len(flags)] + [FLAGS.index(f) for f in flags]
        out.append(PRINTF_CONVERSIONS.index(conv))
        if conv in "diuxXo":
            out.append(1 if is_long else 0)
        if conv == "%":
            out += [1, width] if width is not None else [0]
        else:
            out += [1, width] if width is not None else [0]
            out += [2, precision] if precision is not None else [0]
        out += list(value)
    return bytes(out)


def scanf_glibc(convs, text):
    """convs: (prefix 0 none / 1 blank, assigned, conversion index in "dixoud"
    (6 a word), width or 0, is_long); every choice byte is non-zero."""
    out = [1, 5 if len(convs) == 1 else len(convs) - 1]
    for i, (prefix, assigned, conv, width, is_long) in enumerate(convs):
        out.append(4 if prefix == 0 else 1)
        out.append(1 if assigned else 5)
        if i == len(convs) - 1:
            out.append(1)  # not the count
        out.append(conv if conv else 9)
        out += [3, (width - 1) or 12] if width else [1]
        if conv < 6:
            out.append(1 if is_long else 2)
    assert 0 not in out[1:], convs
    return bytes(out) + b"\0" + text


def scanf_lesson(case, text):
    return bytes([2, case] if case else [2]) + b"\0" + text


def line(editor_cgets, col, limit, keys):
    return bytes([(col << 1) | (1 if editor_cgets else 0), limit]) + keys


SEEDS = {
    "printf": {
        # "%+5%" printed "%%"; flags past the ninth were dropped.
        "percent-with-flags": printf_case(("", "+", "%", False, 5, None, b"")),
        "twelve-flags": printf_case(("", "-+ #0-+ #0-+", "d", False, 5, None, b"\x2a\x00")),
        "star-width-and-precision": bytes([0, 0, 0, 0, 0, 2, 0x10, 0x00, 3, 0x05, 0x00, 0x39, 0x30]),
    },
    "scanf": {
        # %o read "0x1F" as hexadecimal; the prefix branch ignored the width.
        "octal-of-a-hex-prefix": scanf_glibc([(0, True, 3, 0, False)], b"0x1F"),
        "hex-prefix-within-width": scanf_glibc([(0, True, 2, 2, False)], b"0x1F"),
        "integer-bases-lesson": scanf_lesson(9, b"0x1F 0x1F 0x1F"),
        "sixteen-bits-wrap": scanf_lesson(0, b"65541"),
    },
    "key_decoder": {
        "cursor-key": b"\x07\x1b[A\x1bOP",
        "utf8-letters": b"\x01\xc3\xb1\xc2\xbf\xc2\xa1",
        "alt-letter-and-lone-esc": b"\x03\x1bx\x1b",
        "bracketed-paste": b"\x05\x1b[200~hola\x1b[201~",
        "function-keys-with-modifiers": b"\x0b\x1b[1;5D\x1b[15;2~\x1b[24~",
    },
    "replies": {
        "sixel-terminal": b"\x05\x1b[6;16;8t\x1b[?63;1;2;4;6;9;15;22c",
        "kitty-and-keys": b"\x03a\x1b_Gi=19783;OK\x1b\\b\x1b[?62;c\x1b[A",
        "cut-reply": b"\x01\x1b[?62;4",
        "kitty-refused": b"\x02\x1b_Gi=19783;ENOTSUPPORTED:x\x1b\\\x1b[4;480;640t\x1b[?1;2c",
    },
    "key_script": {
        # {wait N} wrapped at 2^32; an overlong 0 passed as key 0.
        "wait-past-32-bits": b"{wait 4294967296}x",
        "wait-far-past-32-bits": b"{wait 99999999999999999999}x",
        "overlong-zero": b"a\xc0\x80b",
        "null-character": b"a\x00b",
        "every-kind": b"a\xc3\xb1{Enter}{wait 250}{F1}{Del}{ctrl-z}{ahead}x{/ahead}{dump}{shot}{code 0}{ext 72}\n",
    },
    "line_editor": {
        # Backspaces over a Tab left its cells; a long paste ran into the
        # next line; cgets wrote past a buffer of capacity 0.
        "tab-then-backspaces": line(False, 0, 199, b"12\t\b\b\b7\r"),
        "control-characters": line(False, 0, 199, b"a\x02b\b\bc\x07\r"),
        "backspace-up-a-wrapped-row": line(False, 77, 199, b"xyzw\b\b\bq\r"),
        "long-paste": line(False, 0, 150, b"7" * 300 + b"\r"),
        "escape-and-ctrl-z": line(False, 5, 199, b"ab\tc\x1bd\x1a"),
        "cgets-capacity-0": line(True, 0, 0, b"ab\r"),
        "cgets-tabs-in-window": line(True, 8, 7, b"\tw\x01\b\b\bv\r"),
    },
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
