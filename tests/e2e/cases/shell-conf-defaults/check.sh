#!/usr/bin/env bash
# Message 1 is a warning box: its caption and the two lines at column 18 of
# rows 12 and 13, whatever the screen behind it shows.
run=$1
python3 - "$run/data/warn1.txt" <<'PY'
import sys
rows = open(sys.argv[1], encoding="utf-8").read().split("\n")
want = {
    10: (31, " ПРЕДУПРЕЖДЕНИЕ! "),
    12: (17, "  Параметры по умолчанию не установлены      "),
    13: (17, "      (отсутствует файл CONFIG.ZRK)          "),
}
bad = [r for r, (col, text) in want.items() if rows[r - 1][col:col + len(text)] != text]
if bad:
    print("warning box rows differ:", bad)
    sys.exit(1)
PY
