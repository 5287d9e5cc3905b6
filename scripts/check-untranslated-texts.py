#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a Chinese text in the sources does not go through Qt's translation
system: a string literal holding Chinese (or full-width) characters must be an argument
of tr(), QCoreApplication::translate() or one of the QT_TR*_NOOP markers, unless
scripts/untranslated-texts.txt lets it stand and says why (the keys of a settings file,
words looked for in a service's pages, columns scripts read)."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED_FILE = ROOT / "scripts" / "untranslated-texts.txt"
TRANSLATING = {"tr", "translate", "QT_TR_NOOP", "QT_TR_N_NOOP", "QT_TRANSLATE_NOOP",
               "QT_TRANSLATE_N_NOOP", "QT_TRANSLATE_NOOP3", "qtTrId",
               # a table holding texts of both languages (check-translations.sh)
               "CHINESE_TEXT_NOOP", "ENGLISH_TEXT_NOOP"}
WIDE = re.compile("[\u2e80-\u9fff\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]")
# A string or character literal with an optional prefix, or a comment.
TOKEN = re.compile(r'(?P<literal>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")|(?P<char>\'(?:[^\'\\\n]|\\.)*\')'
                   r'|(?P<comment>//[^\n]*|/\*.*?\*/)', re.S)


def allowed_texts():
    files, texts = set(), set()
    for line in ALLOWED_FILE.read_text(encoding="utf-8").splitlines():
        line = line.split(" #", 1)[0].strip()
        if not line or line.startswith("#"):
            continue
        path, _, text = (part.strip() for part in line.partition(" | "))
        (texts.add((path, text)) if text else files.add(path))
    return files, texts


def blank_out(source):
    """The source with comments and literals replaced by spaces (lines kept), and the
    literals found: (start, end, text)."""
    literals, out, last = [], [], 0
    for match in TOKEN.finditer(source):
        out.append(source[last:match.start()])
        token = match.group(0)
        if match.group("literal"):
            body = token[token.index('"') + 1:-1]
            literals.append((match.start(), match.end(), body))
            out.append('"' + " " * (len(token) - 2) + '"')
        else:
            out.append(re.sub(r"[^\n]", " ", token))
        last = match.end()
    out.append(source[last:])
    return "".join(out), literals


def translated(code, start):
    """Whether the literal at `start` is an argument of a translating call: going back
    over blanks, literals glued to it and a context argument, an opening parenthesis
    after one of TRANSLATING."""
    i = start
    commas = 0
    while True:
        i -= 1
        while i >= 0 and code[i].isspace():
            i -= 1
        if i < 0:
            return False
        if code[i] == '"':  # a literal before it (concatenated, or the context)
            i = code.rindex('"', 0, i)
            i = i - 2 if code[i - 2:i] == "u8" else i - 1 if code[i - 1:i] in ("u", "U", "L") else i
            continue
        if code[i] == "," and commas == 0:
            commas += 1
            continue
        if code[i] == "(":
            name = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", code[:i])
            return bool(name) and name.group(1) in TRANSLATING
        return False


def main():
    files, texts = allowed_texts()
    escaped = []
    for path in sorted(ROOT.glob("src/**/*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(ROOT).as_posix()
        if relative in files:
            continue
        source = path.read_text(encoding="utf-8")
        code, literals = blank_out(source)
        for start, _end, body in literals:
            if not WIDE.search(body) or (relative, body) in texts or translated(code, start):
                continue
            line = source.count("\n", 0, start) + 1
            escaped.append(f"{relative}:{line}: \"{body}\"")
    if escaped:
        print("Chinese texts that do not pass through the translation (wrap them in tr() or "
              "QCoreApplication::translate(), or say in scripts/untranslated-texts.txt why they stay):",
              file=sys.stderr)
        print("\n".join("  " + entry for entry in escaped), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
