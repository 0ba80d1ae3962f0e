#!/usr/bin/env python3
"""The pictures of the end-to-end cases: screen shots and rendered PNGs and
the program's own BMP files, read in one place, and the questions the
check.sh scripts ask about them.

    pictures.py FILE QUERY ...   answers one question (see run_query)
    pictures.py serve            answers a question per line of standard
                                 input, each as "RC N" and N lines of output;
                                 pictures read once are kept (gfxcheck.sh)

Python scripts import read_png and region. Rectangles are inclusive corners
x1 y1 x2 y2 and must lie inside the picture. Exit 0 = answered (or equal),
1 = colour absent (bbox) or pictures differ (same), 2 = bad use or an
unreadable file."""
import array
import itertools
import os
import shlex
import struct
import sys
import zlib

PNG_MAGIC = b'\x89PNG\r\n\x1a\n'


class Failure(Exception):
    pass


class Image:
    """rows[y][x] is the colour 0xrrggbb; indices[y][x] the palette index of a
    BMP file (None for a PNG)."""

    def __init__(self, width, height, rows, indices=None):
        self.width, self.height, self.rows, self.indices = width, height, rows, indices

    def at(self, x, y):
        return self.rows[y][x]


def _add_bytes(a, b):
    """Bytewise sum modulo 256 of two equally long byte strings, worked out on
    whole integers: the low seven bits of each byte add without a carry out
    of the byte, the top bits by exclusive or."""
    n = len(a)
    low, top = int.from_bytes(b'\x7f' * n, 'big'), int.from_bytes(b'\x80' * n, 'big')
    x, y = int.from_bytes(a, 'big'), int.from_bytes(b, 'big')
    return bytearray((((x & low) + (y & low)) ^ ((x ^ y) & top)).to_bytes(n, 'big'))


