#!/usr/bin/env bash
# The batch render takes Border from config.zrk and leaves config.zrk alone;
# --bmp-colours chooses the pixel bytes of the same picture.
set -eu
run=$1
cd "$run/data"
[ -f ANNULUS.BMP ] || { echo "the interactive run saved no ANNULUS.BMP"; exit 1; }
# config.zrk is read, never written: same bytes, same time stamp.
touch -d '2001-02-03 04:05:06' "$run/home/config.zrk"
cp "$run/home/config.zrk" conf.before
stamp=$(stat -c %Y "$run/home/config.zrk")
"$ZERK" render ANNULUS.PCT -o bw.bmp --home "$run/home"
"$ZERK" render ANNULUS.PCT -o wb.bmp --home "$run/home" --bmp-colours wb
"$ZERK" render ANNULUS.PCT -o screen.bmp --home "$run/home" --bmp-colours screen
cmp conf.before "$run/home/config.zrk"
[ "$(stat -c %Y "$run/home/config.zrk")" = "$stamp" ] || { echo "config.zrk was rewritten"; exit 1; }
# The default is black on white, with the frame of config.zrk: the very bytes
# of the interactive save.
cmp ANNULUS.BMP bw.bmp
# Without config.zrk the frame is drawn: a different picture.
mkdir -p "$run/home2"
cp "$run/home"/*.bgi "$run/home2"/
"$ZERK" render ANNULUS.PCT -o framed.bmp --home "$run/home2"
if cmp -s bw.bmp framed.bmp; then echo "Border of config.zrk made no difference"; exit 1; fi
[ ! -e "$run/home2/config.zrk" ] || { echo "render wrote a config.zrk"; exit 1; }
python3 - <<'PY'
import struct
def load(n):
    d = open(n, 'rb').read()
    off, w, h = struct.unpack_from('<I', d, 10)[0], *struct.unpack_from('<ii', d, 18)
    return d[:off], [d[off + r * w:off + (r + 1) * w] for r in range(h)], off, w, h
hs, scr, off, w, h = load('screen.bmp')
_, bw, *_ = load('bw.bmp')
# Filler columns: the trailing ones that stay 0 even black on white.
d = 0
while d < 3 and all(r[w - 1 - d] == 0 for r in bw):
    d += 1
l = w - d
assert w % 4 == 0 and d == (4 - l % 4) % 4, 'width %d, filler %d' % (w, d)
for name, fg, bg in (('bw.bmp', 0, 15), ('wb.bmp', 15, 0)):
    hx, rows, *_ = load(name)
    assert hx == hs, name + ': header or palette differs from the screen mode'
    for y, (a, b) in enumerate(zip(scr, rows)):
        if any(b[l:]) or any(a[l:]):
            raise SystemExit('%s: filler of row %d not 0' % (name, y))
        for x in range(l):
            if b[x] != (fg if a[x] else bg):
                raise SystemExit('%s: pixel (%d, %d) is %d, screen index %d' % (name, x, y, b[x], a[x]))
used = set(b for r in scr for b in r)
assert len(used) >= 3, 'the screen mode shows only the indices %s' % sorted(used)
PY
