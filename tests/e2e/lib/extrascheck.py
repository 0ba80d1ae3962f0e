"""Checks the pictures zerk render draws beyond the screen's: labels, colour
maps and their colour bar, axes.
    extrascheck.py labels OUT.svg [OUT.png]   labels: boxes apart, each on a
                    line of its level, none over the outline (nor, in the
                    PNG of the same picture, over an outline pixel)
    extrascheck.py bands OUT.svg MAP.txt OUT.geojson   cells in the map's
                    band colours, the colour bar's limits those of the bands
    extrascheck.py axes OUT.svg   round ticks, numbers apart, a title"""
import json
import math
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, __import__('os').path.dirname(__file__))
from pictures import read_png  # noqa: E402

SVG = '{http://www.w3.org/2000/svg}'


def path_points(d):
    """The vertices of an M/L path, one list per subpath (Z closes it)."""
    out, cur = [], None
    for cmd, x, y in re.findall(r'([MLZ])\s*(?:(-?[\d.]+)\s+(-?[\d.]+))?', d):
        if cmd == 'M':
            cur = [(float(x), float(y))]
            out.append(cur)
        elif cmd == 'L':
            cur.append((float(x), float(y)))
        elif cmd == 'Z' and cur:
            cur.append(cur[0])
    return out


def seg_dist(p, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    l2 = ex * ex + ey * ey
    t = 0 if l2 == 0 else max(0, min(1, ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / l2))
    return math.hypot(p[0] - a[0] - t * ex, p[1] - a[1] - t * ey)


def seg_hits_box(a, b, box):
    """Segment a-b meets the closed rectangle box (x1, y1, x2, y2)."""
    x1, y1, x2, y2 = box
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - x1), (dx, x2 - a[0]), (-dy, a[1] - y1), (dy, y2 - a[1])):
        if p == 0:
            if q < 0:
                return False
        else:
            t = q / p
            if p < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
    return t0 <= t1


def labels(svg, png=None):
    root = ET.parse(svg).getroot()
    lines = {}
    for e in root.iter(SVG + 'path'):
        if e.get('class') == 'isoline':
            lines.setdefault(e.get('data-level'), []).extend(path_points(e.get('d')))
    outline = [p for e in root.iter(SVG + 'path') if e.get('class') == 'outline' for p in path_points(e.get('d'))]
    got = [g for g in root.iter(SVG + 'g') if g.get('class') == 'label']
    assert got, 'no labels'
    boxes = []
    for g in got:
        level = g.get('data-level')
        box = tuple(int(v) for v in g.get('data-box').split())
        cx, cy = (float(v) for v in re.match(r'translate\(([-\d.]+) ([-\d.]+)\)', g.get('transform')).groups())
        text = g.find(SVG + 'text').text
        # The label stands on a line of its own level, and says that level.
        near = min(seg_dist((cx, cy), a, b) for pl in lines[level] for a, b in zip(pl, pl[1:]))
        assert near <= 0.75, 'label %s at %.1f,%.1f is %.2f px off its line' % (text, cx, cy, near)
        value = float(re.sub(r'[^0-9eE+.-]', '', text))
        assert abs(value - float(level)) <= 0.51 * 10 ** -(len(text.split('.')[-1]) if '.' in text and 'E' not in text.upper() else 0) + 1e-3 * abs(float(level)), (text, level)
        # Within its box (window pixels; the SVG's are half a pixel on).
        assert box[0] <= cx - 0.5 <= box[2] and box[1] <= cy - 0.5 <= box[3], (box, cx, cy)
        for pl in outline:
            for a, b in zip(pl, pl[1:]):
                shifted = (box[0] + 0.5, box[1] + 0.5, box[2] + 0.5, box[3] + 0.5)
                assert not seg_hits_box(a, b, shifted), 'label %s over the outline' % text
        boxes.append((box, text))
    for i, (a, ta) in enumerate(boxes):
        for b, tb in boxes[i + 1:]:
            apart = a[2] < b[0] or b[2] < a[0] or a[3] < b[1] or b[3] < a[1]
            assert apart, 'labels %s %r and %s %r overlap' % (ta, a, tb, b)
    if png:
        _, _, px = read_png(png)
        stroke = [e for e in root.iter(SVG + 'path') if e.get('class') == 'outline'][0].get('stroke')[1:]
        ink = tuple(bytes.fromhex(stroke))
        for box, text in boxes:
            for y in range(box[1], box[3] + 1):
                for x in range(box[0], box[2] + 1):
                    assert px(x, y) != ink, 'outline pixel %d,%d under label %s' % (x, y, text)
    print('%d labels' % len(boxes))


