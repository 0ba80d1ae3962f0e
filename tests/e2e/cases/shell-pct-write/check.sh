#!/usr/bin/env bash
# ABC.PCT line by line; the placement (lines 13-16) belongs to the picture,
# so only its number formats are checked.
run=$1
python3 - "$run/data/ABC.PCT" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
if not data.endswith(b"\r\n"):
    sys.exit("no CR LF after the last line")
lines = [l.decode("cp866") for l in data[:-2].split(b"\r\n")]
want = [
    "    ****  PCT-файл для программы ZERK ****",
    "   { Директория для граф.файлов }",
    "EGA   { Устанавливаемый граф.драйвер }",
    " 1.000E+0000   { Экранный масштаб по вертикали }",
    "G.XY   { Имя файла с данными о сетке }",
    "?   { Имя файла с данными о функции }",
    "СЕТКА   { Стиль изображения }",
    "ВКЛ.   { Изображать или не изображать сетку }",
    "26   { Кол-во изолиний }",
    "AUTO   { Минимальный уровень }",
    "AUTO   { Максимальный уровень }",
    "AUTO   { Нулевой уровень }",
    re.compile(r"[ -]\d\.\d{3}E[+-]\d{4}   \{ Общий относительный масштаб \}"),
    re.compile(r"[ -]\d\.\d{3}E[+-]\d{4}   \{ Относительный масштаб по вертикали \}"),
    re.compile(r"-?\d+   \{ Положение по X \}"),
    re.compile(r"-?\d+   \{ Положение по Y \}"),
    # Latin H A P H T E P; Latin K a e o o p a e in the comment
    "HA П" "P" "И" "HTEP   { K" "уд" "a буд" "e" "т выв" "o" "д из" "o" "б" "pa" "ж" "e" "ния }",
    "ИЗОЛИНИИ НЕ РЕДАКТИРОВАЛИСЬ",
]
if len(lines) != len(want):
    sys.exit(f"{len(lines)} lines, want {len(want)}")
bad = [i + 1 for i, (got, w) in enumerate(zip(lines, want))
       if not (w.fullmatch(got) if isinstance(w, re.Pattern) else got == w)]
if bad:
    sys.exit(f"lines differ: {bad}")
PY
