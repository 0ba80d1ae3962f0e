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
