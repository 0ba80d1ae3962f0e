#!/usr/bin/env bash
run=$1
# The data directory is the build folder's own copy of the bundled examples
# (what a session saves there stays out of the source tree).
source=$(cd "$(dirname "$0")/../../../../examples" && pwd)
examples=$(dirname "$ZERK")/examples
python3 - "$run" "$examples" "$source" <<'PY'
import os, sys
run, examples, source = sys.argv[1:4]
for name in os.listdir(source):
    if name != "config.zrk.in" and not os.path.isfile(os.path.join(examples, name)):
        sys.exit(name + " is not in the build's examples " + examples)
shipped = open(run + "/shipped.zrk", "rb").read()
written = open(run + "/home/config.zrk", "rb").read()
if not shipped.endswith(b"\r\n") or shipped.count(b"\n") != shipped.count(b"\r\n"):
    sys.exit("the shipped config.zrk does not end every line with CR LF")
lines = shipped[:-2].split(b"\r\n")
if len(lines) != 8:
    sys.exit(f"the shipped config.zrk has {len(lines)} lines, want 8")
if lines[1] != examples.encode() + "   { Директория для граф.файлов }".encode("cp866"):
    sys.exit("line 2 does not name the bundled examples: %r" % lines[1])
want = lines[:]
want[1] = examples.upper().encode() + lines[1][len(examples):]
if written != b"\r\n".join(want) + b"\r\n":
    sys.exit("config.zrk written back differs beyond the upper-cased directory")
screen = open(run + "/data/xy.txt", encoding="utf-8").read()
for name in ("ANNULUS.XY", "CHANNEL.XY", "SECTOR.XY"):
    if name not in screen:
        sys.exit(name + " is not offered by the grid-file chooser")
if "ПРЕДУПРЕЖДЕНИЕ" in screen or "ОШИБКА" in screen:
    sys.exit("a message box is shown")
PY
