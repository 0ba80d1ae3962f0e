#!/usr/bin/env bash
# The batch render's refusals: one line on stderr and a non-zero exit code,
# the message's own text where the program has one; no file left behind.
#   render_errors.sh ZERK_EXE EXAMPLES_DIR HOME_DIR
set -u
zerk=$1 examples=$2 home=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/ANNULUS.* "$work"/
cd "$work"
fail=0
expect() {  # expect RC PATTERN -- command...
  local rc=$1 pattern=$2
  shift 3
  "$@" >out.txt 2>err.txt
  local got=$? ok=1
  [ "$got" = "$rc" ] || ok=0
  if [ -n "$pattern" ]; then grep -q -- "$pattern" err.txt out.txt || ok=0; fi
  # A failed render says so in exactly one line.
  if [ "$rc" = 1 ] && [ "$(wc -l <err.txt)" != 1 ]; then ok=0; fi
  if [ $ok = 0 ]; then
    echo "FAIL: $* -> rc $got (want $rc), stderr:"; cat err.txt; fail=1
  fi
}
expect 0 "usage: zerk render" -- "$zerk" render --help
# The program's own help names the batch render and the front-end choice.
expect 0 "zerk render GRID.XY FUNC.F2D -o OUT" -- "$zerk" --help
expect 0 "--frontend auto|sdl|tty" -- "$zerk" --help
expect 2 "and -o OUT are needed" -- "$zerk" render
expect 2 "must end in .bmp, .png, .svg, .geojson or .csv" -- "$zerk" render ANNULUS.PCT -o out.jpg
expect 2 "unknown colour mode" -- "$zerk" render ANNULUS.PCT -o out.bmp --bmp-colours red
expect 2 "unknown or incomplete option" -- "$zerk" render ANNULUS.PCT -o out.bmp --fast
expect 1 "^zerk render: NONE.PCT: cannot be read: No such file or directory$" -- "$zerk" render NONE.PCT -o none.bmp --home "$home"
[ -e none.bmp ] && { echo "FAIL: a failed render left none.bmp"; fail=1; }
expect 1 "cannot write" -- "$zerk" render ANNULUS.PCT -o nodir/out.bmp --home "$home"
# A task whose grid file is missing: message 3 of the program, as UTF-8.
sed 's/ANNULUS.XY/MISSING.XY/' ANNULUS.PCT >MISS.PCT
expect 1 "Неверное имя директории для граф. файлов или XY-файла" -- "$zerk" render MISS.PCT -o miss.png --home "$home"
[ -e miss.png ] && { echo "FAIL: a failed render left miss.png"; fail=1; }
# A function file one record short: message 19.
head -c -20 ANNULUS.F2D >SHORT.F2D
sed 's/ANNULUS.F2D/SHORT.F2D/' ANNULUS.PCT >SHORT.PCT
expect 1 "Кол-во записей в F-файле не соответствует заданному размеру сетки" -- "$zerk" render SHORT.PCT -o short.bmp --home "$home"
# More than 16000 nodes are read (the menus' limit is not the renderer's):
# a header of 20000 nodes over 533 records is one too short, message 18.
sed '2s/.*/200 100\r/' ANNULUS.XY >BIG.XY
sed '3s/.*/BIG.XY\r/' ANNULUS.F2D >BIG.F2D
sed 's/ANNULUS.XY/BIG.XY/; s/ANNULUS.F2D/BIG.F2D/' ANNULUS.PCT >BIG.PCT
expect 1 "BIG.XY: the number of node records does not match.*Кол-во записей в XY-файле" -- "$zerk" render BIG.PCT -o big.bmp --home "$home"
# A grid past the renderer's limit, in all or along one side: message 12.
for size in "20000 20000" "40000 2" "2 -40000"; do
  sed "2s/.*/$size\r/" ANNULUS.XY >BIG.XY
  expect 1 "^zerk render: BIG.XY: line 2: more than 100000000 nodes (nX\*nY), or a side of more than 32767 nodes\. Слишком большой XY-файл ( nX\*nY)>16000 )" -- "$zerk" render BIG.PCT -o big.bmp --home "$home"
