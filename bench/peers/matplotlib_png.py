#!/usr/bin/python3
"""matplotlib's Agg contour of the 60 levels of a grid saved as a 640x480 PNG.
    matplotlib_png.py GRID.XY FUNC.F2D OUT.png"""
import sys

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402

from read_grid import levels, read_f2d, read_xy  # noqa: E402

x, y = read_xy(sys.argv[1])
f = read_f2d(sys.argv[2], *x.shape)
fig = plt.figure(figsize=(6.4, 4.8), dpi=100)
ax = fig.add_subplot()
ax.contour(x, y, f, levels=levels(f))
fig.savefig(sys.argv[3])