def _unfilter(raw, height, stride, bpp):
    """The scanlines of a PNG without their filter bytes."""
    rows, prev, i = [], bytearray(stride), 0
    mod = (255).__and__
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for c in range(bpp):
                line[c::bpp] = bytes(map(mod, itertools.accumulate(line[c::bpp])))
        elif kind == 2:
            line = _add_bytes(line, prev)
        elif kind == 3:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + (a + prev[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise Failure('unknown PNG row filter %d' % kind)
        rows.append(line)
        prev = line
    return rows


def _rgb_row(line, width):
    """The colours 0xrrggbb of a row of RGB bytes."""
    quad = bytearray(4 * width)
    if sys.byteorder == 'little':
        quad[0::4], quad[1::4], quad[2::4] = line[2::3], line[1::3], line[0::3]
    else:
        quad[1::4], quad[2::4], quad[3::4] = line[0::3], line[1::3], line[2::3]
    return array.array('I', bytes(quad)).tolist()


def decode_png(data):
    """A non-interlaced PNG: RGB or RGBA of 8 bits, or grey or palette of 1 to 8 bits."""
    if data[:8] != PNG_MAGIC:
        raise Failure('not a PNG file')
    pos, idat, head, plte = 8, [], None, b''
    while pos + 8 <= len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            head = struct.unpack('>IIBBBBB', body[:13])
        elif kind == b'PLTE':
            plte = body
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    if head is None:
        raise Failure('PNG without a header')
    width, height, depth, colour, _, _, interlace = head
    if interlace:
        raise Failure('interlaced PNG')
    if colour == 2 and depth == 8:
        bpp, stride = 3, width * 3
    elif colour == 6 and depth == 8:  # RGBA (rasterised SVG): the alpha is dropped
        bpp, stride = 4, width * 4
    elif colour in (0, 3) and depth in (1, 2, 4, 8):
        bpp, stride = 1, (width * depth + 7) // 8
    else:
        raise Failure('PNG colour type %d of %d bits' % (colour, depth))
    try:
        raw = zlib.decompress(b''.join(idat))
    except zlib.error as e:
        raise Failure('PNG data: %s' % e)
    if len(raw) < height * (stride + 1):
        raise Failure('PNG data too short')
    lines = _unfilter(raw, height, stride, bpp)
    if colour == 2:
        return Image(width, height, [_rgb_row(l, width) for l in lines])
    if colour == 6:
        return Image(width, height, [_rgb_row(bytearray(b for i, b in enumerate(l) if i % 4 != 3), width)
                                     for l in lines])
    if colour == 3:
        table = [(plte[3 * i] << 16) | (plte[3 * i + 1] << 8) | plte[3 * i + 2]
                 for i in range(len(plte) // 3)]
    else:
        top = (1 << depth) - 1
        table = [(v * 255 // top) * 0x010101 for v in range(top + 1)]
    per_byte, mask = 8 // depth, (1 << depth) - 1
    rows = []
    for l in lines:
        if depth == 8:
            values = l[:width]
        else:
            values = [(l[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask for x in range(width)]
        try:
            rows.append([table[v] for v in values])
        except IndexError:
            raise Failure('pixel index beyond the palette of %d' % len(table))
    return Image(width, height, rows)


def decode_bmp(data):
    """An uncompressed 8-bit palette BMP (bottom-up or top-down rows, each row
    padded to 4 bytes)."""
    if len(data) < 54 or data[:2] != b'BM':
        raise Failure('not a BMP file')
    off_bits, info_size, width, height = struct.unpack('<I I i i', data[10:26])
    bit_count, compression = struct.unpack('<H I', data[28:34])
    if info_size < 40 or bit_count != 8 or compression != 0:
        raise Failure('only uncompressed 8-bit BMP files are read')
    if width <= 0 or height == 0 or width > 65535 or abs(height) > 65535:
        raise Failure('bad picture size')
    # The palette fills the gap up to the pixels: the program writes 16
    # entries in its 16-colour modes although ClrUsed says 0.
    pal_at = 14 + info_size
    if off_bits < pal_at or off_bits > len(data):
        raise Failure('bad pixel offset')
    count = min((off_bits - pal_at) // 4, 256)
    palette = [(data[pal_at + 4 * i + 2] << 16) | (data[pal_at + 4 * i + 1] << 8) | data[pal_at + 4 * i]
               for i in range(count)]
    h, stride = abs(height), (width + 3) // 4 * 4
    if off_bits + stride * h > len(data):
        raise Failure('file too short for its pixels')
    indices = [None] * h
    for row in range(h):
        y = h - 1 - row if height > 0 else row
        indices[y] = list(data[off_bits + stride * row:off_bits + stride * row + width])
    rows = []
    for line in indices:
        bad = [v for v in line if v >= count]
        if bad:
            raise Failure('pixel index %d beyond the palette of %d' % (bad[0], count))
        rows.append([palette[v] for v in line])
    return Image(width, h, rows, indices)


def load(path):
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError:
        raise Failure('cannot open ' + path)
    try:
        return decode_bmp(data) if data[:2] == b'BM' else decode_png(data)
    except Failure as e:
        raise Failure('%s: %s' % (path, e))


def encode_png(img):
    """An 8-bit RGB PNG of the picture."""
    raw = b''.join(b'\0' + b''.join(c.to_bytes(3, 'big') for c in row) for row in img.rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (PNG_MAGIC + chunk(b'IHDR', struct.pack('>IIBBBBB', img.width, img.height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def parse_rgb(text):
    if len(text) != 6 or any(c not in '0123456789abcdefABCDEF' for c in text):
        return None
    return int(text, 16)


def whole(img):
    return (0, 0, img.width - 1, img.height - 1)


def inside(img, r):
    x1, y1, x2, y2 = r
    return 0 <= x1 <= x2 < img.width and 0 <= y1 <= y2 < img.height


def count(img, c, r):
    x1, y1, x2, y2 = r
    return sum(img.rows[y][x1:x2 + 1].count(c) for y in range(y1, y2 + 1))


def bbox(img, c, r):
    """Smallest rectangle holding every pixel of the colour; None when absent."""
    x1, y1, x2, y2 = r
    box = None
    for y in range(y1, y2 + 1):
        part = img.rows[y][x1:x2 + 1]
        if c not in part:
            continue
        lo, hi = x1 + part.index(c), x2 - part[::-1].index(c)
        box = (lo, y, hi, y) if box is None else (min(box[0], lo), box[1], max(box[2], hi), y)
    return box


def same(a, b, r):
    x1, y1, x2, y2 = r
    return all(a.rows[y][x1:x2 + 1] == b.rows[y][x1:x2 + 1] for y in range(y1, y2 + 1))


def crop(img, r):
    x1, y1, x2, y2 = r
    return Image(x2 - x1 + 1, y2 - y1 + 1, [img.rows[y][x1:x2 + 1] for y in range(y1, y2 + 1)])


# --- the queries -----------------------------------------------------------------

def _number(text):
    try:
        return int(text)
    except ValueError:
        raise Failure('not a number: ' + text)


def _colour(text):
    c = parse_rgb(text)
    if c is None:
        raise Failure('not a colour rrggbb: ' + text)
    return c


def _rect(args, at, img, required):
    if len(args) == at and not required:
        return whole(img)
    if len(args) < at + 4:
        raise Failure('a rectangle needs x1 y1 x2 y2')
    r = tuple(_number(a) for a in args[at:at + 4])
    if not inside(img, r):
        raise Failure('rectangle outside the picture')
    return r


def _expect(args, lo, hi):
    if not lo <= len(args) <= hi:
        raise Failure('wrong number of arguments for ' + args[0])


def run_query(path, args, cache):
    """(exit code, output lines, message) of one question:
        size                          WxH
        pixel X Y                     rrggbb
        index X Y                     palette index (BMP only)
        count rrggbb [RECT]           number of pixels of the colour
        bbox rrggbb [RECT]            x1 y1 x2 y2 of the colour, or "none"
        colours [RECT]                "rrggbb N" per colour, most frequent first
        crop RECT OUT.png             writes the rectangle as a PNG
        same OTHER [RECT]             equal pixels (and equal sizes without RECT)
        same_at X Y OTHER X2 Y2 W H   the W by H pixels at (X, Y) equal those at (X2, Y2) of OTHER
    """
    def get(p):
        key = (p, os.stat(p).st_mtime_ns) if os.path.exists(p) else (p, None)
        if key not in cache:
            cache[key] = load(p)
        return cache[key]
    try:
        if not args:
            raise Failure('no query')
        img, q = get(path), args[0]
        if q == 'size':
            _expect(args, 1, 1)
            return 0, ['%dx%d' % (img.width, img.height)], ''
        if q in ('pixel', 'index'):
            _expect(args, 3, 3)
            x, y = _number(args[1]), _number(args[2])
            if not inside(img, (x, y, x, y)):
                raise Failure('pixel outside the picture')
            if q == 'pixel':
                return 0, ['%06x' % img.at(x, y)], ''
            if img.indices is None:
                raise Failure('index needs a BMP file')
            return 0, [str(img.indices[y][x])], ''
        if q in ('count', 'bbox'):
            _expect(args, 2, 6)
            c, r = _colour(args[1]), _rect(args, 2, img, False)
            if q == 'count':
                return 0, [str(count(img, c, r))], ''
            box = bbox(img, c, r)
            return (1, ['none'], '') if box is None else (0, ['%d %d %d %d' % box], '')
        if q == 'colours':
            _expect(args, 1, 5)
            x1, y1, x2, y2 = _rect(args, 1, img, False)
            seen = {}
            for y in range(y1, y2 + 1):
                for c in img.rows[y][x1:x2 + 1]:
                    seen[c] = seen.get(c, 0) + 1
            order = sorted(seen.items(), key=lambda e: (-e[1], e[0]))
            return 0, ['%06x %d' % e for e in order], ''
        if q == 'crop':
            _expect(args, 6, 6)
            r = _rect(args, 1, img, True)
            try:
                with open(args[5], 'wb') as f:
                    f.write(encode_png(crop(img, r)))
            except OSError:
                raise Failure('cannot write ' + args[5])
            return 0, [], ''
        if q == 'same':
            _expect(args, 2, 6)
            other = get(args[1])
            if len(args) == 2 and (other.width, other.height) != (img.width, img.height):
                return 1, [], 'sizes differ: %dx%d and %dx%d' % (img.width, img.height, other.width, other.height)
            r = _rect(args, 2, img, False)
            if not inside(other, r):
                raise Failure('rectangle outside the other picture')
            return (0, [], '') if same(img, other, r) else (1, [], 'pictures differ')
        if q == 'same_at':
            _expect(args, 8, 8)
            x, y, x2, y2, w, h = (_number(a) for a in args[1:3] + args[4:8])
            other = get(args[3])
            a = crop(img, _rect([str(x), str(y), str(x + w - 1), str(y + h - 1)], 0, img, True))
            b = crop(other, _rect([str(x2), str(y2), str(x2 + w - 1), str(y2 + h - 1)], 0, other, True))
            return (0, [], '') if a.rows == b.rows else (1, [], 'pictures differ')
        raise Failure('unknown query ' + q)
    except Failure as e:
        return 2, [], 'pictures: %s' % e


def serve():
    cache = {}
    for line in sys.stdin:
        words = shlex.split(line)
        rc, out, why = (2, [], 'pictures: no file') if not words else run_query(words[0], words[1:], cache)
        # The message goes with the answer, as 2>&1 would put it.
        if why:
            out = out + [why]
        sys.stdout.write('%d %d\n' % (rc, len(out)) + ''.join(o + '\n' for o in out))
        sys.stdout.flush()


def read_png(path):
    """(width, height, px) where px(x, y) is an (r, g, b) tuple."""
    img = load(path)
    return img.width, img.height, lambda x, y: tuple(img.rows[y][x].to_bytes(3, 'big'))


def region(path, x1, y1, x2, y2):
    """The pixels of the rectangle (inclusive), row after row, as (r, g, b)."""
    img = load(path)
    return [tuple(c.to_bytes(3, 'big')) for y in range(y1, y2 + 1) for c in img.rows[y][x1:x2 + 1]]


def main(argv):
    if len(argv) == 2 and argv[1] == 'serve':
        serve()
        return 0
    if len(argv) < 3:
        sys.stderr.write('usage: pictures.py FILE size|pixel|index|count|bbox|colours|crop|same|same_at ...\n'
                         '       pictures.py serve\n')
        return 2
    rc, out, why = run_query(argv[1], argv[2:], {})
    for o in out:
        print(o)
    if why:
        sys.stderr.write(why + '\n')
    return rc


if __name__ == '__main__':
    sys.exit(main(sys.argv))
