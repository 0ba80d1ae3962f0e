#!/usr/bin/env python3
"""Writes docs/english-texts.md, the table of the screen's English texts
beside their Russian originals, from src/core/lang_texts.h.

Usage: english-texts.py [--check]   (--check: fail when the page is stale)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "core", "lang_texts.h")
PAGE = os.path.join(ROOT, "docs", "english-texts.md")
TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"(_866)?|(\{)|(\})|^\s*// -- (.*)$', re.M)


def version():
    """The version of the build (project() in CMakeLists.txt), which the title texts name."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(zerk VERSION ([0-9.]+)", f.read()).group(1)


def read_table(text):
    """The rows of the table as (screen, russian, english)."""
    body = text[text.index("kTexts[] = {") + len("kTexts[] = {"):]
    body = body.replace("ZERK_VERSION", '"' + version() + '"')
    rows, current, screen = [], None, ""
    for lit, suffix, opening, closing, heading in TOKEN.findall(body):
        if heading:
            screen = heading.strip()
        elif opening:
            current = []
        elif closing:
            if current:
                rows.append((screen,) + split_row(current))
            current = None
        elif current is not None:
            current.append((lit, bool(suffix)))
    return rows


def split_row(literals):
    """Russian: the literals up to the first with _866; English: the rest."""
    ru, i = "", 0
    while True:
        ru += literals[i][0]
        i += 1
        if literals[i - 1][1]:
            break
    return ru, "".join(lit for lit, _ in literals[i:])


def cell(s):
    return "`" + s.replace("|", "\\|") + "`" if s.strip() else "`" + s + "`"


def page(rows):
    out = [
        "# The screen texts in English",
        "",
        "`zerk --lang en` (or `ZERK_LANG=en`) shows every screen in English. Each row is one text of",
        "the screen, its Russian original beside it, grouped by screen in the order of the program.",
        "Blanks are shown as they are: an English text pads to the width of its Russian one where that",
        "pads, and is never longer; `|` separates the items of a menu. The words of the settings",
        "(style, on/off, output, BMP colours, yes/no) are shown in English and stored in config.zrk",
        "and PCT files in Russian, as always. Made by `tools/english-texts.py` from",
        "`src/core/lang_texts.h`.",
        "",
    ]
    screen = None
    for where, ru, en in rows:
        if where != screen:
            screen = where
            out += ["", "## " + where[0].upper() + where[1:], "", "| Russian | English |", "|---|---|"]
        out.append("| " + cell(ru) + " | " + cell(en) + " |")
    return "\n".join(out) + "\n"


def main():
    with open(TABLE, encoding="utf-8") as f:
        text = page(read_table(f.read()))
    if sys.argv[1:] == ["--check"]:
        with open(PAGE, encoding="utf-8") as f:
            if f.read() != text:
                print("docs/english-texts.md is stale: run tools/english-texts.py", file=sys.stderr)
                return 1
        return 0
    with open(PAGE, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
