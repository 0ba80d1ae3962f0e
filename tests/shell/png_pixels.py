"""Pixels of the PNG shots of the scripted runs, for the check.sh scripts of
the shell's end-to-end cases (8-bit RGB PNGs as the program writes them)."""
import struct
import zlib


def read_png(path):
    """Returns (width, height, px) where px(x, y) is an (r, g, b) tuple."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ': not a PNG file')
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour != 2:
                raise ValueError(path + ': not 8-bit RGB')
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    stride, rows, prev, i = width * 3, [], bytearray(width * 3), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = prev[x]
            c = prev[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[x] = (line[x] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][3 * x:3 * x + 3])


def region(path, x1, y1, x2, y2):
    """The pixels of the rectangle (inclusive), row after row."""
    _, _, px = read_png(path)
    return [px(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)]
