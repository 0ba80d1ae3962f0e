"""Checks a BMP file written by "СохранитьКакBMP" against the screen shot
taken before it:  bmpcheck.py BMP SHOT X1 Y1 X2 Y2 COLOURS MODE
MODE is "bw" (15 where the screen is black, else 0) or "screen" (the
screen's colour index, whose palette entry shows the shot's colour)."""
import struct
import sys

from pictures import read_png


def check(bmp, shot, x1, y1, x2, y2, colours, mode):
    fail = []
    data = open(bmp, 'rb').read()
    l, h = x2 - x1 + 1, y2 - y1 + 1
    d = (4 - l % 4) % 4
    width = l + d
    off = 54 + 4 * colours
    head = struct.unpack('<2sIHHIIiiHHIIiiII', data[:54])
    want = (b'BM', width * h + off, 0, 0, off, 40, width, h, 1, 8, 0, 0, 23000, 23000, 0, 0)
    if head != want:
        fail.append('header %s, want %s' % (head, want))
    if len(data) != off + width * h:
        fail.append('file of %d bytes' % len(data))
        return fail
    pal = [tuple(data[54 + 4 * i:58 + 4 * i]) for i in range(colours)]
    if any(p[3] != 0 for p in pal):
        fail.append('palette reserved bytes not 0')
    _, _, px = read_png(shot)
    used = set()
    for y in range(y1, y2 + 1):
        row = data[off + (y2 - y) * width:off + (y2 - y + 1) * width]
        if any(row[l:]):
            fail.append('filler of row %d not 0' % y)
            break
        for x in range(x1, x2 + 1):
            v, s = row[x - x1], px(x, y)
            used.add(v)
            if mode == 'bw':
                ok = v == (15 if s == (0, 0, 0) else 0)
            else:
                b, g, r, _ = pal[v]
                ok = all(abs(a - c) <= 4 for a, c in zip((r, g, b), s))
            if not ok:
                fail.append('pixel (%d, %d): %d, screen %s' % (x, y, v, s))
                return fail
    return fail, used


if __name__ == '__main__':
    a = sys.argv
    r = check(a[1], a[2], *map(int, a[3:8]), a[8])
    fail, used = r if isinstance(r, tuple) else (r, set())
    print(' '.join(fail) if fail else 'indices %s' % sorted(used))
    sys.exit(1 if fail else 0)
