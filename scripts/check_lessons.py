#!/usr/bin/env python3
"""The data model's rules for code written on the lesson API, checked on
clang's syntax tree of each source (docs/design.md, "The lesson API").

    check_lessons.py BUILD_DIR            every lesson source of the build
    check_lessons.py --file F -- FLAGS    one file, compiled with FLAGS

Refused, each with its place:
- a host integer type written out: `int`, `short`, `long`, `unsigned`,
  `signed` (`char`, `signed char`, `unsigned char`, `long double` and the
  fixed-width types are the model's), in a variable, parameter, member,
  result, alias, cast, `new` or `sizeof`, and an `auto` that stands for one;
- `sizeof` of a host integer type or of `long double` (the host's sizes
  are not the model's);
- 16-bit arithmetic kept wider: a sum, difference, product or shift of
  16-bit values (int16_t, uint16_t, char, the library's int results, small
  literals), which the host computes in 32 bits, kept in an int32_t, a
  wider integer or a floating type, or a product divided or compared, where
  the model would have wrapped it first. `int16_t(a * b)` keeps the model's
  wrap, `int32_t(a) * b` the exact product;
- a declaration of a lesson file outside `namespace magiro`, where none of
  the above is seen (but `main`).

The exceptions, where the host's interface fixes an `int`:
- a variable that only ever holds what a key reader gives (`getkey`,
  `getch`, `getche`, `getch_one_of`): `int tecla = getkey();`;
- the parameter of a function given to `signal`, and the result of one
  given to `set_matherr`.

Exit status 0 when all is well, 1 with the findings, 2 when a source does
not parse, 77 when clang++ is not installed.
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The lesson code: the lesson modules of both runners and the title screen.
LESSON_DIRS = [os.path.join(ROOT, d) for d in ("democ", "democpp", "portada")]
NOT_LESSONS = [os.path.join(ROOT, "democ", "zup")]
# The runners (launch and dispatch) are not lesson code.
RUNNERS = re.compile(r"/PRM[^/]*\.cpp$")

# --audit: every 16-bit product and where its value goes, for a review.
AUDIT = set()
KEY_READERS = {"getkey", "getch", "getche", "getch_one_of"}
HOST_WORDS = {"int", "short", "long", "unsigned", "signed"}
SIXTEEN = {"short", "unsigned short", "char", "signed char", "unsigned char", "bool"}
WIDE_INTEGERS = {"int", "unsigned int", "long", "unsigned long", "long long", "unsigned long long"}
FLOATING = {"float", "double", "long double"}
# The fixed-width names as a parameter's text gives them, by what they stand for.
NAMED = {"int8_t": "signed char", "uint8_t": "unsigned char", "int16_t": "short", "uint16_t": "unsigned short",
         "int32_t": "long", "uint32_t": "unsigned long", "int64_t": "long", "uint64_t": "unsigned long",
         "size_t": "unsigned long", "ptrdiff_t": "long", "time_t": "long"}
# Products and left shifts: the operations that a 16-bit int leaves (a sum of
# two indices is bounded by the arrays they index).
KEPT = {"*", "<<"}
PRODUCTS = KEPT
ARITHMETIC = {"+", "-", "*", "<<", "&", "|", "^"}
COMPARED = {"/", "%", ">>", "<", ">", "<=", ">=", "==", "!="}
CASTS = {"CXXFunctionalCastExpr", "CStyleCastExpr", "CXXStaticCastExpr", "CXXReinterpretCastExpr",
         "CXXConstCastExpr"}
DECLS = {"VarDecl", "ParmVarDecl", "FieldDecl", "TypedefDecl", "TypeAliasDecl", "NonTypeTemplateParmDecl"}
FUNCTIONS = {"FunctionDecl", "CXXMethodDecl", "CXXConversionDecl"}
CALLS = {"CallExpr", "CXXMemberCallExpr", "CXXOperatorCallExpr"}
TEMPLATES = {"FunctionTemplateDecl", "ClassTemplateDecl", "VarTemplateDecl", "TypeAliasTemplateDecl"}
INSTANTIATIONS = {"ClassTemplateSpecializationDecl", "VarTemplateSpecializationDecl"}


def is_lesson_file(path):
    path = os.path.normpath(path)
    if any(path.startswith(d + os.sep) for d in NOT_LESSONS) or RUNNERS.search(path):
        return False
    return any(path.startswith(d + os.sep) for d in LESSON_DIRS) and path.endswith((".cpp", ".hpp"))


def host_words(type_text):
    """The host integer words that a written type holds."""
    words = re.findall(r"[A-Za-z_]\w*", type_text)
    bad = []
    for i, w in enumerate(words):
        after = words[i + 1] if i + 1 < len(words) else ""
        if w not in HOST_WORDS:
            continue
        if w == "long" and after == "double":
            continue
        if w in ("unsigned", "signed") and after == "char":
            continue
        if w in ("int", "long") and i > 0 and words[i - 1] in ("unsigned", "signed", "short", "long"):
            continue  # one finding for "unsigned int", "long long"
        bad.append(w if w != "long" or after != "long" else "long long")
    return bad


def bare(t):
    """The canonical type text of a JSON type, without const and reference."""
    if not t:
        return ""
    text = t.get("desugaredQualType", t.get("qualType", ""))
    return re.sub(r"\s*&+$", "", re.sub(r"^const ", "", text)).strip()


def written(t):
    return (t or {}).get("qualType", "")


def is_plain_int(t):
    """An `int` written as such (the library's int, or a key code), not an int32_t."""
    return re.sub(r"^const ", "", written(t)).strip() in ("int", "unsigned int") and "typeAliasDeclId" not in (t or {})


def wide(t):
    """A destination wider than the model's int: int32_t, a 64-bit integer, a floating type."""
    b = bare(t)
    b = NAMED.get(re.sub(r"^(std::|const )+", "", b), b)
    if b in FLOATING:
        return True
    return b in WIDE_INTEGERS and not is_plain_int(t)


def strip(n):
    while n and n.get("kind") in ("ParenExpr", "ImplicitCastExpr", "ExprWithCleanups", "MaterializeTemporaryExpr",
                                  "CXXBindTemporaryExpr") and n.get("inner"):
        if n.get("kind") == "ImplicitCastExpr" and n.get("castKind") not in ("LValueToRValue", "NoOp",
                                                                              "FunctionToPointerDecay"):
            return n
        n = n["inner"][0]
    return n


def strip_all(n):
    """The expression under parentheses and implicit conversions."""
    while n and n.get("kind") in ("ParenExpr", "ImplicitCastExpr", "ConstantExpr") and n.get("inner"):
        n = n["inner"][0]
    return n


def callee_name(call):
    inner = call.get("inner") or []
    if not inner:
        return ""
    f = strip(inner[0])
    if f and f.get("kind") == "DeclRefExpr":
        return f.get("referencedDecl", {}).get("name", "")
    return ""


def referenced_id(expr):
    e = strip(expr)
    if e and e.get("kind") == "DeclRefExpr":
        return e.get("referencedDecl", {}).get("id")
    return None


def parameter_types(function_type):
    """The parameter types of a function type's text, split at its top-level commas."""
    m = re.search(r"\((.*)\)", function_type)
    if not m:
        return []
    text, depth, part, parts = m.group(1), 0, "", []
    for ch in text:
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(part.strip())
            part = ""
        else:
            part += ch
    if part.strip():
        parts.append(part.strip())
    return parts


class Tree:
    """One translation unit's syntax tree (the namespace magiro part), with
    every node's file and line as the dump gives them (a location names its
    file and line only where they change)."""

    def __init__(self, objects):
        self.objects = objects
        self.file, self.line = "", 0
        self.where = {}
        for o in objects:
            self._locate(o)

    def _bare_loc(self, loc):
        if "spellingLoc" in loc or "expansionLoc" in loc:
            self._bare_loc(loc.get("spellingLoc", {}))
            return self._bare_loc(loc.get("expansionLoc", {}))
        if "file" in loc:
            self.file = loc["file"]
        if "line" in loc:
            self.line = loc["line"]
        col = loc.get("col", 0)
        return (self.file, self.line, col) if loc else None

    def _locate(self, n):
        place = None
        if "loc" in n:
            place = self._bare_loc(n["loc"])
        if "range" in n:
            begin = self._bare_loc(n["range"].get("begin", {}))
            self._bare_loc(n["range"].get("end", {}))
            place = place or begin
        self.where[id(n)] = place or (self.file, self.line, 0)
        for c in n.get("inner", []):
            self._locate(c)


class Checker:
    def __init__(self, tree, cwd):
        self.tree, self.cwd = tree, cwd
        self.findings = set()
        self.candidates, self.key_vars, self.spoilt, self.hooks, self.constants = set(), set(), set(), set(), set()

    def place(self, n):
        f, line, col = self.tree.where[id(n)]
        return os.path.normpath(os.path.join(self.cwd, f)), line, col

    def report(self, n, message):
        path, line, col = self.place(n)
        if is_lesson_file(path):
            self.findings.add((os.path.relpath(path, ROOT), line, col, message))

    def in_lessons(self, n):
        return is_lesson_file(self.place(n)[0])

    # First pass: the key-code variables and the functions given to the host's hooks.
    def survey(self, n, parent=None):
        k = n.get("kind")
        if k == "VarDecl" and n.get("constexpr"):
            self.constants.add(n.get("id"))
        if k == "VarDecl" and is_plain_int(n.get("type")):
            self.candidates.add(n.get("id"))
            init = [c for c in n.get("inner", []) if not c.get("kind", "").endswith("Attr")]
            if init:
                (self.key_vars if self.key_read(init[0]) else self.spoilt).add(n.get("id"))
        if k == "DeclRefExpr" and n.get("referencedDecl", {}).get("id") in self.candidates:
            target = n["referencedDecl"]["id"]
            if parent and parent.get("kind") == "ImplicitCastExpr" and parent.get("castKind") == "LValueToRValue":
                pass  # read
            elif parent and parent.get("kind") == "BinaryOperator" and parent.get("opcode") == "=" and \
                    parent["inner"][0] is n and self.key_read(parent["inner"][1]):
                self.key_vars.add(target)
            else:
                self.spoilt.add(target)  # written otherwise, or reached by reference
        if k in CALLS and callee_name(n) in ("signal", "set_matherr"):
            for arg in n.get("inner", [])[1:]:
                target = referenced_id(arg)
                if target:
                    self.hooks.add(target)
        for c in n.get("inner", []):
            self.survey(c, n)

    def key_read(self, e):
        e = strip(e)
        return e.get("kind") in CALLS and callee_name(e) in KEY_READERS

    # Second pass: the rules.
    def check(self, n, parents):
        k = n.get("kind")
        if n.get("isImplicit") or k in INSTANTIATIONS:
            return
        if k in TEMPLATES:
            # The template as written; its instantiations follow it, with the
            # arguments' canonical types in place of the parameters.
            pattern = [c for c in n.get("inner", []) if c.get("kind") not in ("TemplateTypeParmDecl",
                       "NonTypeTemplateParmDecl", "TemplateTemplateParmDecl")][:1]
            for c in [c for c in n.get("inner", []) if c.get("kind") == "NonTypeTemplateParmDecl"] + pattern:
                self.check(c, parents + [n])
            return
        if k in DECLS:
            self.check_declaration(n, parents)
        elif k in FUNCTIONS:
            result = written(n.get("type")).split("(")[0]
            if host_words(result) and not (n.get("id") in self.hooks) and n.get("name") != "main":
                self.report(n, "a host integer type as the result of %s: %s" % (n.get("name"), result.strip()))
        elif k in CASTS or k == "CXXNewExpr":
            bad = host_words(written(n.get("type")))
            if bad:
                self.report(n, "a host integer type (%s) in a cast or new: use int16_t, int32_t ..." % bad[0])
        elif k == "UnaryExprOrTypeTraitExpr" and n.get("name") in ("sizeof", "alignof"):
            self.check_sizeof(n)
        if k in ("BinaryOperator", "UnaryOperator") and self.kept_arithmetic(n):
            self.check_kept(n, parents)
        for c in n.get("inner", []):
            self.check(c, parents + [n])

    def check_declaration(self, n, parents):
        t = n.get("type")
        bad = host_words(written(t))
        if not bad:
            return
        if n.get("kind") == "VarDecl" and n.get("id") in self.key_vars and n.get("id") not in self.spoilt:
            return  # a key code, as the key readers give it
        if n.get("kind") == "ParmVarDecl" and parents and parents[-1].get("id") in self.hooks:
            return  # the host's signal handler
        if n.get("kind") == "ParmVarDecl" and parents and parents[-1].get("name") == "main":
            return
        auto = "desugaredQualType" in (t or {}) and "typeAliasDeclId" not in t
        what = {"VarDecl": "variable", "ParmVarDecl": "parameter", "FieldDecl": "member"}.get(n.get("kind"), "name")
        self.report(n, "%s %s %s a host integer type (%s): use int16_t, int32_t, uint16_t, uint32_t" % (
            what, n.get("name", ""), "is deduced as" if auto else "is declared with", " ".join(bad)))

    def check_sizeof(self, n):
        arg = n.get("argType")
        if arg is None and n.get("inner"):
            arg = strip(n["inner"][0]).get("type")
        if arg is None:
            return
        if host_words(written(arg)) or bare(arg) in WIDE_INTEGERS | {"short", "unsigned short", "long double"}:
            self.report(n, "sizeof %s is the host's size: the model's are dos::type_sizes" % written(arg))

    # 16-bit arithmetic: an operation of int type whose operands were 16-bit values.
    def sixteen(self, e):
        while e.get("kind") == "ParenExpr":
            e = e["inner"][0]
        k = e.get("kind")
        if k == "ImplicitCastExpr" and e.get("castKind") == "IntegralCast":
            return bare(e["inner"][0].get("type")) in SIXTEEN or self.sixteen(e["inner"][0])
        if k == "ImplicitCastExpr" and e.get("castKind") in ("LValueToRValue", "NoOp"):
            inner = e["inner"][0]
            return inner.get("kind") == "DeclRefExpr" and is_plain_int(inner.get("type")) or self.sixteen(inner)
        if k == "IntegerLiteral":
            return -32768 <= int(e.get("value", "0")) <= 32767 and bare(e.get("type")) == "int"
        if k in CALLS:
            return is_plain_int(e.get("type"))
        if k in ("BinaryOperator", "UnaryOperator"):
            return self.arithmetic(e)
        return False

    def arithmetic(self, n):
        """An operation of the model's int on 16-bit operands: the host's int holds it unwrapped."""
        if written(n.get("type")) != "int" or "desugaredQualType" in n.get("type", {}):
            return False
        if n.get("kind") == "BinaryOperator" and n.get("opcode") in ARITHMETIC:
            return all(self.sixteen(c) for c in n["inner"])
        if n.get("kind") == "UnaryOperator" and n.get("opcode") in ("-", "~"):
            return self.sixteen(n["inner"][0])
        return False

    def constant(self, e):
        """A literal or a constexpr variable: a product of two is folded when compiled."""
        e = strip_all(e)
        if e.get("kind") == "IntegerLiteral":
            return True
        return e.get("kind") == "DeclRefExpr" and e.get("referencedDecl", {}).get("id") in self.constants

    def kept_arithmetic(self, n):
        if written(n.get("type")) != "int" or "desugaredQualType" in n.get("type", {}):
            return False
        if n.get("kind") == "BinaryOperator" and n.get("opcode") in KEPT:
            a, b = n["inner"]
            return self.sixteen(a) and self.sixteen(b) and not (self.constant(a) and self.constant(b))
        return False

    def check_kept(self, n, parents):
        # The value that is used is the one of the whole 16-bit expression
        # around the product (a * b + c), whose user decides.
        up = list(reversed(parents))
        i = 0
        while i < len(up) and (up[i].get("kind") == "ParenExpr" or (
                up[i].get("kind") in ("BinaryOperator", "UnaryOperator") and self.arithmetic(up[i]))):
            i += 1
        user = up[i] if i < len(up) else {}
        below = (up[i - 1] if i > 0 else n)
        dest = self.destination(user, below, up[i + 1:])
        op = n.get("opcode")
        if AUDIT:
            path, line, col = self.place(n)
            if is_lesson_file(path):
                AUDIT.add((os.path.relpath(path, ROOT), line, col,
                           written(dest) if dest else user.get("opcode") or user.get("kind", "")))
        if dest is not None and wide(dest):
            self.report(n, "16-bit arithmetic (%s) kept in %s: the host computed it in 32 bits, the model "
                           "wraps it; write int16_t(...) for the wrap, or widen an operand for the exact value"
                        % (op, written(dest)))
        elif user.get("kind") == "BinaryOperator" and user.get("opcode") in COMPARED and op in PRODUCTS:
            self.report(n, "16-bit product (%s) used by %s unwrapped: the model wraps it first; write int16_t(...) "
                           "for the wrap, or widen an operand for the exact value" % (op, user.get("opcode")))

    def destination(self, user, below, above):
        k = user.get("kind")
        if k == "ImplicitCastExpr":
            if user.get("castKind") in ("IntegralCast", "IntegralToFloating", "IntegralToBoolean"):
                return user.get("type")
            return self.destination((above[0] if above else {}), user, above[1:])
        if k in CASTS:
            return user.get("type")
        if k == "VarDecl":
            return user.get("type")
        if k in ("BinaryOperator", "CompoundAssignOperator") and user.get("opcode", "").endswith("=") and \
                user.get("opcode") not in ("==", "!=", "<=", ">=") and user["inner"][1] is below:
            return user["inner"][0].get("type")
        if k == "ReturnStmt":
            for f in above:
                if f.get("kind") in FUNCTIONS or f.get("kind") == "LambdaExpr":
                    return {"qualType": written(f.get("type")).split("(")[0].strip()}
        if k in CALLS or k == "CXXConstructExpr":
            args = user.get("inner", [])
            # The callee comes first, and an operator's object after it.
            first = {"CXXConstructExpr": 0, "CXXOperatorCallExpr": 2}.get(k, 1)
            try:
                index = [a is below for a in args].index(True) - first
            except ValueError:
                return None
            fn = args[0] if k != "CXXConstructExpr" else None
            ftype = written((strip(fn) or {}).get("type")) if fn else written(user.get("ctorType"))
            params = parameter_types(ftype)
            if 0 <= index < len(params):
                text = params[index]
                if text == "...":
                    return None
                return {"qualType": text}
        if k == "InitListExpr":
            m = re.match(r"(.*?)\s*\[\d*\]$", bare(user.get("type")))
            if m:
                return {"qualType": m.group(1)}
        return None


def top_level_outside_magiro(path, text):
    """Declarations of a lesson file (its preprocessed text) that stand
    outside `namespace magiro` (but main)."""
    # Comments, literals and preprocessor lines are no declarations.
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r"//[^\n]*|/\*(?:.|\n)*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'",
                  lambda m: "\n" * m.group(0).count("\n") if m.group(0)[0] == "/" else '""', text)
    text = re.sub(r"^[ \t]*#[^\n]*(?:\\\n[^\n]*)*", "", text, flags=re.M)
    findings, depth, line, i, n = [], 0, 1, 0, len(text)
    while i < n:
        ch = text[i]
        if ch == "\n":
            line += 1
            i += 1
        elif ch.isspace() or ch == ";":
            i += 1
        elif depth == 0:
            m = re.match(r"namespace\s+magiro(\s*::\s*\w+)*\s*\{", text[i:])
            if m:
                line += m.group(0).count("\n")
                i += len(m.group(0))
                depth = 1
                continue
            m = re.match(r"int\s+main\s*\(", text[i:])
            if not m:
                findings.append((os.path.relpath(path, ROOT), line, 1,
                                 "a declaration outside namespace magiro: lesson code is written inside it"))
            # Skip the declaration: up to its ';' at this level, or its body.
            k, level = i, 0
            while k < n:
                c = text[k]
                if c == "\n":
                    line += 1
                elif c == "{":
                    level += 1
                elif c == "}":
                    level -= 1
                    if level == 0:
                        k += 1
                        break
                elif c == ";" and level == 0:
                    k += 1
                    break
                k += 1
            i = k
        else:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
            i += 1
    return findings


