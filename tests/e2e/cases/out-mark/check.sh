#!/usr/bin/env bash
# While marked, the only changes (besides the pointer) in the picture window are isoline pixels of
# column 269 turned from red to white; after the placement the window is as
# before, and after Esc in the list the whole screen is as before the command.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png, region
d = sys.argv[1] + '/'
RED, WHITE = (170, 0, 0), (255, 255, 255)
_, _, lst = read_png(d + 'list.png')
_, _, mk = read_png(d + 'marked.png')
fail = []
# the pointer of the text placement waits at (15, 15), a 15x15 cross
cross = lambda x, y: 8 <= x <= 22 and 8 <= y <= 22
diff = [(x, y) for y in range(5, 445) for x in range(5, 519)
        if mk(x, y) != lst(x, y) and not cross(x, y)]
if not diff:
    fail.append('nothing marked')
for x, y in diff:
    if x != 269 or lst(x, y) != RED or mk(x, y) != WHITE:
        fail.append('(%d, %d) %s -> %s' % (x, y, lst(x, y), mk(x, y)))
        break
win = lambda f: region(d + f, 0, 0, 518, 449)
if win('unmarked.png') != win('list.png'):
    fail.append('the highlight was not taken back')
if region(d + 'after.png', 0, 0, 639, 479) != region(d + 'picture.png', 0, 0, 639, 479):
    fail.append('the list or the prompts were not removed')
if region(d + 'list.png', 520, 5, 639, 330) == region(d + 'after.png', 520, 5, 639, 330):
    fail.append('no level list')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
