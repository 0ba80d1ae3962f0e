#!/usr/bin/env python3
"""The program's icon, made from a picture the program draws itself.

    mkicon.py ZERK GRID.XY FUNC.F2D OUT.svg

`zerk render` draws the isolines of the grid as SVG in the screen's colours;
the icon is that drawing on a square black tile with rounded corners and
lines thick enough to be seen at 48 by 48 pixels.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def main():
    zerk, grid, func, out = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as tmp:
        drawn = Path(tmp) / "picture.svg"
        subprocess.run([zerk, "render", grid, func, "--bmp-colours", "screen", "--levels", "12",
                        "-o", str(drawn)], check=True)
        svg = drawn.read_text(encoding="utf-8")
    w = float(re.search(r'<svg[^>]* width="([0-9.]+)"', svg).group(1))
    h = float(re.search(r'<svg[^>]* height="([0-9.]+)"', svg).group(1))
    body = svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]
    body = re.sub(r'<rect class="background"[^>]*/>', "", body)
    body = body.replace('stroke-width="1"', 'stroke-width="7"')
    side = max(w, h) * 1.08
    x0, y0 = (w - side) / 2, (h - side) / 2
    Path(out).write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="256" height="256" '
        f'viewBox="{x0:.2f} {y0:.2f} {side:.2f} {side:.2f}">\n'
        f'<rect x="{x0:.2f}" y="{y0:.2f}" width="{side:.2f}" height="{side:.2f}" rx="{side / 8:.2f}" '
        f'fill="#000080"/>\n{body}</svg>\n', encoding="utf-8")


if __name__ == "__main__":
    main()
