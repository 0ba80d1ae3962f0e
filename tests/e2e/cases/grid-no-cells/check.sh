#!/usr/bin/env bash
# Message 4 for each grid, the panel with the sizes and style read and no
# grid file kept; the build then reports that no grid file is set.
run=$1 fail=0
has() {  # has FILE TEXT
  grep -qF -- "$2" "$run/data/$1" || { echo "$1 lacks: $2"; fail=1; }
}
for box in xy50 pct20 pct2m pct50 pctm56; do
  has $box.txt "Неверный формат XY-файла."
  has $box.txt "Поищите другой файл"
done
while read -r panel style size; do
  has $panel.txt "Стиль:     $style"
  has $panel.txt "nX*nY =     $size "
  has $panel.txt "XY-файл:     ? "
done <<'LIST'
panel-xy50 ИЗОЛИНИИ 5*0
panel20 ТОНОВЫЙ 2*0
panel2m ТОНОВЫЙ 2*-16000
panel50 ИЗОЛИНИИ 5*0
panelm56 ИЗОЛИНИИ -5*6
LIST
has build.txt "Неверное имя директории для граф. файлов"
[ "$(tail -1 "$run/trace")" = "exit 0" ] || { echo "trace does not end in exit 0"; fail=1; }
grep -q "^mode graphics" "$run/trace" && { echo "a graphics mode was opened"; fail=1; }
exit $fail
