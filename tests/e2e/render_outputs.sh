#!/usr/bin/env bash
# The batch render's outputs for isoline, tone and grid pictures of the
# bundled examples, from the grid files with options and from a picture
# task: each written, each readable by other tools.
#   render_outputs.sh ZERK_EXE EXAMPLES_DIR HOME_DIR
set -u
zerk=$1 examples=$2 home=$3
lib=$(cd "$(dirname "$0")/lib" && pwd)
pictures=$lib/pictures.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/tasks"
cp "$examples"/*.XY "$examples"/*.F2D "$examples"/*.PCT "$work/data/"
cd "$work"
fail=0
say() { echo "FAIL: $*"; fail=1; }
render() {  # render OUT ARGS...: zerk render ARGS -o OUT, must succeed
  local out=$1
  shift
  "$zerk" render "$@" -o "$out" --home "$home" 2>err.txt || { say "render $* -o $out: $(cat err.txt)"; return 1; }
  [ -s "$out" ] || { say "render $* -o $out wrote nothing"; return 1; }
}
shown() {  # shown PNG: its size as its pHYs chunk says its pixels are shown
  python3 -c "
import struct, sys
b = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', b[16:24])
at = b.find(b'pHYs')
if at > 0:
    x, y, unit = struct.unpack('>IIB', b[at + 4:at + 13])
    h = (h * x + y // 2) // y
print('%dx%d' % (w, h))" "$1"
}
check_all() {  # check_all NAME XY ARGS...: the five outputs of one picture
  local name=$1 xy=$2
  shift 2
  render "$name.bmp" "$@" && { [ "$(head -c 2 "$name.bmp")" = BM ] || say "$name.bmp is no BMP"; }
  render "$name.png" "$@" && "$pictures" "$name.png" size >/dev/null || say "$name.png unreadable"
  render "$name.svg" "$@" && {
    rsvg-convert -o "$name-svg.png" "$name.svg" || say "$name.svg does not rasterise"
    # At the picture window's size, so that it overlays the BMP (EGA's
    # pixels taller, as the PNG says).
    [ "$("$pictures" "$name-svg.png" size)" = "$(shown "$name.png")" ] ||
      say "$name.svg is $("$pictures" "$name-svg.png" size), the picture $(shown "$name.png")"
    # Well-formed, and painted in the picture's colours of the colour mode.
    "$pictures" "$name.png" colours |
      python3 "$lib/svgcheck.py" "$name.svg" "$("$pictures" "$name.png" size)" "$(shown "$name.png")" \
      >/dev/null || say "$name.svg against $name.png"
  }
  render "$name.geojson" "$@" && render "$name.csv" "$@" &&
    { python3 "$lib/geocheck.py" "$xy" "$name.geojson" "$name.csv" >/dev/null || say "$name.geojson / $name.csv"; }
}
check_all annulus data/ANNULUS.XY data/ANNULUS.XY data/ANNULUS.F2D --driver SVGAHI --levels 40 --bmp-colours screen
check_all annulus-cells data/ANNULUS.XY data/ANNULUS.XY data/ANNULUSC.F2D --grid on
check_all sector-tone data/SECTOR.XY data/SECTOR.XY data/SECTOR.F2D --style tone --driver VGA
check_all channel-grid data/CHANNEL.XY data/CHANNEL.XY --style grid --border off
check_all annulus-task data/ANNULUS.XY data/ANNULUS.PCT
# The colour modes in every output that has colours.
check_all annulus-wb data/ANNULUS.XY data/ANNULUS.XY data/ANNULUS.F2D --bmp-colours wb
check_all sector-tone-bw data/SECTOR.XY data/SECTOR.XY data/SECTORC.F2D --style tone --bmp-colours bw
# Tasks of the tone and the grid picture (style on line 7, grid on line 8).
tone=$(printf 'ТОНОВЫЙ РИСУНОК' | iconv -f utf-8 -t cp866)
grid=$(printf 'СЕТКА' | iconv -f utf-8 -t cp866)
LC_ALL=C sed "7s/^[^ ]*/$tone/" data/ANNULUS.PCT >data/TONE.PCT
LC_ALL=C sed "7s/^[^ ]*/$grid/" data/ANNULUS.PCT >data/GRID.PCT
check_all tone-task data/ANNULUS.XY data/TONE.PCT --bmp-colours screen
check_all grid-task data/ANNULUS.XY data/GRID.PCT
# EGA's pixels are 35 wide to 48 high; --aspect square leaves them square.
# Without a task the driver is VGA, whose pixels are square.
render ega.png data/ANNULUS.XY data/ANNULUSC.F2D --grid on --driver EGA &&
  [ "$(shown ega.png)" = "518x429" ] || say "an EGA picture is shown at $(shown ega.png)"
