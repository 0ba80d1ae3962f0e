"""Decoding of the printer streams of zerk for the check.sh scripts of the
output cases: the stream as a list of commands, and the pins it prints."""


class StreamError(Exception):
    pass


def commands(data):
    """Splits a stream into (name, payload) pairs: ('ED', None), ('CR', None),
    ('FEED', n), ('GFX', bytes), ('FONT', code), ('TEXT', bytes), ('CRLF', None)."""
    out, i = [], 0
    while i < len(data):
        c = data[i]
        if c == 0x1B:
            if i + 1 >= len(data):
                raise StreamError('ESC at the end')
            k = data[i + 1]
            if k == 0x40:
                out.append(('ED', None))
                i += 2
            elif k == 0x4A:
                out.append(('FEED', data[i + 2]))
                i += 3
            elif k == 0x4C:
                n = data[i + 2] | (data[i + 3] << 8)
                if i + 4 + n > len(data):
                    raise StreamError('graphics beyond the end')
                out.append(('GFX', bytes(data[i + 4:i + 4 + n])))
                i += 4 + n
            elif k in (0x12, 0x0F):
                out.append(('FONT', k))
                i += 2
            else:
                raise StreamError('unknown ESC %02X' % k)
        elif c == 0x0D and data[i + 1:i + 2] == b'\n':
            out.append(('CRLF', None))
            i += 2
        elif c == 0x0D:
            out.append(('CR', None))
            i += 1
        else:
            j = i
            while j < len(data) and data[j] not in (0x0D, 0x1B):
                j += 1
            out.append(('TEXT', bytes(data[i:j])))
            i = j
    return out


def picture_bands(cmds):
    """The bands of a picture stream: checks the frame (ED, empty margin
    bands, bands of CR / margin / columns / CR ESC J 23 CR, ED) and returns
    (top_bands, left_margin, [columns of each band])."""
    if cmds[0] != ('ED', None) or cmds[-1] != ('ED', None):
        raise StreamError('no reset at both ends')
    body, k, top = cmds[1:-1], 0, 0
    empty = [('GFX', b'\x00'), ('CR', None), ('FEED', 23), ('CR', None)]
    while body[k:k + 4] == empty:
        top += 1
        k += 4
    bands, left = [], None
    while k < len(body):
        b = body[k:k + 6]
        if len(b) < 6 or b[0] != ('CR', None) or b[1][0] != 'GFX' or b[2][0] != 'GFX' \
                or b[3:] != [('CR', None), ('FEED', 23), ('CR', None)]:
            raise StreamError('malformed band at command %d' % k)
        if any(b[1][1]):
            raise StreamError('margin columns not empty')
        if left is None:
            left = len(b[1][1])
        elif left != len(b[1][1]):
            raise StreamError('margin changes between bands')
        bands.append(b[2][1])
        k += 6
    return top, left, bands


def compare_with_screen(bands, px, x1, y1, x2, y2, mult=1, height=480):
    """Failures where the pins of the bands differ from the screen pixels of
    the crop (x1, y1)-(x2, y2) (px(x, y) an RGB tuple; black prints nothing)."""
    fail = []
    rows = 8 // mult
    if len(bands) != (y2 - y1) // rows + 1:
        fail.append('%d bands for rows %d..%d' % (len(bands), y1, y2))
    for b, cols in enumerate(bands):
        if len(cols) != (x2 - x1 + 1) * mult:
            fail.append('band %d has %d columns' % (b, len(cols)))
            continue
        for i, c in enumerate(cols):
            want = 0
            for j in range(8):
                y = y1 + rows * b + j // mult
                if y < height and px(x1 + i // mult, y) != (0, 0, 0):
                    want |= 0x80 >> j
            if want == 0x1A:
                want = 0x19
            if c != want:
                fail.append('band %d column %d: %02X, screen %02X' % (b, i, c, want))
                return fail
    return fail


def drawn_part(px, x1, y1, x2, y2):
    """The bounding box of the non-black pixels strictly inside the rectangle."""
    pts = [(x, y) for y in range(y1 + 1, y2) for x in range(x1 + 1, x2) if px(x, y) != (0, 0, 0)]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def picture_then_legend(data, px, x1, y1, x2, y2):
    """A printer file that holds a picture stream followed by the legend
    stream: the picture ends at its second reset (bands never hold ESC @ at a
    band start, the pins are inside ESC L counts). Checks the picture against
    the screen cropped to the drawn part of (x1, y1)-(x2, y2), with no margins;
    returns (failures, legend commands)."""
    cmds = commands(data)
    k = [i for i, c in enumerate(cmds) if c == ('ED', None)][1]
    top, left, bands = picture_bands(cmds[:k + 1])
    fail = []
    if (top, left) != (0, 0):
        fail.append('margins %d, %d' % (top, left))
    fail += compare_with_screen(bands, px, *drawn_part(px, x1, y1, x2, y2))
    return fail, cmds[k + 1:]


def legend_entry(i, groups=False):
    """The pattern of legend entry i, "i - low < ? < high    ", the limits as
    the short number texts; with groups the two limits are captured."""
    num = r'[ -]\d\.\d\dE[+-]\d\d'
    limit = '(%s)' % num if groups else num
    return r'%d - %s < \? < %s    ' % (i, limit, limit)
