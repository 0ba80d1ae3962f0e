#!/usr/bin/env bash
# What "Очистить" and "УбратьАтрибуты" leave on the screen.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1] + '/'
BLACK = {(0, 0, 0)}
inside = lambda f: region(d + f, 2, 2, 518, 310)
fail = []
if set(inside('cleared.png')) != BLACK:
    fail.append('"Очистить" left parts of the picture')
if set(region(d + 'cleared.png', 0, 0, 519, 0)) == BLACK:
    fail.append('no frame after "Очистить"')
if inside('rebuilt.png') != inside('menu.png'):
    fail.append('"Построить" did not draw the picture again')
for x1, y1, x2, y2 in ((0, 0, 639, 4), (0, 0, 3, 349), (0, 316, 639, 349), (520, 0, 639, 349)):
    if set(region(d + 'bare.png', x1, y1, x2, y2)) != BLACK:
        fail.append('"УбратьАтрибуты" left (%d, %d)-(%d, %d)' % (x1, y1, x2, y2))
if region(d + 'bare.png', 5, 5, 515, 310) != region(d + 'menu.png', 5, 5, 515, 310):
    fail.append('"УбратьАтрибуты" changed the picture')
if region(d + 'back.png', 0, 0, 639, 349) != region(d + 'menu.png', 0, 0, 639, 349):
    fail.append('the menu did not come back as before')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
