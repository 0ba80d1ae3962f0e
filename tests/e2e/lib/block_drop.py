#!/usr/bin/env python3
# A typed text block (15..30, 15..26 in typed.png) dropped at (75, 95) by
# copy or by XOR: afterwards the place where it was typed is black and the
# rest of the picture window is as before.
#   block_drop.py DATA_DIR LIB_DIR copy|xor
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png
d, mode = sys.argv[1] + '/', sys.argv[3]
GREY, BLACK, BLUE, YELLOW = (170, 170, 170), (0, 0, 0), (85, 85, 255), (255, 255, 85)
_, _, pic = read_png(d + 'picture.png')
_, _, typed = read_png(d + 'typed.png')
_, _, menu = read_png(d + 'menu.png')
fail = []
if sum(typed(x, y) == GREY for x in range(15, 31) for y in range(15, 27)) < 20:
    fail.append('no text typed')
def want(x, y):
    if 75 <= x <= 90 and 95 <= y <= 106:
        t = typed(x - 60, y - 80)
        if mode == 'copy':
            return t
        p = pic(x, y)
        if t == BLACK:
            return p
        # XOR of colour 7 onto 0 gives 7, onto 9 (blue) gives 14 (yellow)
        return {BLACK: GREY, BLUE: YELLOW}[p]
    return pic(x, y)
for y in range(5, 445):
    for x in range(5, 519):
        if menu(x, y) != want(x, y):
            fail.append('pixel (%d, %d) is %s, want %s' % (x, y, menu(x, y), want(x, y)))
            break
    if fail:
        break
n = sum(menu(x, y) == YELLOW for x in range(75, 91) for y in range(95, 107))
if (mode == 'xor') != (n > 0):
    fail.append('%d yellow pixels in the block' % n)
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
