#!/usr/bin/env bash
# The pictures zerk render draws beyond the screen's: tone cells without
# their outlines, colour maps and the colour bar, labels on the isolines,
# axes and a title; each SVG well-formed and rasterised by rsvg-convert.
#   render_extras.sh ZERK_EXE EXAMPLES_DIR HOME_DIR
set -u
zerk=$1 examples=$2 home=$3
lib=$(cd "$(dirname "$0")/lib" && pwd)
pictures=$lib/pictures.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples"/SECTOR.* "$examples"/ANNULUS.* .
fail=0
say() { echo "FAIL: $*"; fail=1; }
render() {  # render OUT ARGS...
  local out=$1
  shift
  "$zerk" render "$@" -o "$out" --home "$home" 2>err.txt || { say "render $* -o $out: $(cat err.txt)"; return 1; }
  case $out in *.svg) rsvg-convert -o "$out.png" "$out" || say "$out does not rasterise" ;; esac
}

# Cell outlines: off shows more of the bands' dots, on is the picture as it was.
render on.png SECTOR.XY SECTOR.F2D --style tone --bmp-colours screen
render default.png SECTOR.XY SECTOR.F2D --style tone --bmp-colours screen --cell-borders on
render off.png SECTOR.XY SECTOR.F2D --style tone --bmp-colours screen --cell-borders off
cmp -s on.png default.png || say "--cell-borders on changed the picture"
dots_on=$("$pictures" on.png count 55ffff) dots_off=$("$pictures" off.png count 55ffff)
[ "$dots_off" -gt $((dots_on * 3 / 2)) ] || say "--cell-borders off: $dots_off dots against $dots_on"
render off.svg SECTOR.XY SECTOR.F2D --style tone --cell-borders off
grep -q '<g class="cells" stroke="none">' off.svg || say "off.svg still outlines its cells"

# Colour maps: each band in the map's colour, the bar's limits the bands'.
printf '#440154\n# a comment\n70 50 126\n#365c8d\n#277f8e\n#1fa187\n#4ac16d\n#a0da39\n#fde725\n' >MAP.txt
render bands.svg SECTOR.XY SECTOR.F2D --style tone --colours MAP.txt --legend
render bands.geojson SECTOR.XY SECTOR.F2D --style tone
python3 "$lib/extrascheck.py" bands bands.svg MAP.txt bands.geojson >/dev/null || say "bands.svg against MAP.txt"
render bands.png SECTOR.XY SECTOR.F2D --style tone --colours MAP.txt --cell-borders off
# Only the map's colours inside, the background and the outline besides.
"$pictures" bands.png colours | awk '{print $1}' | sort >png.colours
sed -n 's/^#\([0-9a-f]\{6\}\)$/\1/p; s/^\([0-9]\+\) \([0-9]\+\) \([0-9]\+\)$/\1 \2 \3/p' MAP.txt |
  while read -r a b c; do if [ -n "$b" ]; then printf '%02x%02x%02x\n' "$a" "$b" "$c"; else echo "$a"; fi; done |
  sort >map.colours
extra=$(comm -23 png.colours map.colours | grep -v -x -e ffffff -e 000000)
[ -z "$extra" ] || say "bands.png has colours outside the map: $extra"
[ "$(comm -12 png.colours map.colours | wc -l)" -ge 6 ] || say "bands.png shows few of the map's colours"
for map in viridis cividis gray; do
  render "c-$map.svg" SECTOR.XY SECTOR.F2D --style tone --colours $map --continuous --legend
  render "c-$map.png" SECTOR.XY SECTOR.F2D --style tone --colours $map --continuous --legend --cell-borders off
  [ "$("$pictures" "c-$map.png" colours | wc -l)" -gt 50 ] || say "c-$map.png is not continuous"
