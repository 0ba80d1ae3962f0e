#!/usr/bin/env bash
# The progress window (columns 51-72, rows 2-6: red on cyan, double frame)
# and message 19; then the screen under them restored.
run=$1
python3 - "$run/data" <<'PY'
import sys
d = sys.argv[1]
def rows(name):
    return open(f"{d}/{name}", encoding="utf-8").read().split("\n")
box, attr = rows("box.txt"), rows("box.attr")
fail = []
want = {
    2: "╔════════════════════╗",
    3: "║ ПОДОЖДИТЕ НЕМНОГО, ║",
    4: "║   идет загрузка.   ║",
    5: "║   ОСТАЛОСЬ  27%    ║",
    6: "╚════════════════════╝",
}
for r, text in want.items():
    if box[r - 1][50:72] != text:
        fail.append(f"window row {r}: {box[r - 1][50:72]!r}")
    if attr[r - 1][100:144] != "34" * 22:
        fail.append(f"window colours row {r}: {attr[r - 1][100:144]}")
if box[11][17:62] != "  Кол-во записей в F-файле не соответствует  ":
    fail.append("message 19 line 1")
if box[12][17:62] != "         заданному размеру сетки             ":
    fail.append("message 19 line 2")
# Rows 21-24 hold the help of the current menu item, which has moved on.
if rows("after.txt")[:20] != rows("before.txt")[:20]:
    fail.append("screen not restored")
if fail:
    print("\n".join(fail))
    sys.exit(1)
PY