render square.png data/ANNULUS.XY data/ANNULUSC.F2D --grid on --driver EGA --aspect square &&
  [ "$(shown square.png)" = "$("$pictures" ega.png size)" ] || say "--aspect square gives $(shown square.png)"
[ "$("$pictures" annulus-cells.png size)" = "518x443" ] || say "the default driver is not VGA"
[ "$(shown annulus-cells.png)" = "$("$pictures" annulus-cells.png size)" ] || say "VGA's pixels are not square"
grep -q 'class="cells"' tone-task.svg || say "the tone task's SVG has no cells"
grep -q 'class="isoline"' grid-task.svg && say "the grid task's SVG has isolines"
grep -q 'class="grid"' grid-task.svg || say "the grid task's SVG has no grid"

# The isolines' SVG: one path per GeoJSON line, each with its level.
n_svg=$(grep -c 'class="isoline"' annulus.svg)
n_geo=$(python3 -c "import json,sys; print(sum(f['properties']['kind']=='isoline' for f in json.load(open('annulus.geojson'))['features']))")
[ "$n_svg" = "$n_geo" ] && [ "$n_svg" -gt 40 ] || say "annulus.svg has $n_svg isolines, annulus.geojson $n_geo"
grep -q 'class="isoline" data-level="' annulus.svg || say "the isolines carry no level"
# The tone picture: cells filled with the eight patterns; its GeoJSON cells.
[ "$(grep -c '<pattern id="dots' sector-tone.svg)" = 8 ] || say "sector-tone.svg lacks the eight patterns"
python3 -c "
import json
d = json.load(open('sector-tone.geojson'))
cells = [f for f in d['features'] if f['properties']['kind'] == 'cell']
assert len(cells) == 199 * 79, len(cells)
assert all(1 <= f['properties']['band'] <= 8 for f in cells)
" || say "sector-tone.geojson cells"
# The grid picture has no isolines, only the grid (no outline: --border off).
grep -q 'class="isoline"' channel-grid.svg && say "channel-grid.svg has isolines"
grep -q 'class="grid"' channel-grid.svg || say "channel-grid.svg has no grid"
grep -q 'class="outline"' channel-grid.svg && say "channel-grid.svg has an outline despite --border off"
# Rasterised without smoothing, the SVG gives the picture's pixels: the
# isolines (drawn by another rasteriser, so most of them) and the tone
# picture's dots (laid out as the screen lays them).
overlay() {  # overlay NAME MIN: NAME.svg over NAME.png
  sed 's/<svg /<svg shape-rendering="crispEdges" /' "$1.svg" >"$1-crisp.svg"
  rsvg-convert -o "$1-crisp.png" "$1-crisp.svg" &&
    python3 "$lib/overlay.py" "$1.png" "$1-crisp.png" "$2" >/dev/null || say "$1.svg does not overlay $1.png"
}
overlay annulus 0.8
overlay tone-task 0.9
# The legend widens the picture by its strip.
render legend.svg data/SECTOR.XY data/SECTOR.F2D --legend --style tone
rsvg-convert -o legend.png legend.svg || say "legend.svg does not rasterise"
grep -q '<g class="legend"' legend.svg || say "no legend in legend.svg"
# The level list's title in the language of the screens (--lang, ZERK_LANG),
# the rest of the picture alike.
render levels-ru.svg data/ANNULUS.XY data/ANNULUS.F2D --legend
render levels-en.svg data/ANNULUS.XY data/ANNULUS.F2D --legend --lang en
ZERK_LANG=en render levels-env.svg data/ANNULUS.XY data/ANNULUS.F2D --legend
grep -q '> Уровни:</text>' levels-ru.svg || say "no Russian title in levels-ru.svg"
[ "$(sed 's/> Levels:</> Уровни:</' levels-en.svg)" = "$(cat levels-ru.svg)" ] ||
  say "levels-en.svg is not levels-ru.svg with the title in English"
cmp -s levels-en.svg levels-env.svg || say "ZERK_LANG=en draws another legend than --lang en"
# An enlarged PNG.
render big.png data/ANNULUS.XY data/ANNULUS.F2D --pixel-scale 3
w=$("$pictures" annulus-cells.png size)
[ "$("$pictures" big.png size)" = "$((${w%x*} * 3))x$((${w#*x} * 3))" ] || say "--pixel-scale 3 gives $("$pictures" big.png size)"

# A relative data directory in a task is the task folder's: the task in
# tasks/ names ../data, and runs from any folder.
sed '2s/^\.   /..\/data   /' data/ANNULUS.PCT >tasks/REL.PCT
mkdir elsewhere
(cd elsewhere && "$zerk" render ../tasks/REL.PCT -o rel.bmp --home "$home") 2>err.txt || say "relative task: $(cat err.txt)"
cmp elsewhere/rel.bmp annulus-task.bmp || say "the relative task drew another picture"

# Refusals: one line, naming the option and what it allows, exit code 2;
# a file being read named with its line, exit code 1.
expect() {  # expect RC PATTERN -- command...
  local rc=$1 pattern=$2
  shift 3
  "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" = "$rc" ] && grep -q -- "$pattern" err.txt && [ "$(wc -l <err.txt)" = 1 ] ||
    { say "$* -> rc $got (want $rc), stderr: $(cat err.txt)"; }
}
expect 2 '^zerk render: --lang: unknown language "fr" (ru or en)$' -- \
  "$zerk" render data/ANNULUS.PCT -o x.bmp --home "$home" --lang fr