done
"$zerk" render SECTOR.XY SECTOR.F2D --style tone --colours NOMAP.txt -o x.png --home "$home" 2>err.txt
grep -q '^zerk render: --colours: NOMAP.txt: cannot be read' err.txt || say "a missing map: $(cat err.txt)"
printf '#000000\nblue\n' >BAD.txt
"$zerk" render SECTOR.XY SECTOR.F2D --style tone --colours BAD.txt -o x.png --home "$home" 2>err.txt
[ "$(cat err.txt)" = 'zerk render: --colours: BAD.txt: line 2: "blue" is no colour (#rrggbb or R G B from 0 to 255)' ] ||
  say "a bad map: $(cat err.txt)"

# Labels: apart, on their lines, off the outline, in SVG and in the raster.
for set in "ANNULUS --levels 14 --label-format %.3f" "SECTOR --levels 30 --driver SVGAHI" "SECTOR --levels 8 --label-format %.1f"; do
  read -r name rest <<<"$set"
  # shellcheck disable=SC2086
  render lab.svg $name.XY $name.F2D $rest --labels --bmp-colours screen &&
    render lab.png $name.XY $name.F2D $rest --labels --bmp-colours screen &&
    python3 "$lib/extrascheck.py" labels lab.svg lab.png >labels.txt || say "labels of $set: $(cat labels.txt)"
  render lab.bmp $name.XY $name.F2D $rest --labels && render plain.bmp $name.XY $name.F2D ${rest%--label-format*}
  cmp -s lab.bmp plain.bmp && say "labels of $set are not in the BMP"
done
render lines.svg ANNULUS.XY ANNULUS.F2D --levels 14 --labels --line-colours viridis --legend
[ "$(grep -c 'class="isoline"' lines.svg)" -gt 0 ] || say "lines.svg has no isolines"
[ "$(grep -o 'class="isoline"[^>]*stroke="#[0-9a-f]*"' lines.svg | sed 's/.*stroke=//' | sort -u | wc -l)" -ge 10 ] ||
  say "--line-colours gave few colours"
render lines.png ANNULUS.XY ANNULUS.F2D --levels 14 --labels --line-colours viridis --legend

# Axes and a title around the picture.
render axes.svg ANNULUS.XY ANNULUS.F2D --axes --title "Кольцо, 41 x 13"
python3 "$lib/extrascheck.py" axes axes.svg >/dev/null || say "axes.svg"
grep -q '>Кольцо, 41 x 13</text>' axes.svg || say "axes.svg lacks its title"
render axes.png ANNULUS.XY ANNULUS.F2D --axes --title "Annulus" --driver VGA
render plain.png ANNULUS.XY ANNULUS.F2D --driver VGA
w0=$("$pictures" plain.png size) w1=$("$pictures" axes.png size)
[ "${w1%x*}" -gt "${w0%x*}" ] && [ "${w1#*x}" -gt "${w0#*x}" ] || say "axes.png is $w1, the picture $w0"
# A NetCDF variable (written by ncgen) drawn, and refused where it is no grid.
cat >wave.cdl <<'CDL'
netcdf wave {
dimensions: time = 2 ; y = 3 ; x = 4 ;
variables:
 double lon(y, x) ; lon:units = "degrees_east" ;
 double lat(y, x) ; lat:units = "degrees_north" ;
 float h(time, y, x) ; h:coordinates = "lon lat" ;
data:
 lon = 0, 1, 2, 3, 0.5, 1.5, 2.5, 3.5, 1, 2, 3, 4 ;
 lat = 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2 ;
 h = 1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 6, 5, 4, 3, 5, 4, 3, 2, 4, 3, 2, 1 ;
}
CDL
if ncgen -o wave.nc wave.cdl; then
  render wave.svg wave.nc --var h --index time=1 --levels 5 --axes && render wave.bmp wave.nc --var h --index time=0
  "$zerk" render wave.nc --var h -o x.png --home "$home" 2>err.txt
  grep -q '^zerk render: wave.nc: variable "h" (time=2, y=3, x=4) is not 2-D' err.txt || say "3-D NetCDF: $(cat err.txt)"
else
  say "ncgen (netcdf-bin) is needed"
fi
exit $fail
