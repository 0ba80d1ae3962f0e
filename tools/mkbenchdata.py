#!/usr/bin/env python3
"""Writes stand-ins for the benchmarks' reference data sets, for a checkout
that has no shared/data beside it: BIG (200 x 80 nodes), MID (100 x 40) and
SMALL (30 x 20) grids of a channel with a bump on its lower wall, their node
and cell values, and BIG.PCT (SVGAHI, 60 automatic levels, grid on, the
picture placed large).

    python3 tools/mkbenchdata.py OUTDIR

The shapes and sizes are those of the reference sets, the values not: their
figures compare with each other, not with figures taken on the reference.
"""
import math
import os
import sys

from mkexamples import cell_values, grid_file, node_values, pct_lines, write

LENGTH, HEIGHT = 10.0, 3.0


def bottom(x):
    return 1.1 * math.exp(-((x - 4.0) / 1.3) ** 2)


def channel(nx, ny):
    def node(i, j):
        s = (i - 1) / (nx - 1)
        t = (j - 1) / (ny - 1)
        # Finer near both walls and both ends: curvilinear in both directions.
        x = LENGTH * (s - 0.04 * math.sin(2 * math.pi * s))
        t = t - 0.08 * math.sin(2 * math.pi * t)
        return x, bottom(x) + (HEIGHT - bottom(x)) * t
    return node


def field(x, y):
    """Four extrema and saddles between them, from 0 up."""
    return 0.7 + 0.35 * math.sin(0.6 * x) * math.cos(1.9 * y) + 0.3 * math.exp(-((x - 7.5) ** 2 + (y - 1.5) ** 2))


def pct_file(path):
    write(path, pct_lines(".", "SVGAHI", "BIG", True, 60, "AUTO", 72.08, 90, 289, ["ИЗОЛИНИИ НЕ РЕДАКТИРОВАЛИСЬ"]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, nx, ny in (("BIG", 200, 80), ("MID", 100, 40), ("SMALL", 30, 20)):
        node = channel(nx, ny)
        p = lambda ext: os.path.join(out, name + ext)
        grid_file(p(".XY"), "Channel with a bump, %d x %d nodes" % (nx, ny), nx, ny, node)
        node_values(p(".F2D"), "Four hills and saddles, node values", name + ".XY", nx, ny, node, field)
        cell_values(p("C.F2D"), "Four hills and saddles, cell values", name + ".XY", nx, ny, node, field)
    pct_file(os.path.join(out, "BIG.PCT"))


if __name__ == "__main__":
    main()
