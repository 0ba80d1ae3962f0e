#!/usr/bin/env bash
# A grid of 400 by 40 nodes, one unit apart, and its cell values: more than
# 255 nodes along X, 16000 in all.
run=$1
python3 - "$run/data" <<'PY'
import sys
d = sys.argv[1] + '/'
with open(d + 'L.XY', 'w', newline='\r\n') as f:
    f.write('grid 400 by 40\n400 40\n')
    for i in range(400):
        for j in range(40):
            f.write('%d %d\n' % (i, j))
with open(d + 'L.F2D', 'w', newline='\r\n') as f:
    f.write('cell values\n2\nL.XY\n')
    for i in range(399):
        for j in range(39):
            f.write('%g\n' % ((i % 8) + 0.5))
PY
