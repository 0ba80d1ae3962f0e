#!/usr/bin/env bash
# The file "prn": the picture stream (its pins = the screen cropped to the
# drawn part of the window 5..518 x 5..444), then the legend stream: ESC SI
# (Condensed), two CR LF, then eight entries "i - low < ? < high    " cut to
# 50 characters, two a line, 2 blanks before each line, CR LF after the 2nd,
# 4th and 6th, the band limits as short number texts, ESC DC2 at the end.
# The prompt line shows where the stream went, and the legend question.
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
entry = lambda i: legend_entry(i, groups=True)
want = [('FONT', 0x0F), ('CRLF', None), ('CRLF', None)]
if legend[:3] != want:
    fail.append('legend head %s' % legend[:3])
texts = [c for c in legend[3:] if c[0] == 'TEXT']
breaks = [c for c in legend[3:] if c[0] == 'CRLF']
if legend[-1] != ('FONT', 0x12) or len(texts) != 4 or len(breaks) != 3:
    fail.append('legend lines %s' % legend[3:])
else:
    limits = []
    for n, (_, t) in enumerate(texts):
        m = re.fullmatch('  ' + entry(2 * n + 1) + entry(2 * n + 2), t.decode('ascii'))
        if not m:
            fail.append('legend line %d: %r' % (n + 1, t))
        else:
            limits += [m.group(1), m.group(2), m.group(3), m.group(4)]
    # each band's upper limit is the next one's lower limit
    for i in range(1, len(limits) - 1, 2):
        if limits[i] != limits[i + 1]:
            fail.append('band limits do not join: %s' % limits)
            break
line = lambda f: region(d + f, 0, 458, 639, 467)
blank = [(0, 0, 0)] * (640 * 10)
for f in ('nospool.png', 'nospool2.png', 'legend-ask.png', 'printer-on.png'):
    if line(f) == blank:
        fail.append(f + ': nothing on the prompt line')
if line('nospool.png') != line('nospool2.png'):
    fail.append('the two streams are reported differently')
if line('legend-ask.png') == line('nospool.png'):
    fail.append('no legend question')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
