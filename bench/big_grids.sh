#!/usr/bin/env bash
# Whole-process figures of zerk render on big grids against its peers
# (contourpy with json.dump, matplotlib's Agg), inputs and outputs on tmpfs:
# a 1000 x 1000 curvilinear grid to GeoJSON and PNG with 60 levels, the
# render of 500,000 and 2,000,000 nodes, labels on and off. Prints each
# command's best wall time and peak memory of three runs (/usr/bin/time).
#   bench/big_grids.sh ZERK [RUNS]
set -eu
zerk=$1 runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /dev/shm/zerk-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$here/../tools/mkbiggrids.py" "$work" A1M:annulus:1000:1000 A500K:annulus:1000:500 A2M:annulus:2000:1000
best() {  # best NAME COMMAND...: the least wall time and its peak memory
  local name=$1 line t m bt=999 bm=0
  shift
  for _ in $(seq "$runs"); do
    line=$(/usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -1)
    read -r t m <<<"$line"
    if awk "BEGIN{exit !($t < $bt)}"; then bt=$t bm=$m; fi
  done
  printf '%-34s %6.2f s %8d KB\n' "$name" "$bt" "$bm"
}
cd "$work"
best "zerk geojson 1M" "$zerk" render A1M.XY A1M.F2D --driver SVGAHI --levels 60 -o out.geojson
best "contourpy+json geojson 1M" /usr/bin/python3 "$here/peers/contourpy_geojson.py" A1M.XY A1M.F2D out.geojson
best "zerk png 1M" "$zerk" render A1M.XY A1M.F2D --driver SVGAHI --levels 60 -o out.png
best "matplotlib png 1M" /usr/bin/python3 "$here/peers/matplotlib_png.py" A1M.XY A1M.F2D out.png
best "zerk png 1M labels" "$zerk" render A1M.XY A1M.F2D --driver SVGAHI --levels 60 --labels -o out.png
best "zerk geojson 500K" "$zerk" render A500K.XY A500K.F2D --driver SVGAHI --levels 60 -o out.geojson
best "zerk geojson 2M" "$zerk" render A2M.XY A2M.F2D --driver SVGAHI --levels 60 -o out.geojson
