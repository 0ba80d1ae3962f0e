#!/usr/bin/env python3
"""Writes large grids of the bundled examples' kind for zerk render: an
annulus (an O-grid whose first index runs around, closing on itself) with
the flow past a cylinder, and a channel with a bump on its lower wall, each
with node values (.F2D) and cell values (C.F2D).

    python3 tools/mkbiggrids.py OUTDIR NAME:KIND:NX:NY ...

KIND is annulus or channel; NAME (at most 6 characters) gives NAME.XY,
NAME.F2D and NAMEC.F2D. Example: A1M:annulus:1000:1000.
"""
import math
import os
import sys

from mkexamples import write


def annulus(nx, ny):
    def node(i, j):
        t = 2 * math.pi * (i - 1) / (nx - 1)
        r = 1.0 + ((j - 1) / (ny - 1)) ** 1.3  # finer near the inner wall
        return r * math.cos(t), r * math.sin(t)
    return node


def cylinder_flow(x, y):
    r2 = x * x + y * y
    return y * (1 - 1 / r2) - 0.3 * math.log(r2) / 2


def channel(nx, ny):
    def node(i, j):
        s = (i - 1) / (nx - 1)
        t = (j - 1) / (ny - 1)
        x = 10.0 * (s - 0.04 * math.sin(2 * math.pi * s))
        b = 1.1 * math.exp(-((x - 4.0) / 1.3) ** 2)
        t = t - 0.08 * math.sin(2 * math.pi * t)
        return x, b + (3.0 - b) * t
    return node


def hills(x, y):
    return 0.7 + 0.35 * math.sin(0.6 * x) * math.cos(1.9 * y) + 0.3 * math.exp(-((x - 7.5) ** 2 + (y - 1.5) ** 2))


KINDS = {"annulus": (annulus, cylinder_flow), "channel": (channel, hills)}


def one(out, name, kind, nx, ny):
    make, f = KINDS[kind]
    node = make(nx, ny)
    nodes = [[node(i, j) for j in range(1, ny + 1)] for i in range(1, nx + 1)]
    xy = ["%s %d x %d" % (kind, nx, ny), "%d %d" % (nx, ny)]
    fv = ["%s values in nodes" % kind, "1", name + ".XY"]
    for col in nodes:
        for x, y in col:
            xy.append("%.6f %.6f" % (x, y))
            fv.append("%.6f" % f(x, y))
    write(os.path.join(out, name + ".XY"), xy)
    write(os.path.join(out, name + ".F2D"), fv)
    cv = ["%s values in cells" % kind, "2", name + ".XY"]
    for i in range(nx - 1):
        for j in range(ny - 1):
            c = (nodes[i][j], nodes[i + 1][j], nodes[i + 1][j + 1], nodes[i][j + 1])
            cv.append("%.6f" % f(sum(p[0] for p in c) / 4, sum(p[1] for p in c) / 4))
    write(os.path.join(out, name + "C.F2D"), cv)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for spec in sys.argv[2:]:
        name, kind, nx, ny = spec.split(":")
        one(out, name, kind, int(nx), int(ny))


if __name__ == "__main__":
    main()
