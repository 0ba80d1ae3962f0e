#!/usr/bin/env bash
# G.PRN against the screen: the stream is reset, bands of CR, an empty
# left margin, the picture columns and the 23/216 inch feed, reset; its pins
# are the picture cropped to its drawn part (56..466, 49..219: the outline of
# the grid), eight rows a band, bit 7 the top row; rows below the picture in
# the last band are black on the screen and print nothing. prn2png renders
# it one dot per pin.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
prn2png=$run/../../../../prn2png
python3 - "$run/data" "$here/../../lib" "$prn2png" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png
from prnstream import commands, picture_bands
d, prn2png = sys.argv[1] + '/', sys.argv[3]
fail = []
data = open(d + 'G.PRN', 'rb').read()
top, left, bands = picture_bands(commands(data))
_, _, px = read_png(d + 'picture.png')
lit = lambda x, y: px(x, y) != (0, 0, 0)
x1, y1, x2, y2 = 56, 49, 466, 219
if (top, left) != (0, 0):
    fail.append('margins %d, %d' % (top, left))
if len(bands) != (y2 - y1) // 8 + 1:
    fail.append('%d bands' % len(bands))
for b, cols in enumerate(bands):
    if len(cols) != x2 - x1 + 1:
        fail.append('band %d has %d columns' % (b, len(cols)))
        continue
    for i, c in enumerate(cols):
        want = 0
        for j in range(8):
            y = y1 + 8 * b + j
            if y < 480 and lit(x1 + i, y):
                want |= 0x80 >> j
        if want == 0x1A:
            want = 0x19
        if c != want:
            fail.append('band %d column %d: %02X, screen %02X' % (b, i, c, want))
            break
# the crop is the drawn part of the picture window (5..518, 5..444)
xs = [x for y in range(6, 444) for x in range(6, 518) if lit(x, y)]
ys = [y for y in range(6, 444) for x in range(6, 518) if lit(x, y)]
if (min(xs), min(ys), max(xs), max(ys)) != (x1, y1, x2, y2):
    fail.append('drawn part is %s' % ((min(xs), min(ys), max(xs), max(ys)),))
if os.access(prn2png, os.X_OK):
    subprocess.run([prn2png, d + 'G.PRN', d + 'G.png'], check=True)
    w, h, pp = read_png(d + 'G.png')
    # 22 bands fed by 23/216 inch: the last starts at row 21*23 div 3 = 161
    if (w, h) != (411, 169):
        fail.append('prn2png gives %dx%d' % (w, h))
    for y in range(8):
        row = [pp(x, y) == (0, 0, 0) for x in range(w)]
        if row != [lit(x1 + x, y1 + y) for x in range(w)]:
            fail.append('printed row %d differs from the screen' % y)
else:
    fail.append('no prn2png at ' + prn2png)
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