def bands(svg, map_file, geojson):
    root = ET.parse(svg).getroot()
    colours = []
    for line in open(map_file):
        line = line.strip()
        if line and not line.startswith('# ') and line != '#':
            colours.append(line.lower() if line.startswith('#') else '#%02x%02x%02x' % tuple(map(int, line.split())))
    assert len(colours) == 8, 'the test map has a colour per band'
    cells = [e for e in root.iter(SVG + 'path') if e.get('data-band')]
    assert cells, 'no cells'
    for e in cells:
        assert e.get('fill') == colours[int(e.get('data-band')) - 1], (e.get('fill'), e.get('data-band'))
    bar = [e for e in root.iter(SVG + 'rect') if e.get('class') == 'band']
    assert [e.get('fill') for e in bar] == colours, 'the colour bar is not the map'
    limits = [float(e.text) for e in root.iter(SVG + 'text') if e.get('class') == 'limit']
    assert len(limits) == 9 and limits == sorted(limits), limits
    tol = 0.006 * (limits[-1] - limits[0])
    doc = json.load(open(geojson))
    n = 0
    for f in doc['features']:
        p = f['properties']
        if p['kind'] == 'cell':
            n += 1
            assert limits[p['band'] - 1] - tol <= p['value'] <= limits[p['band']] + tol, (p, limits)
    assert n == len(cells), 'cells %d in the GeoJSON, %d in the SVG' % (n, len(cells))
    print('%d cells' % n)


def round_step(values):
    steps = {round(b - a, 9) for a, b in zip(values, values[1:])}
    assert len(steps) == 1, 'uneven ticks %r' % values
    step = abs(steps.pop())
    mant = step / 10 ** math.floor(math.log10(step))
    assert any(abs(mant - m) < 1e-6 for m in (1, 2, 5)), 'step %g is not round' % step


def axes(svg):
    root = ET.parse(svg).getroot()
    texts = list(root.iter(SVG + 'text'))
    xs = sorted((float(e.get('x')), e.text) for e in texts if e.get('class') == 'tick-x')
    ys = sorted((float(e.get('y')), e.text) for e in texts if e.get('class') == 'tick-y')
    assert len(xs) >= 2 and len(ys) >= 2, 'too few ticks'
    round_step([float(t) for _, t in xs])
    round_step([float(t) for _, t in ys])
    assert [float(t) for _, t in xs] == sorted(float(t) for _, t in xs), 'x grows to the right'
    assert [float(t) for _, t in ys] == sorted((float(t) for _, t in ys), reverse=True), 'y grows upwards'
    for (a, ta), (b, tb) in zip(xs, xs[1:]):
        assert b - a >= 4 * (len(ta) + len(tb)) + 8, 'x numbers %s and %s collide' % (ta, tb)
    for (a, _), (b, _) in zip(ys, ys[1:]):
        assert b - a >= 12, 'y numbers collide'
    assert any(e.get('class') == 'title' and e.text for e in texts), 'no title'
    print('%d x ticks, %d y ticks' % (len(xs), len(ys)))


{'labels': labels, 'bands': bands, 'axes': axes}[sys.argv[1]](*sys.argv[2:])
