#!/usr/bin/env bash
# The file "prn": the picture stream (pins = the screen cropped to the drawn
# part of the window 5..518 x 5..444), then the legend stream: ESC DC2
# (Standart), no empty line, eight entries "i - low < ? < high    " two a
# line with no blanks before them, CR LF after the 2nd, 4th and 6th, ESC DC2
# at the end. The legend question stood on the prompt line.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
python3 - "$run/data" "$here/../../lib" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png, region
from prnstream import legend_entry, picture_then_legend
d = sys.argv[1] + '/'
_, _, px = read_png(d + 'picture.png')
fail, legend = picture_then_legend(open(d + 'prn', 'rb').read(), px, 5, 5, 518, 444)
entry = legend_entry
shape = [c[0] for c in legend]
if shape != ['FONT', 'TEXT', 'CRLF', 'TEXT', 'CRLF', 'TEXT', 'CRLF', 'TEXT', 'FONT'] \
        or legend[0][1] != 0x12 or legend[-1][1] != 0x12:
    fail.append('legend %s' % legend)
else:
    for n, (_, t) in enumerate(c for c in legend if c[0] == 'TEXT'):
        if not re.fullmatch(entry(2 * n + 1) + entry(2 * n + 2), t.decode('ascii')):
            fail.append('legend line %d: %r' % (n + 1, t))
if region(d + 'legend-ask.png', 0, 458, 639, 467) == [(0, 0, 0)] * (640 * 10):
    fail.append('no legend question on the prompt line')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
