#!/usr/bin/env bash
# double.prn: 12 empty bands, then bands with a margin of 100 columns whose
# pins are the cropped picture (56..466, 49..219) doubled both ways: 822
# columns (ESC L 36h 03h), each screen row feeding two pins.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
python3 - "$run/data" "$here/../../lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png
from prnstream import commands, picture_bands, compare_with_screen
d = sys.argv[1] + '/'
fail = []
data = open(d + 'double.prn', 'rb').read()
top, left, bands = picture_bands(commands(data))
_, _, px = read_png(d + 'picture.png')
if (top, left) != (12, 100):
    fail.append('margins %d, %d' % (top, left))
fail += compare_with_screen(bands, px, 56, 49, 466, 219, mult=2)
head = 2 + 12 * 10 + 1 + 4 + 100
if data[head:head + 4] != b'\x1b\x4c\x36\x03':
    fail.append('column count %r' % data[head:head + 4])
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
