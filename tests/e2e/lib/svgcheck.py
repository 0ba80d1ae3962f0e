"""Checks an SVG of the batch render against the PNG of the same picture:
the SVG is well-formed XML with an <svg> root of the picture's pixel size
(its viewBox; its width and height the size the picture is shown at, taller
for EGA's pixels), its background is the colour the PNG has most of, and every colour it paints
with is one of the PNG's.
    svgcheck.py OUT.svg WIDTHxHEIGHT [SHOWN_WIDTHxHEIGHT] "rrggbb N" lines of the PNG (stdin)"""
import re
import sys
import xml.etree.ElementTree as ET

SVG = '{http://www.w3.org/2000/svg}'


def main():
    root = ET.parse(sys.argv[1]).getroot()  # raises on XML that is not well-formed
    assert root.tag == SVG + 'svg', 'root element %s' % root.tag
    size = '%sx%s' % (root.get('width'), root.get('height'))
    shown = sys.argv[3] if len(sys.argv) > 3 else sys.argv[2]
    assert size == shown, 'size %s, the picture %s' % (size, shown)
    assert root.get('viewBox') == '0 0 %s %s' % tuple(sys.argv[2].split('x'))
    png = [line.split()[0] for line in sys.stdin if line.strip()]
    background = root.find(SVG + 'rect')
    assert background is not None and background.get('class') == 'background'
    want = '#' + png[0]
    assert background.get('fill') == want, 'background %s, the picture mostly %s' % (background.get('fill'), want)
    # Colours painted: those of the elements drawn, and of the dot patterns
    # that some cell is filled with (a pattern's dots only where it has any).
    patterns = {p.get('id'): p for p in root.iter(SVG + 'pattern')}
    inside = {id(c) for p in patterns.values() for c in p.iter()}
    drawn = [e for e in root.iter() if id(e) not in inside]
    used = set()
    for e in drawn:
        for attr in ('fill', 'stroke'):
            v = e.get(attr) or ''
            ref = re.fullmatch(r'url\(#(.+)\)', v)
            if ref:
                p = patterns[ref.group(1)]
                used.add(p.find(SVG + 'rect').get('fill')[1:])
                if p.find(SVG + 'path').get('d'):
                    used.add(p.find(SVG + 'path').get('fill')[1:])
            elif re.fullmatch(r'#[0-9a-f]{6}', v):
                used.add(v[1:])
    stray = used - set(png)
    assert not stray, 'colours %s are not in the picture' % sorted(stray)
    print('%s, %d colours' % (size, len(used)))


main()
