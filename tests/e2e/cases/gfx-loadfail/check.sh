#!/usr/bin/env bash
# The failed load leaves the display in text mode: the trace (expect/trace)
# has no "mode graphics", the shot after the box is the 80x25 text screen.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data
want "text screen shot" 640x400 "$d/after.png" size
for line in "  Кол-во записей в F-файле не соответствует" "         заданному размеру сетки"; do
  if ! grep -qF "║$line" "$d/msg19.txt"; then
    echo "FAIL message 19 line missing: $line"
    failed=1
  fi
done
if grep -qF "ОШИБКА!" "$d/after.txt"; then
  echo "FAIL the message box is still shown after its key"
  failed=1
fi
if ! grep -q "Построить" "$d/after.txt"; then
  echo "FAIL the main menu is not shown after the failed load"
  failed=1
fi
finish