expect 2 '^zerk render: ZERK_LANG: unknown language "fr" (ru or en)$' -- \
  env ZERK_LANG=fr "$zerk" render data/ANNULUS.PCT -o x.bmp --home "$home"
# The program's own message in the language of the screens.
mkdir nodrivers
expect 1 "No graphics driver found Set the directory of the BGI drivers$" -- \
  "$zerk" render data/ANNULUS.PCT -o x.bmp --home nodrivers --lang en
expect 2 "^zerk render: --levels: 37 is outside 1..36 for driver VGA$" -- \
  "$zerk" render data/ANNULUS.XY data/ANNULUS.F2D -o x.svg --levels 37
expect 2 "^zerk render: --scale-y: \"2000\" is no number above 0 and at most 1000$" -- \
  "$zerk" render data/ANNULUS.XY data/ANNULUS.F2D -o x.svg --scale-y 2000
expect 2 "^zerk render: --style: \"lines\" is none of isolines, tone, grid$" -- \
  "$zerk" render data/ANNULUS.XY data/ANNULUS.F2D -o x.svg --style lines
sed '7s/.*/0.5x\r/' data/ANNULUS.F2D >data/BADNUM.F2D
expect 1 "^zerk render: data/BADNUM.F2D: line 7: \"0.5x\" is not a number. Возможно неверный формат граф. файлов Run-Time Error 106$" -- \
  "$zerk" render data/ANNULUS.XY data/BADNUM.F2D -o x.csv --home "$home"
sed '4s/.*/1.0O   { Экранный масштаб }\r/' data/ANNULUS.PCT >data/BADNUM.PCT
expect 1 "^zerk render: data/BADNUM.PCT: line 4: \"1.0O\" is not a number$" -- \
  "$zerk" render data/BADNUM.PCT -o x.bmp --home "$home"
expect 1 "^zerk render: data/NONE.XY: the grid file cannot be opened. " -- \
  "$zerk" render data/NONE.XY data/ANNULUS.F2D -o x.geojson --home "$home"
[ -e x.csv ] || [ -e x.bmp ] || [ -e x.geojson ] && say "a failed render left its output"
ls | grep -q zerk- && say "a temporary file was left: $(ls | grep zerk-)"
exit $fail
