"""Checks the batch render's line outputs against the grid file they came
from: the GeoJSON parses and every point of its isolines lies on a cell edge
of the grid; the CSV rows give the same points.
    geocheck.py GRID.XY OUT.geojson [OUT.csv]"""
import csv
import json
import math
import sys


def read_grid(path):
    with open(path, 'rb') as f:
        lines = f.read().split(b'\n')
    nx, ny = (int(v) for v in lines[1].split()[:2])
    nodes = {}
    k = 2
    for i in range(1, nx + 1):
        for j in range(1, ny + 1):
            x, y = (float(v) for v in lines[k].split()[:2])
            nodes[i, j] = (x, y)
            k += 1
    return nx, ny, nodes


def edge_index(nx, ny, nodes, cell):
    """Edges of the grid, hashed by the squares of side cell they touch."""
    index = {}
    def add(a, b):
        (x1, y1), (x2, y2) = a, b
        for gx in range(math.floor(min(x1, x2) / cell), math.floor(max(x1, x2) / cell) + 1):
            for gy in range(math.floor(min(y1, y2) / cell), math.floor(max(y1, y2) / cell) + 1):
                index.setdefault((gx, gy), []).append((a, b))
    for i in range(1, nx + 1):
        for j in range(1, ny + 1):
            if i < nx:
                add(nodes[i, j], nodes[i + 1, j])
            if j < ny:
                add(nodes[i, j], nodes[i, j + 1])
    return index


def on_edge(p, index, cell, tol):
    gx, gy = math.floor(p[0] / cell), math.floor(p[1] / cell)
    for (x1, y1), (x2, y2) in index.get((gx, gy), []):
        ex, ey = x2 - x1, y2 - y1
        length = math.hypot(ex, ey)
        if length == 0:
            continue
        t = ((p[0] - x1) * ex + (p[1] - y1) * ey) / (length * length)
        dist = abs((p[0] - x1) * ey - (p[1] - y1) * ex) / length
        if -1e-6 <= t <= 1 + 1e-6 and dist <= tol * max(1.0, length):
            return True
    return False


def grid_feature(doc):
    """The picture's grid lines (the grid the isolines were found on, also
    for cell values, whose picture grid lies inside the file's cells)."""
    for f in doc['features']:
        if f['properties']['kind'] == 'grid':
            rows = f['geometry']['coordinates']
            return rows
    return None


def main():
    doc = json.load(open(sys.argv[2]))
    grid = grid_feature(doc)
    if grid is None:
        nx, ny, nodes = read_grid(sys.argv[1])
    else:
        # The first lines run along i (one per j), then along j.
        nx = len(grid[0])
        ny = len(grid) - nx
        nodes = {(i + 1, j + 1): tuple(grid[j][i]) for j in range(ny) for i in range(nx)}
    xs = [p[0] for p in nodes.values()]
    ys = [p[1] for p in nodes.values()]
    span = max(max(xs) - min(xs), max(ys) - min(ys)) or 1.0
    cell = span / max(nx, ny)
    index = edge_index(nx, ny, nodes, cell)
    tol = 1e-5
    assert doc['type'] == 'FeatureCollection'
    lines = [f for f in doc['features'] if f['properties']['kind'] == 'isoline']
    outlines = [f for f in doc['features'] if f['properties']['kind'] == 'outline']
    assert len(outlines) == 1, 'one outline feature'
    points = []
    for f in lines:
        pr = f['properties']
        c = f['geometry']['coordinates']
        assert f['geometry']['type'] == 'LineString' and len(c) >= 2
        assert isinstance(pr['level'], (int, float)) and isinstance(pr['index'], int)
        assert pr['closed'] == (c[0] == c[-1]), 'a closed line ends at its start'
        for p in c:
            if not on_edge(p, index, cell, tol):
                sys.exit('point %r of level %r is on no cell edge' % (p, pr['level']))
        points.extend((pr['level'], pr['index'], tuple(p)) for p in c)
    if len(sys.argv) > 3 and not lines:
        # A tone picture: its cells as closed lines of five corners.
        cells = [f for f in doc['features'] if f['properties']['kind'] == 'cell']
        with open(sys.argv[3]) as f:
            n = sum(1 for _ in f) - 1
        assert n == 5 * len(cells), 'CSV rows %d for %d cells' % (n, len(cells))
    elif len(sys.argv) > 3:
        with open(sys.argv[3]) as f:
            rows = list(csv.reader(f))
        assert rows[0] == ['level', 'index', 'line', 'point', 'x', 'y'], rows[0]
        got = [(float(r[0]), int(r[1]), (float(r[4]), float(r[5]))) for r in rows[1:]]
        want = [(float(l), i, p) for l, i, p in points]
        if got != want:
            sys.exit('the CSV points differ from the GeoJSON points')
    print('%d lines, %d points' % (len(lines), len(points)))


main()
