#!/usr/bin/env bash
# The picture has isolines of both colours; the work menu has its ten items
# in two rows at their places, "Построить" highlighted.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1]
BLACK, GREY = (0, 0, 0), (170, 170, 170)
fail = []
picture = set(region(d + '/image.png', 2, 2, 518, 310))
if (170, 0, 0) not in picture or (85, 85, 255) not in picture:
    fail.append('the picture lacks isolines of one colour')
items = [(1, 329, 9), (85, 329, 9), (169, 329, 8), (245, 329, 11), (349, 329, 8), (429, 329, 11),
         (1, 341, 6), (85, 341, 14), (245, 341, 15), (429, 341, 9)]
for k, (x, y, n) in enumerate(items, 1):
    cells = region(d + '/menu.png', x, y, x + 8 * n - 1, y + 7)
    grey, black = cells.count(GREY), cells.count(BLACK)
    if grey + black != len(cells) or grey == 0 or black == 0:
        fail.append('item %d: no text at (%d, %d)' % (k, x, y))
    elif (grey > black) != (k == 2):
        fail.append('item %d: wrong highlight' % k)
# Nothing between the two rows and below the second one.
if set(region(d + '/menu.png', 0, 349, 639, 349)) != {BLACK}:
    fail.append('pixels below the menu rows')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
