#!/usr/bin/python3
"""contourpy's serial generator for the 60 levels of a grid, its lines
written as GeoJSON LineStrings with json.dump.
    contourpy_geojson.py GRID.XY FUNC.F2D OUT.geojson"""
import json
import sys

import contourpy

from read_grid import levels, read_f2d, read_xy

x, y = read_xy(sys.argv[1])
f = read_f2d(sys.argv[2], *x.shape)
gen = contourpy.contour_generator(x=x, y=y, z=f, name='serial', line_type='Separate')
features = []
for k, level in enumerate(levels(f), start=1):
    for line in gen.lines(level):
        features.append({'type': 'Feature', 'properties': {'level': level, 'index': k},
                         'geometry': {'type': 'LineString', 'coordinates': line.tolist()}})
with open(sys.argv[3], 'w') as out:
    json.dump({'type': 'FeatureCollection', 'features': features}, out)
