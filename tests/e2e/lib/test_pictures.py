#!/usr/bin/env python3
"""The picture reader of the end-to-end cases on pictures made here: BMP
files laid out like the program's, PNGs of each kind it writes, and the
queries on a small picture."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402
from pictures import Failure, Image  # noqa: E402


def make_bmp(rows, palette=16, top_down=False):
    """16 palette entries while ClrUsed is 0, rows bottom up, each padded with
    zero bytes to a multiple of 4; rows[0] is the top row. Entry i is
    r = i, g = 16*i, b = 255 - i."""
    w, h = len(rows[0]), len(rows)
    stride, off = (w + 3) // 4 * 4, 54 + 4 * palette
    b = bytearray(off + stride * h)
    b[0:2] = b'BM'
    struct.pack_into('<I', b, 2, len(b))
    struct.pack_into('<I I i i H H', b, 10, off, 40, w, -h if top_down else h, 1, 8)
    for i in range(palette):
        b[54 + 4 * i:58 + 4 * i] = bytes([255 - i, (16 * i) & 255, i, 0])
    for row in range(h):
        y = row if top_down else h - 1 - row
        b[off + stride * row:off + stride * row + w] = bytes(rows[y])
    return b


def palette_rgb(i):
    return (i << 16) | (((16 * i) & 255) << 8) | (255 - i)


def make_png(width, height, colour, depth, lines, plte=b'', filt=0):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(bytes([filt]) + bytes(l) for l in lines)
    return (pictures.PNG_MAGIC + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, 0)) +
            (chunk(b'PLTE', plte) if plte else b'') + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


class DecodeBmp(unittest.TestCase):
    def test_reads_rows_in_screen_order_with_their_palette_colours(self):
        rows = [[1, 2, 3], [4, 5, 15]]
        for top_down in (False, True):
            with self.subTest(top_down=top_down):
                img = pictures.decode_bmp(make_bmp(rows, 16, top_down))
                self.assertEqual((img.width, img.height), (3, 2))  # the padding byte is not a pixel
                for y in range(2):
                    for x in range(3):
                        self.assertEqual(img.indices[y][x], rows[y][x])
                        self.assertEqual(img.at(x, y), palette_rgb(rows[y][x]))

    def test_refuses_what_it_cannot_read(self):
        rows = [[1, 2, 3, 4], [5, 6, 7, 8]]

        def put16(b, at, v):
            struct.pack_into('<H', b, at, v)

        def put32(b, at, v):
            struct.pack_into('<I', b, at, v)
        spoils = {
            'magic': lambda b: b.__setitem__(1, ord('X')),
            '4 bits per pixel': lambda b: put16(b, 28, 4),
            'compressed': lambda b: put32(b, 30, 1),
            'truncated pixels': lambda b: b.pop(),
            'offset beyond the file': lambda b: put32(b, 10, 5000),
            'offset inside the header': lambda b: put32(b, 10, 20),
            'zero width': lambda b: put32(b, 18, 0),
            'index beyond the palette': lambda b: b.__setitem__(54 + 64, 16),
            'too short for a header': lambda b: b.__delitem__(slice(30, None)),
        }
        for name, spoil in spoils.items():
            with self.subTest(name):
                b = make_bmp(rows)
                spoil(b)
                with self.assertRaises(Failure) as e:
                    pictures.decode_bmp(bytes(b))
                self.assertTrue(str(e.exception))

    def test_a_256_entry_palette_reaches_every_index(self):
        img = pictures.decode_bmp(make_bmp([[0, 200, 255, 17]], 256))
        self.assertEqual(img.indices[0][1], 200)
        self.assertEqual(img.at(2, 0), palette_rgb(255) & 0xFFFFFF)


class DecodePng(unittest.TestCase):
    def test_every_kind_the_program_writes(self):
        plte = bytes([0, 0, 0, 170, 0, 0, 85, 85, 255])
        rgb = [0x000000, 0xAA0000, 0x5555FF]
        cases = {
            'rgb': make_png(3, 1, 2, 8, [bytes.fromhex('000000aa00005555ff')]),
            'palette 8 bits': make_png(3, 1, 3, 8, [[0, 1, 2]], plte),
            'palette 4 bits': make_png(3, 1, 3, 4, [[0x01, 0x20]], plte),
            'palette 1 bit': make_png(3, 1, 3, 1, [[0b01000000]], plte[:6]),
        }
        for name, data in cases.items():
            with self.subTest(name):
                img = pictures.decode_png(data)
                self.assertEqual((img.width, img.height), (3, 1))
                want = rgb if name != 'palette 1 bit' else [0, 0xAA0000, 0]
                self.assertEqual(img.rows[0], want)

    def test_row_filters(self):
        # Two rows of one RGB pixel each, the second filtered against the first.
        first = bytes([10, 20, 30])
        for filt, second, want in [(1, [5, 6, 7], 0x050607), (2, [1, 1, 1], 0x0B151F),
                                   (3, [1, 1, 1], 0x060B10), (4, [1, 1, 1], 0x0B151F)]:
            with self.subTest(filter=filt):
                def chunk(kind, body):
                    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
                raw = b'\0' + first + bytes([filt]) + bytes(second)
                data = (pictures.PNG_MAGIC + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 2, 8, 2, 0, 0, 0)) +
                        chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
                img = pictures.decode_png(data)
                self.assertEqual(img.rows[0][0], 0x0A141E)
                self.assertEqual(img.rows[1][0], want)

    def test_crop_written_reads_back(self):
        img = Image(2, 2, [[1, 2], [3, 0xFFFFFF]])
        with tempfile.TemporaryDirectory() as d:
            p = os.path.join(d, 'a.png')
            rc, _, _ = pictures.run_query(p, ['size'], {})
            self.assertEqual(rc, 2)  # no file yet
            with open(p, 'wb') as f:
                f.write(pictures.encode_png(img))
            self.assertEqual(pictures.load(p).rows, img.rows)


class Rgb(unittest.TestCase):
    def test_parses_six_hex_digits_only(self):
        cases = {'aa0000': 0xAA0000, '5555FF': 0x5555FF, '000000': 0, 'ffffff': 0xFFFFFF, 'fff': None,
                 'aa00000': None, 'gg0000': None, '': None, '#aa000': None}
        for text, want in cases.items():
            self.assertEqual(pictures.parse_rgb(text), want, text)


class Queries(unittest.TestCase):
    """A 5x4 picture: black, with a red L and one blue pixel."""
    RED, BLUE = 0xAA0000, 0x5555FF

    def setUp(self):
        rows = [[0] * 5 for _ in range(4)]
        rows[1][1] = rows[2][1] = rows[2][3] = self.RED
        rows[0][4] = self.BLUE
        self.img = Image(5, 4, rows)

    def test_count_and_bbox_keep_to_the_rectangle(self):
        img, whole = self.img, pictures.whole(self.img)
        self.assertEqual(pictures.count(img, self.RED, whole), 3)
        self.assertEqual(pictures.count(img, self.RED, (2, 0, 4, 3)), 1)
        self.assertEqual(pictures.count(img, 0, whole), 16)
        self.assertEqual(pictures.bbox(img, self.RED, whole), (1, 1, 3, 2))
        self.assertEqual(pictures.bbox(img, self.RED, (0, 0, 2, 3)), (1, 1, 1, 2))
        self.assertEqual(pictures.bbox(img, self.BLUE, whole), (4, 0, 4, 0))
        self.assertIsNone(pictures.bbox(img, self.BLUE, (0, 1, 4, 3)))
        self.assertIsNone(pictures.bbox(img, 0x123456, whole))

    def test_inside_needs_a_well_formed_rectangle_in_the_picture(self):
        img = self.img
        self.assertTrue(pictures.inside(img, pictures.whole(img)))
        self.assertTrue(pictures.inside(img, (4, 3, 4, 3)))
        for r in [(0, 0, 5, 3), (0, 0, 4, 4), (-1, 0, 2, 2), (3, 0, 2, 2)]:
            self.assertFalse(pictures.inside(img, r), r)

    def test_crop_and_same_agree(self):
        part = pictures.crop(self.img, (1, 1, 3, 2))
        self.assertEqual((part.width, part.height), (3, 2))
        self.assertEqual(part.at(0, 0), self.RED)
        self.assertEqual(part.at(2, 1), self.RED)
        self.assertEqual(part.at(1, 0), 0)
        other = Image(5, 4, [list(r) for r in self.img.rows])
        whole = pictures.whole(self.img)
        self.assertTrue(pictures.same(self.img, other, whole))
        other.rows[0][4] = self.RED
        self.assertFalse(pictures.same(self.img, other, whole))
        self.assertTrue(pictures.same(self.img, other, (0, 0, 3, 3)))

    def test_answers_and_exit_codes(self):
        with tempfile.TemporaryDirectory() as d:
            p = os.path.join(d, 'p.png')
            with open(p, 'wb') as f:
                f.write(pictures.encode_png(self.img))
            cache = {}
            cases = [
                (['size'], 0, ['5x4']), (['pixel', '4', '0'], 0, ['5555ff']),
                (['count', 'aa0000'], 0, ['3']), (['bbox', 'aa0000', '0', '0', '2', '3'], 0, ['1 1 1 2']),
                (['bbox', '123456'], 1, ['none']), (['colours', '0', '0', '4', '1'], 0, ['000000 8', '5555ff 1', 'aa0000 1']),
                (['same', p], 0, []), (['same_at', '1', '1', p, '1', '1', '1', '2'], 0, []),
                (['same_at', '1', '1', p, '0', '1', '1', '2'], 1, []),
                (['count', 'aa0000', '0', '0', '5', '3'], 2, []), (['index', '0', '0'], 2, []),
                (['frobnicate'], 2, []),
            ]
            for args, rc, out in cases:
                with self.subTest(args=args):
                    got_rc, got_out, _ = pictures.run_query(p, args, cache)
                    self.assertEqual(got_rc, rc)
                    if out:
                        self.assertEqual(got_out, out)


if __name__ == '__main__':
    unittest.main()
