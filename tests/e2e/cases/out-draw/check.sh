#!/usr/bin/env bash
# The painted stroke and the erased square in the shots; nothing else of the
# picture changed; the readout (at 528, 35) shown while drawing and cleared
# after it.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png
d = sys.argv[1] + '/'
GREY, BLACK = (170, 170, 170), (0, 0, 0)
_, _, pic = read_png(d + 'picture.png')
_, _, st = read_png(d + 'stroke.png')
_, _, er = read_png(d + 'erased.png')
fail = []
if any(st(x, 105) != GREY for x in range(105, 125)):
    fail.append('no stroke 105..124 on row 105')
if all(st(x, y) == BLACK for x in range(528, 621) for y in range(35, 116)):
    fail.append('no readout while drawing')
if any(er(x, y) != BLACK for x in range(520, 640) for y in range(0, 445)):
    fail.append('readout not cleared')
def want(x, y):
    if 123 <= x <= 127 and 103 <= y <= 107:
        return BLACK
    if 119 <= x <= 131 and 99 <= y <= 111:
        return GREY
    if y == 105 and 105 <= x <= 118:
        return GREY
    return pic(x, y)
for y in range(5, 445):
    for x in range(5, 519):
        if er(x, y) != want(x, y):
            fail.append('pixel (%d, %d) is %s, want %s' % (x, y, er(x, y), want(x, y)))
            break
    if len(fail) > 3:
        break
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