done
# A function file of a type the loader does not know: message 10.
sed '2s/.*/7\r/' ANNULUS.F2D >TYPE.F2D
sed 's/ANNULUS.F2D/TYPE.F2D/' ANNULUS.PCT >TYPE.PCT
expect 1 "Недопустимый тип F2D-файла. Проверьте строку 2 в этом F2D-файле." -- "$zerk" render TYPE.PCT -o type.bmp --home "$home"
# A bad number in a grid record is a run-time failure: message 20 with its code.
sed '5s/.*/1.0 1.5.5\r/' ANNULUS.XY >REC.XY
sed '3s/.*/REC.XY\r/' ANNULUS.F2D >REC.F2D
sed 's/ANNULUS.XY/REC.XY/; s/ANNULUS.F2D/REC.F2D/' ANNULUS.PCT >REC.PCT
expect 1 "^zerk render: REC.XY: line 5: \"1.5.5\" is not a number. Возможно неверный формат граф. файлов Run-Time Error 106$" -- "$zerk" render REC.PCT -o rec.bmp --home "$home"
[ -e rec.bmp ] && { echo "FAIL: a failed render left rec.bmp"; fail=1; }
# A program directory without the driver files: message 2, and nothing written there.
mkdir nodrivers
expect 1 "Не найден граф.драйвер Установите имя директории для BGI-драйверов" -- "$zerk" render ANNULUS.PCT -o nodrv.bmp --home nodrivers
[ -z "$(ls nodrivers)" ] || { echo "FAIL: the render wrote into its home: $(ls nodrivers)"; fail=1; }
# Grids without a cell, isolines and tone alike: message 4, no picture.
tone=$(printf 'ТОНОВЫЙ РИСУНОК' | iconv -f utf-8 -t cp866)
for grid in "5 0:iso" "2 -16000:tone" "2 0:tone" "-5 6:iso" "0 0:tone" ":iso"; do
  size=${grid%:*} style=${grid#*:}
  sed "2s/.*/$size\r/" ANNULUS.XY >NOCELL.XY
  sed '3s/.*/NOCELL.XY\r/' ANNULUS.F2D >NOCELL.F2D
  sed 's/ANNULUS.XY/NOCELL.XY/; s/ANNULUS.F2D/NOCELL.F2D/' ANNULUS.PCT >NOCELL.PCT
  [ "$style" = tone ] && LC_ALL=C sed -i "7s/^[^ ]*/$tone/" NOCELL.PCT
  expect 1 "^zerk render: NOCELL.XY: line [23]: .*\. Неверный формат XY-файла. Поищите другой файл$" -- "$zerk" render NOCELL.PCT -o nocell.bmp --home "$home"
  [ -e nocell.bmp ] && { echo "FAIL: a refused grid ($size) left nocell.bmp"; fail=1; }
done
# Numbers beyond the range are out of range, not malformed.
expect 2 "^zerk render: --min: \"1e308\" is out of range: a level lies between -1.7E38 and 1.7E38$" -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o r.csv --min 1e308
expect 2 "^zerk render: --levels: 99999999999999999999 is outside 1..36 for driver VGA$" -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o r.csv --levels 99999999999999999999
expect 2 "^zerk render: --min 2 is above --max 1: the lowest level must not be above the highest$" -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o r.csv --min 2 --max 1
expect 2 "^zerk render: --scale-y: \"0\" is no number above 0 and at most 1000$" -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o r.png --scale-y 0
[ -e r.csv ] || [ -e r.png ] && { echo "FAIL: a refused command line left its output"; fail=1; }
# A task line emptied where a number is due is named, not the line where the
# reading, one line off since, stopped; a number too big for its field is
# out of range, on its own line.
for line in 4 9 13 16; do
  LC_ALL=C sed "${line}s/.*/\r/" ANNULUS.PCT >GAP.PCT
  expect 1 "^zerk render: GAP.PCT: line $line: the number is missing$" -- "$zerk" render GAP.PCT -o gap.bmp --home "$home"
done
LC_ALL=C sed '15s/^[^ ]*/99999/' ANNULUS.PCT >HUGE.PCT
expect 1 "^zerk render: HUGE.PCT: line 15: a value out of range. Возможно неверный формат граф. файлов Run-Time Error 201$" -- "$zerk" render HUGE.PCT -o huge.bmp --home "$home"
LC_ALL=C sed '15s/^[^ ]*/99999999999/' ANNULUS.PCT >HUGE.PCT
expect 1 "^zerk render: HUGE.PCT: line 15: \"99999999999\" is out of range$" -- "$zerk" render HUGE.PCT -o huge.bmp --home "$home"
LC_ALL=C sed '4s/^[^ ]*/1e999/' ANNULUS.PCT >HUGE.PCT
expect 1 "^zerk render: HUGE.PCT: line 4: \"1e999\" is out of range$" -- "$zerk" render HUGE.PCT -o huge.bmp --home "$home"
# A picture without isolines is written, with a warning line, as a plotter
# warns of an empty contour set.
warns() {  # warns PATTERN OUT -- command...
  local pattern=$1 out=$2
  shift 3
  expect 0 "$pattern" -- "$@"
  [ "$(wc -l <err.txt)" = 1 ] || { echo "FAIL: $* -> not one warning line"; cat err.txt; fail=1; }
  [ -s "$out" ] || { echo "FAIL: $* -> no $out"; fail=1; }
}
warns "^zerk render: warning: no level lies within the data range -1.70794 to 1.29206: the picture has no isolines$" none.png -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o none.png --min 100 --max 200 --home "$home"
(head -3 ANNULUS.F2D && tail -n +4 ANNULUS.F2D | sed 's/.*/0.5\r/') >FLAT.F2D
warns "^zerk render: warning: no isoline crosses the grid: the output has none$" flat.csv -- "$zerk" render ANNULUS.XY FLAT.F2D -o flat.csv --levels 0.5,0.6 --home "$home"
warns "^zerk render: warning: the grid style has no isolines: the CSV file has no rows$" grid.csv -- "$zerk" render ANNULUS.XY --style grid -o grid.csv --home "$home"
expect 0 "" -- "$zerk" render ANNULUS.XY ANNULUS.F2D -o some.csv --home "$home"
[ -s err.txt ] && { echo "FAIL: a picture with isolines warns: $(cat err.txt)"; fail=1; }
# And the task itself renders.
expect 0 "" -- "$zerk" render ANNULUS.PCT -o ok.bmp --home "$home"
[ "$(head -c 2 ok.bmp)" = "BM" ] || { echo "FAIL: ok.bmp is no BMP"; fail=1; }
# The output's name is a host path, as the other outputs' names: written as
# given, never another file matched without regard to case, never a name
# turned into CP866 ("?" for what it lacks), "\" a letter like any other.
mkdir names
echo precious >names/Up.Bmp
for name in up.bmp é.bmp $'\xff.bmp' 'a\b.bmp'; do
  expect 0 "" -- "$zerk" render ANNULUS.PCT -o "names/$name" --home "$home"
  cmp -s "names/$name" ok.bmp || { echo "FAIL: -o $name did not write the picture as named"; fail=1; }
done
[ "$(cat names/Up.Bmp)" = precious ] || { echo "FAIL: -o up.bmp overwrote Up.Bmp"; fail=1; }
[ "$(ls names | wc -l)" = 5 ] || { echo "FAIL: the names written: $(ls names)"; fail=1; }
# A grid file larger than any file of the most nodes the renderer reads is
# refused before it is read, as a grid too large (a sparse file: no disk is
# used).
cp ANNULUS.XY HUGE.XY
truncate -s 110G HUGE.XY
sed '3s/.*/HUGE.XY\r/' ANNULUS.F2D >HUGE.F2D
sed 's/ANNULUS.XY/HUGE.XY/; s/ANNULUS.F2D/HUGE.F2D/' ANNULUS.PCT >HUGE.PCT
expect 1 "^zerk render: HUGE.XY: larger than a grid file of 100000000 nodes can be. Слишком большой XY-файл ( nX\*nY)>16000 )$" -- \
  "$zerk" render HUGE.PCT -o huge.bmp --home "$home"
# Tables and NetCDF files: one line naming the file and the line or variable.
printf 'x,y,f\n0,0,1\n0,1,2\n1,0\n' >RAGGED.csv
expect 1 "^zerk render: RAGGED.csv: line 4: 2 values where the rows above have 3$" -- "$zerk" render RAGGED.csv -o t.png --home "$home"
printf '0 0 1\n0 1 2\n0 2 3\n1 0 4\n1 1 5\n' >ODD.txt
expect 1 "^zerk render: ODD.txt: 5 rows do not divide into runs of 3 (where x repeats); give --shape NXxNY$" -- "$zerk" render ODD.txt -o t.png --home "$home"
expect 1 "^zerk render: ODD.txt: 5 rows, the shape 2x2 needs 4$" -- "$zerk" render ODD.txt --shape 2x2 -o t.png --home "$home"
expect 1 "^zerk render: --shape: \"2by2\" is no shape" -- "$zerk" render ODD.txt --shape 2by2 -o t.png --home "$home"
expect 1 "^zerk render: NONE.nc: cannot be read as NetCDF" -- "$zerk" render NONE.nc --var h -o t.png --home "$home"
expect 2 "a table or NetCDF file brings its own grid" -- "$zerk" render ODD.txt ANNULUS.XY -o t.png
expect 2 "are for a table or a NetCDF file" -- "$zerk" render ANNULUS.XY ANNULUS.F2D --shape 2x2 -o t.png
[ -e t.png ] && { echo "FAIL: a refused table left t.png"; fail=1; }
exit $fail
