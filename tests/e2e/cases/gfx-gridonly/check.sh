#!/usr/bin/env bash
# Grid only: every value is 2.0, so no level crosses a cell; the grid lines
# (blue) lie under the outline: the inner column x = 261 (rows 50..218) and
# the inner row y = 134 (columns 57..465) of the 3x3 grid of gfx-build,
# crossing once. The panel of the text menus shows the style "СЕТКА".
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data
p=$d/picture.png
want "outline" "56 49 466 219" "$p" bbox $GREY 5 5 518 444
want "outline pixels" 1160 "$p" count $GREY 5 5 518 444
want "grid lines" $((169 + 409 - 1)) "$p" count $BLUE 5 5 518 444
want "grid lines box" "57 50 465 218" "$p" bbox $BLUE 5 5 518 444
want "grid column" 169 "$p" count $BLUE 261 50 261 218
want "grid row" 409 "$p" count $BLUE 57 134 465 134
want "no isolines" 0 "$p" count $LBLUE 0 0 639 479
want "no isolines" 0 "$p" count $RED 0 0 639 479
if ! sed -n 8p "$d/panel.txt" | grep -q "Стиль:     СЕТКА "; then
  echo "FAIL the text menus do not show the style СЕТКА: $(sed -n 8p "$d/panel.txt")"
  failed=1
fi
finish