def clang_flags(flags):
    # Flags of the host compiler that clang takes otherwise or not at all.
    return [f for f in flags if not f.startswith(("-fexec-charset", "-Werror", "-W", "-o", "-fsanitize",
                                                  "-fno-sanitize")) and f not in ("-c",)]


def lesson_lines(source, flags, cwd):
    """The preprocessed lines of each lesson file that the unit reads, by line number."""
    r = subprocess.run([shutil.which("clang++")] + clang_flags(flags) + ["-E", "-Wno-everything", source],
                       cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError("%s does not preprocess:\n%s" % (source, r.stderr[-3000:]))
    files, current, line = {}, None, 0
    for text in r.stdout.split("\n"):
        m = re.match(r'# (\d+) "([^"]*)"', text)
        if m:
            line = int(m.group(1))
            path = os.path.normpath(os.path.join(cwd, m.group(2)))
            current = files.setdefault(path, {}) if is_lesson_file(path) else None
            continue
        if current is not None:
            current.setdefault(line, text)
        line += 1
    return files


def dump(source, flags, cwd):
    cmd = [shutil.which("clang++")] + clang_flags(flags) + [
        "-fsyntax-only", "-Wno-everything", "-Xclang", "-ast-dump=json", "-Xclang", "-ast-dump-filter=magiro::",
        source]
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError("%s does not parse:\n%s" % (source, r.stderr[-3000:]))
    decoder, text, i, objects = json.JSONDecoder(), r.stdout, 0, []
    while True:
        while i < len(text) and text[i].isspace():
            i += 1
        if i >= len(text):
            return objects
        o, i = decoder.raw_decode(text, i)
        objects.append(o)


def check_unit(source, flags, cwd):
    tree = Tree(dump(source, flags, cwd))
    c = Checker(tree, cwd)
    for o in tree.objects:
        c.survey(o)
    for o in tree.objects:
        c.check(o, [])
    return c.findings, lesson_lines(source, flags, cwd)


def units_of_build(build):
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    units = []
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if not is_lesson_file(path):
            continue
        args = e.get("arguments") or shlex.split(e["command"])
        flags = [a for a in args[1:] if a != e["file"] and a != path]
        # The output pair: "-o" and its file.
        cleaned, skip = [], False
        for a in flags:
            if skip:
                skip = False
                continue
            if a == "-o":
                skip = True
                continue
            cleaned.append(a)
        units.append((path, cleaned, e["directory"]))
    return units


def main(argv):
    if not shutil.which("clang++"):
        print("check_lessons: clang++ is not installed: skipped")
        return 77
    audit = argv[:1] == ["--audit"]
    if audit:
        argv = argv[1:]
        AUDIT.add(("", 0, 0, ""))
    if argv[:1] == ["--file"]:
        source = os.path.abspath(argv[1])
        flags = argv[3:] if argv[2:3] == ["--"] else []
        units = [(source, flags, os.getcwd())]
        LESSON_DIRS.append(os.path.dirname(source))
        files = [source]
    elif len(argv) == 1:
        units = units_of_build(argv[0])
        files = sorted({u[0] for u in units})
        for d in LESSON_DIRS:
            for name in sorted(os.listdir(d)) if os.path.isdir(d) else []:
                p = os.path.join(d, name)
                if is_lesson_file(p) and p not in files:
                    files.append(p)
        if not units:
            print("check_lessons: no lesson source in %s/compile_commands.json" % argv[0])
            return 2
    else:
        print(__doc__)
        return 2
    findings, texts = set(), {}
    try:
        with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            for found, lines in pool.map(lambda u: check_unit(*u), units):
                findings |= found
                for path, by_line in lines.items():
                    texts.setdefault(path, by_line)
    except RuntimeError as e:
        print("check_lessons:", e)
        return 2
    unread = [f for f in files if f not in texts]
    for f in unread:
        findings.add((os.path.relpath(f, ROOT), 1, 1, "a lesson file that no lesson source reads: it is not checked"))
    for path, by_line in sorted(texts.items()):
        text = "\n".join(by_line.get(n, "") for n in range(1, max(by_line, default=0) + 1))
        findings |= set(top_level_outside_magiro(path, text))
    for path, line, col, where in sorted(AUDIT)[1:] if audit else []:
        print("%s:%d:%d: product kept in %s" % (path, line, col, where))
    for path, line, col, message in sorted(findings):
        print("%s:%d:%d: %s" % (path, line, col, message))
    print("check_lessons: %d sources, %d findings" % (len(units), len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
