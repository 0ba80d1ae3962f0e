#!/usr/bin/env bash
# The legend's swatch frames and fills, its three texts per band, and the
# screen as before once the command has ended.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png, region
d = sys.argv[1] + '/'
GREY, BLACK, CYAN = (170, 170, 170), (0, 0, 0), (85, 255, 255)
_, _, lg = read_png(d + 'legend.png')
fail = []
counts = []
for m in range(1, 9):
    r = 42 * (m - 1)
    x1, y1, x2, y2 = 529, 3 + r, 548, 18 + r
    edge = [(x, y1) for x in range(x1, x2 + 1)] + [(x, y2) for x in range(x1, x2 + 1)] + \
           [(x1, y) for y in range(y1, y2 + 1)] + [(x2, y) for y in range(y1, y2 + 1)]
    if any(lg(x, y) != GREY for x, y in edge):
        fail.append('band %d: frame' % m)
    inside = [lg(x, y) for y in range(y1 + 1, y2) for x in range(x1 + 1, x2)]
    if set(inside) - {BLACK, CYAN}:
        fail.append('band %d: swatch colours %s' % (m, set(inside)))
    counts.append(inside.count(CYAN))
    for k, ty in enumerate((11 + r, 21 + r, 31 + r)):
        if all(lg(x, y) == BLACK for x in range(561, 640) for y in range(ty, ty + 8)):
            fail.append('band %d: text %d missing' % (m, k + 1))
if counts[0] != 0 or counts[7] != 18 * 14 or counts != sorted(counts):
    fail.append('swatches not sparse to solid: %s' % counts)
if region(d + 'after.png', 0, 0, 639, 479) != region(d + 'picture.png', 0, 0, 639, 479):
    fail.append('the legend was not removed')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
