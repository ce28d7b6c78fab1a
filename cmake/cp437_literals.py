#!/usr/bin/env python3
"""Writes a copy of a UTF-8 C++ source whose narrow string and character
literals hold code page 437 bytes, as octal escapes.

For a compiler that cannot take -fexec-charset=CP437 (clang, and so the web
edition's emscripten): the copy gives it the same bytes that the native build
gets from GCC's conversion. Comments and prefixed literals (u8, u, U, L) are
left as they are. A character that code page 437 lacks, a raw literal with
text outside ASCII, or any byte outside ASCII left where it is not a comment
is an error: the copy never silently holds UTF-8 bytes.

Usage: cp437_literals.py SOURCE COPY
"""
import sys


class Fault(Exception):
    pass


def cp437_escapes(text, line):
    """The literal's body with each character outside ASCII as its code
    page 437 byte in a three-digit octal escape (which never takes the
    characters after it, as a hexadecimal escape would)."""
    out = []
    for ch in text:
        if ord(ch) < 128:
            out.append(ch)
            continue
        try:
            byte = ch.encode("cp437")
        except UnicodeEncodeError:
            raise Fault(f"line {line}: {ch!r} (U+{ord(ch):04X}) is not in code page 437")
        out.append("\\%03o" % byte[0])
    return "".join(out)


def convert(src):
    out = []
    i, n, line = 0, len(src), 1
    word = ""  # the identifier or number just before, for prefixes and digit separators
    while i < n:
        c = src[i]
        if c == "/" and src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(src[i:j])
            i, word = j, ""
            continue
        if c == "/" and src.startswith("/*", i):
            j = src.find("*/", i + 2)
            if j < 0:
                raise Fault(f"line {line}: unterminated comment")
            line += src.count("\n", i, j + 2)
            out.append(src[i : j + 2])
            i, word = j + 2, ""
            continue
        if c == '"' and word.endswith("R") and word in ("R", "u8R", "uR", "UR", "LR"):
            j = src.find("(", i)
            delim = src[i + 1 : j]
            end = src.find(")" + delim + '"', j)
            if j < 0 or end < 0:
                raise Fault(f"line {line}: unterminated raw literal")
            end += len(delim) + 2
            body = src[i:end]
            if word == "R" and any(ord(ch) >= 128 for ch in body):
                raise Fault(f"line {line}: a raw literal outside ASCII cannot be converted")
            line += body.count("\n")
            out.append(body)
            i, word = end, ""
            continue
        if c == "'" and word[:1].isdigit():
            out.append(c)  # a digit separator: 1'000
            i += 1
            continue
        if c in "\"'":
            j = i + 1
            while j < n and src[j] != c:
                if src[j] == "\\":
                    j += 1
                elif src[j] == "\n":
                    raise Fault(f"line {line}: unterminated literal")
                j += 1
            if j >= n:
                raise Fault(f"line {line}: unterminated literal")
            body = src[i + 1 : j]
            prefixed = word in ("u8", "u", "U", "L")
            out.append(c + (body if prefixed else cp437_escapes(body, line)) + c)
            i, word = j + 1, ""
            continue
        if c.isalnum() or c == "_" or (c == "." and word[:1].isdigit()):
            word += c
        else:
            word = ""
            if ord(c) >= 128:
                raise Fault(f"line {line}: {c!r} outside a literal or a comment")
        if c == "\n":
            line += 1
        out.append(c)
        i += 1
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, copy = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    try:
        converted = convert(text)
    except Fault as e:
        sys.exit(f"{source}: {e}")
    # Diagnostics and __FILE__ name the source, not the copy.
    escaped = source.replace("\\", "\\\\").replace('"', '\\"')
    with open(copy, "w", encoding="utf-8") as f:
        f.write(f'#line 1 "{escaped}"\n{converted}')


if __name__ == "__main__":
    main()
