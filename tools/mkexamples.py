#!/usr/bin/env python3
"""Writes the bundled sample data of examples/: grid (.XY) and function
(.F2D) files and one picture-parameter (.PCT) file, in CP866 with CR LF.

    python3 tools/mkexamples.py [OUTDIR] [--pct-dir DIR]

Records are written with the first grid index running slowest, as the
program reads them. The PCT file names its data directory; by default "."
(load it with the examples folder as the current directory, or give the
folder with --pct-dir).
"""
import argparse
import math
import os

ENC = "cp866"


def num(v):
    return "%.6f" % v


def sci(v, digits):
    """Sign character, one digit, point, digits-1 digits, E, sign, 4 digits."""
    if v == 0:
        return " " + "0." + "0" * (digits - 1) + "E+0000"
    sign = "-" if v < 0 else " "
    m, e = ("%.*e" % (digits - 1, abs(v))).split("e")
    e = int(e)
    return "%s%sE%s%04d" % (sign, m, "-" if e < 0 else "+", abs(e))


def write(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode(ENC) + b"\r\n")


def grid_file(path, title, nx, ny, node):
    lines = [title, "%d %d" % (nx, ny)]
    for i in range(1, nx + 1):
        for j in range(1, ny + 1):
            x, y = node(i, j)
            lines.append(num(x) + " " + num(y))
    write(path, lines)


def node_values(path, title, grid_name, nx, ny, node, f):
    lines = [title, "1", grid_name]
    for i in range(1, nx + 1):
        for j in range(1, ny + 1):
            lines.append(num(f(*node(i, j))))
    write(path, lines)


def cell_values(path, title, grid_name, nx, ny, node, f):
    """One value per cell, taken at the mean of the cell's four corners."""
    lines = [title, "2", grid_name]
    for i in range(1, nx):
        for j in range(1, ny):
            corners = [node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)]
            x = sum(c[0] for c in corners) / 4
            y = sum(c[1] for c in corners) / 4
            lines.append(num(f(x, y)))
    write(path, lines)


# --- an annulus as an O-grid: the first index runs around, closing on itself
R1, R2, ANX, ANY = 1.0, 2.0, 41, 13


def annulus(i, j):
    t = 2 * math.pi * (i - 1) / (ANX - 1)
    r = R1 + (R2 - R1) * ((j - 1) / (ANY - 1)) ** 1.3  # finer near the inner wall
    return r * math.cos(t), r * math.sin(t)


def cylinder_flow(x, y):
    """Stream function of the flow past the inner circle, with circulation."""
    r2 = x * x + y * y
    return y * (1 - R1 * R1 / r2) - 0.3 * math.log(r2) / 2


# --- a channel whose lower wall carries a smooth bump
CL, CH, CNX, CNY = 6.0, 1.0, 61, 21


def channel(i, j):
    x = CL * (i - 1) / (CNX - 1)
    bottom = 0.3 * math.exp(-((x - 2.5) / 0.6) ** 2)
    s = (j - 1) / (CNY - 1)
    return x, bottom + (CH - bottom) * s


def channel_flow(x, y):
    bottom = 0.3 * math.exp(-((x - 2.5) / 0.6) ** 2)
    s = (y - bottom) / (CH - bottom)
    return s * s * (3 - 2 * s) + 0.15 * math.sin(2 * x) * math.sin(math.pi * s)


# --- the largest grid allowed: 200 x 80 = 16000 nodes, a curved sector
LNX, LNY = 200, 80


def sector(i, j):
    t = math.radians(20 + 140 * (i - 1) / (LNX - 1))
    r = 3 + 2 * (j - 1) / (LNY - 1) + 0.15 * math.sin(6 * t)
    return r * math.cos(t), r * math.sin(t)


def hills(x, y):
    return (math.exp(-((x - 1.5) ** 2 + (y - 3.8) ** 2)) - math.exp(-((x + 1.8) ** 2 + (y - 3.2) ** 2) / 0.5)
            + 0.2 * math.sin(x * 2) * math.cos(y * 1.5))


def pct_lines(data_dir, driver, name, grid, levels, zero, scale, x, y, tail):
    """The lines of a picture-parameter file for NAME.XY and NAME.F2D."""
    return [
        "    ****  PCT-файл для программы ZERK ****",
        data_dir + "   { Директория для граф.файлов }",
        driver + "   { Устанавливаемый граф.драйвер }",
        sci(1.0, 4) + "   { Экранный масштаб по вертикали }",
        name + ".XY   { Имя файла с данными о сетке }",
        name + ".F2D   { Имя файла с данными о функции }",
        "ИЗОЛИНИИ   { Стиль изображения }",
        ("ВКЛ." if grid else "ВЫКЛ.") + "   { Изображать или не изображать сетку }",
        "%d   { Кол-во изолиний }" % levels,
        "AUTO   { Минимальный уровень }",
        "AUTO   { Максимальный уровень }",
        zero + "   { Нулевой уровень }",
        sci(scale, 4) + "   { Общий относительный масштаб }",
        sci(1.0, 4) + "   { Относительный масштаб по вертикали }",
        "%d   { Положение по X }" % x,
        "%d   { Положение по Y }" % y,
        # K, a, e, o, o, p, a, e are Latin letters in this comment, as stored.
        "TOЛЬKO HA ЭKPAH   { Kудa будeт вывoд изoбpaжeния }",
    ] + tail


def pct_file(path, data_dir):
    levels = [-1.2 + 0.2 * k for k in range(13)]
    write(path, pct_lines(data_dir, "VGA", "ANNULUS", True, len(levels), "0", 90.0, 350, 225,
                          ["ИЗОЛИНИИ:"] + [sci(round(v, 6), 7) for v in levels]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "examples"))
    ap.add_argument("--pct-dir", default=".")
    a = ap.parse_args()
    out = a.outdir
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)

    grid_file(p("ANNULUS.XY"), "Кольцо 1<r<2, O-сетка 41 x 13 узлов", ANX, ANY, annulus)
    node_values(p("ANNULUS.F2D"), "Обтекание цилиндра с циркуляцией, в узлах", "ANNULUS.XY",
                ANX, ANY, annulus, cylinder_flow)
    cell_values(p("ANNULUSC.F2D"), "Обтекание цилиндра с циркуляцией, в ячейках", "ANNULUS.XY",
                ANX, ANY, annulus, cylinder_flow)

    grid_file(p("CHANNEL.XY"), "Канал с выступом на нижней стенке, 61 x 21 узел", CNX, CNY, channel)
    node_values(p("CHANNEL.F2D"), "Функция тока в канале, в узлах", "CHANNEL.XY", CNX, CNY, channel, channel_flow)
    cell_values(p("CHANNELC.F2D"), "Функция тока в канале, в ячейках", "CHANNEL.XY", CNX, CNY, channel,
                channel_flow)

    grid_file(p("SECTOR.XY"), "Волнистый сектор, 200 x 80 = 16000 узлов", LNX, LNY, sector)
    node_values(p("SECTOR.F2D"), "Два холма и волна, в узлах", "SECTOR.XY", LNX, LNY, sector, hills)
    cell_values(p("SECTORC.F2D"), "Два холма и волна, в ячейках", "SECTOR.XY", LNX, LNY, sector, hills)

    pct_file(p("ANNULUS.PCT"), a.pct_dir)


if __name__ == "__main__":
    main()
