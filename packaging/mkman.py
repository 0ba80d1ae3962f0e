#!/usr/bin/env python3
"""A manual page made from a program's own --help (help2man), gzipped.

    mkman.py VERSION PROGRAM NAME INCLUDE OUT.1.gz [ARGS TITLE]...

INCLUDE holds the sections that --help does not (help2man's include
format). Each ARGS TITLE pair adds the section TITLE with what
`PROGRAM ARGS` prints, as it prints it (zerk render --help). The page is
the same for the same program: the date is the one SOURCE_DATE_EPOCH
names, or the include file's.
"""
import gzip
import os
import subprocess
import sys
import tempfile
from pathlib import Path


def roff_block(text):
    """Preformatted text as roff: backslashes and leading dots escaped."""
    out = [".nf"]
    for line in text.rstrip("\n").split("\n"):
        line = line.replace("\\", "\\e").replace("-", "\\-")
        if line.startswith((".", "'")):
            line = "\\&" + line
        out.append(line)
    out.append(".fi")
    return "\n".join(out) + "\n"


def main():
    version, program, name, include, out = sys.argv[1:6]
    extra = sys.argv[6:]
    env = dict(os.environ, LC_ALL="C.UTF-8")
    env.setdefault("SOURCE_DATE_EPOCH", str(int(Path(include).stat().st_mtime)))
    with tempfile.TemporaryDirectory() as tmp:
        includes = [include]
        for args, title in zip(extra[0::2], extra[1::2]):
            shown = subprocess.run([program] + args.split(), capture_output=True, text=True, env=env)
            part = Path(tmp) / f"part{len(includes)}.h2m"
            part.write_text(f"[{title}]\n" + roff_block(shown.stdout + shown.stderr), encoding="utf-8")
            includes.append(str(part))
        cmd = ["help2man", "--no-discard-stderr", "--no-info", "--locale=C.UTF-8", "--version-string=" + version,
               "--name=" + name]
        for i in includes:
            cmd += ["--include", i]
        page = subprocess.run(cmd + [program], capture_output=True, text=True, env=env, check=True).stdout
    with open(out, "wb") as f, gzip.GzipFile(fileobj=f, mode="wb", compresslevel=9, mtime=0, filename="") as z:
        z.write(page.encode("utf-8"))


if __name__ == "__main__":
    main()
