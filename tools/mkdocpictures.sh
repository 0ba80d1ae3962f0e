#!/usr/bin/env bash
# Makes the pictures of the README's examples of zerk render (docs/pictures/)
# from the bundled examples, a table and a NetCDF file made here (ncgen of
# netcdf-bin), and a 1,000,000-node grid of tools/mkbiggrids.py.
#   tools/mkdocpictures.sh [ZERK]   (default: build/zerk)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
zerk=$(realpath "${1:-$top/build/zerk}")
out=$top/docs/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp "$top"/examples/*.XY "$top"/examples/*.F2D "$work"/
cd "$work"
r() { "$zerk" render "$@"; }

# A table of the annulus (i j x y f with a header) and a NetCDF file of a
# wave on a curvilinear patch of the sphere, 2-D lon and lat, two times.
python3 - <<'PY'
import math
lines = open('ANNULUS.XY', 'rb').read().decode('cp866').split('\r\n')
nx, ny = map(int, lines[1].split())
xy = [lines[2 + k].split() for k in range(nx * ny)]
f = open('ANNULUS.F2D', 'rb').read().decode('cp866').split('\r\n')[3:3 + nx * ny]
with open('annulus.csv', 'w') as o:
    o.write('i,j,x,y,f\n')
    for k in range(nx * ny):
        o.write('%d,%d,%s,%s,%s\n' % (k // ny + 1, k % ny + 1, xy[k][0], xy[k][1], f[k].strip()))
NX, NY = 60, 40
lon = [[20 + 0.5 * i + 0.1 * j for i in range(NX)] for j in range(NY)]
lat = [[40 + 0.4 * j - 0.05 * i for i in range(NX)] for j in range(NY)]
def h(t, a, b):
    return math.sin(0.25 * a + t) * math.cos(0.3 * b) + 0.5 * math.exp(-((a - 35) ** 2 + (b - 48) ** 2) / 8)
with open('wave.cdl', 'w') as o:
    o.write('netcdf wave {\ndimensions:\n time = 2 ; y = %d ; x = %d ;\nvariables:\n' % (NY, NX))
    o.write(' double lon(y, x) ; lon:units = "degrees_east" ;\n double lat(y, x) ; lat:units = "degrees_north" ;\n')
    o.write(' float h(time, y, x) ; h:coordinates = "lon lat" ; h:long_name = "wave height" ;\ndata:\n')
    flat = lambda rows: ', '.join('%.4f' % v for r in rows for v in r)
    o.write(' lon = %s ;\n lat = %s ;\n' % (flat(lon), flat(lat)))
    o.write(' h = %s ;\n}\n' % ', '.join('%.4f' % h(t, lon[j][i], lat[j][i])
                                        for t in range(2) for j in range(NY) for i in range(NX)))
PY
ncgen -o wave.nc wave.cdl
python3 "$top/tools/mkbiggrids.py" . C1M:channel:1000:1000

r SECTOR.XY SECTOR.F2D --style tone --driver VGA -o "$out/tone-borders-on.png"
r SECTOR.XY SECTOR.F2D --style tone --driver VGA --cell-borders off -o "$out/tone-borders-off.png"
r SECTOR.XY SECTOR.F2D --style tone --driver VGA --cell-borders off --colours viridis --legend \
  --axes --title "Two hills and a wave, 16000 nodes" -o "$out/tone-viridis.png"
r SECTOR.XY SECTOR.F2D --style tone --driver VGA --cell-borders off --colours cividis --continuous \
  --legend -o "$out/tone-continuous.png"
r ANNULUS.XY ANNULUS.F2D --driver VGA --levels 14 --labels --label-format %.2f -o "$out/labels.png"
r ANNULUS.XY ANNULUS.F2D --driver VGA --levels 14 --labels --label-format %.2f --line-colours viridis \
  --axes --title "Flow past a cylinder" -o "$out/labels-axes.png"
r annulus.csv --driver VGA --levels 20 -o "$out/table.png"
r wave.nc --var h --index time=1 --driver VGA --style tone --cell-borders off --colours viridis \
  --continuous --legend --axes --title "wave height, time 1" -o "$out/netcdf.png"
r C1M.XY C1MC.F2D --style tone --driver VGA --cell-borders off --colours viridis --legend \
  -o "$out/million.png"
ls -la "$out"
