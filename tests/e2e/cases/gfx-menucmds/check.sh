#!/usr/bin/env bash
# The 3x3 picture of gfx-build (VGA, printer): frame (0,0)-(519,449) with
# ticks, picture window (5,5)-(518,444).
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data
p=$d/picture.png
# "Очистить": the window and the frame were cleared; the menu's pass drew
# the frame again with its ticks and caption, not the picture
c=$d/cleared.png
want "cleared: window empty" $((514 * 440)) "$c" count $BLACK 5 5 518 444
want "cleared: frame top" 520 "$c" count $GREY 0 0 519 0
want "cleared: ticks" 40 "$c" count $GREY 1 1 518 4
want "cleared: left ticks" 66 "$c" count $GREY 1 1 4 448
text_cells "cleared: caption Главное меню" "$c" $GREY 375 445 12
text_cells "cleared: item 2 highlighted" "$c" $BLACK 85 459 9
# "Построить": the same picture at the same place, caption " Построить "
r=$d/rebuilt.png
want_rc "rebuilt: the same picture" 0 "$r" same "$p" 0 0 639 479
# "УбратьАтрибуты": strips (0,0)-(639,4), (0,0)-(3,479), (0,445)-(639,479)
# and (519,0)-(639,479) cleared; only the picture window's content is left
b=$d/bare.png
want_rc "bare: picture kept" 0 "$b" same "$p" 5 5 518 444
want "bare: nothing but the picture" 1160 "$b" count $GREY 0 0 639 479
want "bare: strips black" $((640 * 5)) "$b" count $BLACK 0 0 639 4
want "bare: bottom strip black" $((640 * 35)) "$b" count $BLACK 0 445 639 479
want "bare: right strip black" $((121 * 480)) "$b" count $BLACK 519 0 639 479
want "bare: left strip black" $((4 * 480)) "$b" count $BLACK 0 0 3 479
# other keys are ignored until Esc
want_rc "bare: x and Enter ignored" 0 "$d/bare2.png" same "$b"
# Esc: the menu and the frame again, the picture still there
m=$d/menu.png
want_rc "menu: picture kept" 0 "$m" same "$p" 5 5 518 444
want "menu: frame top" 520 "$m" count $GREY 0 0 519 0
want "menu: ticks" 40 "$m" count $GREY 1 1 518 4
text_cells "menu: item 2 highlighted" "$m" $BLACK 85 459 9
finish
