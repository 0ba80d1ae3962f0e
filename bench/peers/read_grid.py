"""The program's grid (.XY) and node-value (.F2D) files read with numpy, and
its 60 automatic levels: evenly from the least to the greatest value."""
import numpy as np


def read_xy(path):
    with open(path, 'rb') as f:
        f.readline()
        nx, ny = (int(v) for v in f.readline().split()[:2])
        a = np.fromstring(f.read(), sep=' ')
    # Records run with the first index slowest: a[i, j] is node (i+1, j+1).
    a = a[:nx * ny * 2].reshape(nx, ny, 2)
    return a[:, :, 0], a[:, :, 1]


def read_f2d(path, nx, ny):
    with open(path, 'rb') as f:
        for _ in range(3):
            f.readline()
        return np.fromstring(f.read(), sep=' ')[:nx * ny].reshape(nx, ny)


def levels(f, n=60):
    lo, hi = float(f.min()), float(f.max())
    return [lo + (hi - lo) * k / (n - 1) for k in range(n)]
