#!/usr/bin/env bash
# Grids past the format's 16000 nodes in zerk render: an annulus of 250,000
# and a channel of 1,000,000 nodes, made here, drawn to every output; the
# isolines' points lie on cell edges. A grid of 16000 nodes still gives the
# very bytes it gave before grids could be larger.
#   big_grids.sh ZERK_EXE EXAMPLES_DIR HOME_DIR
set -u
zerk=$1 examples=$2 home=$3
src=$(cd "$(dirname "$0")/../.." && pwd)
lib=$src/tests/e2e/lib
pictures=$lib/pictures.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
say() { echo "FAIL: $*"; fail=1; }
render() {  # render OUT ARGS...
  local out=$1
  shift
  "$zerk" render "$@" -o "$out" --home "$home" 2>err.txt || { say "render $* -o $out: $(cat err.txt)"; return 1; }
  [ -s "$out" ] || { say "render $* -o $out wrote nothing"; return 1; }
}

# 16000 nodes: byte for byte as before.
for style in isolines tone; do
  for ext in bmp png svg geojson csv; do
    legend=()
    [ "$ext" = svg ] && legend=(--legend)
    render "sector-$style.$ext" "$examples/SECTOR.XY" "$examples/SECTOR.F2D" --style $style --driver SVGAHI \
      --levels 60 --grid on "${legend[@]}"
  done
done
sha256sum -c --quiet "$src/tests/e2e/inputs/sector-16000.sha256" || say "a 16000-node picture changed"

python3 "$src/tools/mkbiggrids.py" . A250K:annulus:1000:250 C1M:channel:1000:1000 || exit 1
for grid in A250K C1M; do
  cells=$(head -2 $grid.XY | tail -1 | tr -d '\r' | awk '{print ($1 - 1) * ($2 - 1)}')
  for ext in bmp png svg geojson csv; do render "$grid-iso.$ext" $grid.XY $grid.F2D --driver SVGAHI --levels 60; done
  [ "$(head -c 2 "$grid-iso.bmp")" = BM ] || say "$grid-iso.bmp is no BMP"
  # SVGAHI's picture window.
  [ "$("$pictures" "$grid-iso.png" size)" = 902x731 ] || say "$grid-iso.png is $("$pictures" "$grid-iso.png" size)"
  rsvg-convert -o "$grid-svg.png" "$grid-iso.svg" || say "$grid-iso.svg does not rasterise"
  [ "$("$pictures" "$grid-svg.png" size)" = 902x731 ] || say "$grid-iso.svg is $("$pictures" "$grid-svg.png" size)"
  "$pictures" "$grid-iso.png" colours | python3 "$lib/svgcheck.py" "$grid-iso.svg" 902x731 >/dev/null ||
    say "$grid-iso.svg against $grid-iso.png"
  python3 "$lib/geocheck.py" $grid.XY "$grid-iso.geojson" "$grid-iso.csv" >geo.txt || say "$grid-iso.geojson / .csv"
  read -r lines _ points _ <geo.txt
  [ "${points:-0}" -gt 10000 ] || say "$grid: only ${points:-no} isoline points"
  # The tone picture's cells, each in every text output, written whole.
  for ext in bmp png svg geojson csv; do render "$grid-tone.$ext" $grid.XY ${grid}C.F2D --style tone; done
  [ "$(grep -c 'data-band=' "$grid-tone.svg")" = "$cells" ] || say "$grid-tone.svg lacks cells"
  tail -c 7 "$grid-tone.svg" | grep -q '</svg>' || say "$grid-tone.svg is cut short"
  [ "$(grep -o '"kind":"cell"' "$grid-tone.geojson" | wc -l)" = "$cells" ] || say "$grid-tone.geojson lacks cells"
  [ "$(wc -l <"$grid-tone.csv")" = $((5 * cells + 1)) ] || say "$grid-tone.csv lacks rows"
done
exit $fail
