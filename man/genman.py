#!/usr/bin/env python3
"""Writes the manual pages of the set, in Spanish and in English, as roff
(man macros), from their source in paginas.py and the table of the
programs' titles (titulos.json, which the build writes from the one table
of the source).

    genman.py TITULOS_JSON OUT_DIR VERSION

writes OUT_DIR/man1/NAME.1.gz (English) and OUT_DIR/es/man1/NAME.1.gz
(Spanish) for every page, compressed as Debian keeps them (gzip -9n: no
name, no time, so that the same source gives the same bytes)."""
import gzip
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import paginas  # noqa: E402


def escape(text):
    """Plain text to roff: backslashes, hyphens of options, and a leading
    dot or quote that would be read as a request."""
    out = text.replace("\\", "\\e").replace("-", "\\-")
    lines = []
    for line in out.split("\n"):
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return "\n".join(lines)


def inline(text):
    """Text with *bold* and _italic_ marks to roff fonts."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c in "*_" and (i == 0 or not text[i - 1].isalnum()):
            # The closing mark: the first one not followed by a letter, so
            # that _fichero_indice_ is one word in italics.
            j = text.find(c, i + 1)
            while j > 0 and j + 1 < len(text) and text[j + 1].isalnum():
                j = text.find(c, j + 1)
            if j > i + 1:
                font = "\\fB" if c == "*" else "\\fI"
                out.append(font + escape(text[i + 1:j]) + "\\fR")
                i = j + 1
                continue
        out.append(escape(c))
        i += 1
    return "".join(out)


def paragraphs(body):
    """Blocks separated by blank lines; a block of '- TERM: text' lines is a
    list of tagged paragraphs; a block indented by four blanks is an
    example, kept as it is."""
    out = []
    for block in body.strip("\n").split("\n\n"):
        lines = block.split("\n")
        if all(line.startswith("    ") for line in lines):
            out.append(".PP\n.nf\n.RS 4\n" + "\n".join(escape(line[4:]) for line in lines) + "\n.RE\n.fi")
        elif lines[0].startswith("- "):
            for item in "\n".join(lines).split("\n- "):
                item = item[2:] if item.startswith("- ") else item
                term, _, text = item.partition(": ")
                out.append(".TP\n" + inline(term) + "\n" + inline(" ".join(text.split("\n"))))
        else:
            out.append(".PP\n" + inline(" ".join(lines)))
    return "\n".join(out)


def lessons(course, lang):
    """The lessons and programs of one runner, from the table of titles."""
    out = []
    word = paginas.WORDS[lang]
    for lesson in course["lecciones"]:
        out.append(".SS \"%s\"" % inline("%s %d: %s" % (word["lesson"], lesson["numero"], lesson["tema"])))
        out.append(".PD 0")
        for n, title in enumerate(lesson["titulos"], 1):
            out.append(".TP 4\n%d\n%s" % (n, inline(title)))
        out.append(".PD")
    return "\n".join(out)


def page(pagina, lang, table, date, version):
    word = paginas.WORDS[lang]
    name = pagina["name"]
    text = pagina[lang]
    out = ["'\\\" -*- coding: UTF-8 -*-",
           ".TH %s 1 \"%s\" \"magiro %s\" \"%s\"" % (escape(name), date, version, word["manual"]),
           ".SH %s" % word["NAME"], "%s \\- %s" % (escape(name), inline(text["summary"])),
           ".SH %s" % word["SYNOPSIS"]]
    for form in pagina["synopsis"]:
        out.append(".PP\n" + inline(form))
    for section, body in text["sections"]:
        if section == "@LESSONS":
            for course in table["cursos"]:
                if course["programa"] in pagina.get("lessons", ()):
                    out.append(".SH \"%s\"" % escape(word["lessons_of"] % course["lenguaje"]))
                    out.append(paragraphs(word["lessons_intro"] % course["programa"]))
                    out.append(lessons(course, lang))
            continue
        if section == "@ENVIRONMENT":
            out.append(".SH %s" % word["ENVIRONMENT"])
            out.append(paragraphs(paginas.ENVIRONMENT[lang]))
            continue
        out.append(".SH \"%s\"" % escape(section))
        out.append(paragraphs(body))
    out.append(".SH %s" % word["SEE_ALSO"])
    others = [p["name"] for p in paginas.PAGES if p["name"] != name]
    out.append(",\n".join(".BR %s (1)" % escape(o) for o in others))
    return "\n".join(out) + "\n"


def main():
    table_path, out_dir, version = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)
    for pagina in paginas.PAGES:
        for lang, sub in (("en", "man1"), ("es", os.path.join("es", "man1"))):
            folder = os.path.join(out_dir, sub)
            os.makedirs(folder, exist_ok=True)
            text = page(pagina, lang, table, paginas.DATE, version).encode("utf-8")
            with open(os.path.join(folder, pagina["name"] + ".1.gz"), "wb") as raw:
                with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as f:
                    f.write(text)


if __name__ == "__main__":
    main()
