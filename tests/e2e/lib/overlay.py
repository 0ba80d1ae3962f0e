"""Checks that an SVG of the batch render overlays its picture: rasterised
without smoothing, at least the fraction MIN of the picture's pixels that
are not background have the same colour in the raster. Lines drawn by
another rasteriser differ at some steps; a picture shifted by one pixel, or
dot patterns laid out of step with the screen's, fall far below.
    overlay.py PICTURE.png RASTER.png MIN (the same size)"""
import sys

from pictures import read_png


def main():
    w, h, pic = read_png(sys.argv[1])
    rw, rh, ras = read_png(sys.argv[2])
    assert (w, h) == (rw, rh), 'sizes %dx%d and %dx%d' % (w, h, rw, rh)
    background = pic(0, 0)
    ink = [(x, y) for y in range(h) for x in range(w) if pic(x, y) != background]
    assert ink, 'the picture is empty'
    same = sum(1 for x, y in ink if ras(x, y) == pic(x, y)) / len(ink)
    if same < float(sys.argv[3]):
        sys.exit('%.3f of %d picture pixels in the raster, want %s' % (same, len(ink), sys.argv[3]))
    print('%.3f of %d' % (same, len(ink)))


main()
