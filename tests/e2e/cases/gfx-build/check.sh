#!/usr/bin/env bash
# VGA 640x480. The frame of the window (0,0)-(519,449) has ticks every 49
# pixels along the top (49..490) and every 20 along the left (20..440)
# (printer output: sf0 = 0.415, TicsY = round(0.415*640/13) = 20); inside it
# the picture window is (5,5)-(518,444), 513 by 439.
# The grid 0..100 by 0..100 placed with C = 0.8, sf = 0.415: sl = 4.104
# (width-limited), Op = (51, 516); nodes X = 0, 50, 100 map to window
# columns 51, 256, 461 and Y = 0, 50, 100 to rows 214, 129, 44, i.e. screen
# (56..466, 49..219). F = -1, 0, 1 along X; 26 levels from -1 to 1, zero
# level 0: levels 2..13 (blue) cross the left cells at window columns
# 51 + 205*a, a = 0.08*m, levels 14..25 (red) the right cells at
# 256 + 205*a, a = 0.04 + 0.08*m: twelve vertical lines of each colour,
# 171 rows long of which the outline covers the two end rows.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data
p=$d/picture.png

want "shot size" 640x480 "$p" size
# frame rectangle; the caption box blanks the bottom line from 391 to 479
want "frame top" 520 "$p" count $GREY 0 0 519 0
want "frame left" 450 "$p" count $GREY 0 0 0 449
want "frame right" 450 "$p" count $GREY 519 0 519 449
want "frame bottom left of caption" 391 "$p" count $GREY 0 449 390 449
want "frame bottom right of caption" 40 "$p" count $GREY 480 449 519 449
# ticks: 10 on top (4 pixels each below the edge), 22 on the left (3 each)
want "top ticks" 40 "$p" count $GREY 1 1 518 4
want "top ticks box" "49 1 490 4" "$p" bbox $GREY 1 1 518 4
want "left ticks" 66 "$p" count $GREY 1 1 4 448
want "left ticks box" "1 20 3 440" "$p" bbox $GREY 1 1 4 448
# caption " Построить " from x = 519 - 16*8 = 391, ending 40 left of the edge
want "caption leading blank" 0 "$p" count $GREY 391 445 398 453
want "caption trailing blank" 0 "$p" count $GREY 471 445 479 453
text_cells "caption" "$p" $GREY 399 445 9
# the outline, the isolines and nothing else in the picture window
want "outline pixels" 1160 "$p" count $GREY 5 5 518 444
want "outline box" "56 49 466 219" "$p" bbox $GREY 5 5 518 444
want "levels below zero" 2028 "$p" count $LBLUE 5 5 518 444
want "levels below zero box" "72 50 253 218" "$p" bbox $LBLUE 5 5 518 444
want "levels at or above zero" 2028 "$p" count $RED 5 5 518 444
want "levels at or above zero box" "269 50 450 218" "$p" bbox $RED 5 5 518 444
for x in 72 89 105 122 138 154 171 187 204 220 236 253; do
  want "blue isoline at $x" 169 "$p" count $LBLUE $x 50 $x 218
done
for x in 269 286 302 318 335 351 368 384 400 417 433 450; do
  want "red isoline at $x" 169 "$p" count $RED $x 50 $x 218
done
want "no grid lines" 0 "$p" count $BLUE 0 0 639 479
# help lines at y = 459 and 471, 63 characters each (isoline style)
text_cells "help line 1" "$p" $GREY 0 459 63
text_cells "help line 2" "$p" $GREY 0 471 63
# panel w1 = (528, 35, ...): texts at x = 536, rows 35, 63, 91, 119
text_cells "panel X0=51" "$p" $GREY 536 35 5
text_cells "panel Y0=516" "$p" $GREY 536 63 6
text_cells "panel ScXY= 4.1E+00" "$p" $GREY 536 91 13
text_cells "panel ScY = 1.0E+00" "$p" $GREY 536 119 13
same_cells "X0 and Y0 share 0=5" "$p" 544 35 "$p" 544 63 3
same_cells "X0=51 and Y0=516 share 1" "$p" 568 35 "$p" 568 63 1
same_cells "ScXY and ScY share .?E+00" "$p" 592 91 "$p" 592 119 1
same_cells "ScXY and ScY share E+00" "$p" 608 91 "$p" 608 119 4
same_cells "4.1 and 1.0 share 1" "$p" 600 91 "$p" 584 119 1
same_cells "4.1 and X0=51 share 1" "$p" 600 91 "$p" 568 35 1
same_cells "ScXY and ScY share Sc" "$p" 536 91 "$p" 536 119 2
panel=$(count "$p" count $GREY 520 0 639 458)
lines=0
for y in 35 63 91 119; do lines=$((lines + $(count "$p" count $GREY 536 $y 639 $((y + 7))))); done
want_eq "panel holds only its four lines" "$lines" "$panel"

# The work menu: the frame again with the caption " Главное меню " from
# x = 519 - 19*8 = 367; help strip and panel cleared; the picture kept.
m=$d/menu.png
want_rc "picture kept under the menu" 0 "$m" same "$p" 0 0 519 444
want "menu caption leading blank" 0 "$m" count $GREY 367 445 374 453
text_cells "menu caption" "$m" $GREY 375 445 12
want "frame bottom left of menu caption" 367 "$m" count $GREY 0 449 366 449
want "panel cleared" 0 "$m" count $GREY 520 0 639 458
# items: row 1 at y = 459, row 2 at y = 471
items="1:459:9 85:459:9 169:459:8 245:459:11 349:459:8 429:459:11 1:471:6 85:471:14 245:471:15 429:471:9"
# check_menu FILE N: item N highlighted (black on grey in its box
# (x-1, y-1)-(x+8*len+1, y+8)), every other item grey on black.
check_menu() {
  local f=$1 hi=$2 k=0 sum=0
  for it in $items; do
    k=$((k + 1))
    IFS=: read -r x y n <<<"$it"
    local bx1=$((x - 1)) by1=$((y - 1)) bx2=$((x + 8 * n + 1)) by2=$((y + 8))
    local area=$(((bx2 - bx1 + 1) * (by2 - by1 + 1)))
    if [ $k = "$hi" ]; then
      text_cells "$(basename "$f") item $k text" "$f" $BLACK "$x" "$y" "$n"
      local g b
      g=$(count "$f" count $GREY $bx1 $by1 $bx2 $by2)
      b=$(count "$f" count $BLACK $bx1 $by1 $bx2 $by2)
      want_eq "$(basename "$f") item $k box grey and black" "$area" $((g + b))
      want "$(basename "$f") item $k box top margin" $((bx2 - bx1 + 1)) "$f" count $GREY $bx1 $by1 $bx2 $by1
      sum=$((sum + g))
    else
      text_cells "$(basename "$f") item $k text" "$f" $GREY "$x" "$y" "$n"
      local inbox incells
      inbox=$(count "$f" count $GREY $bx1 $by1 $bx2 $by2)
      incells=$(count "$f" count $GREY "$x" "$y" $((x + 8 * n - 1)) $((y + 7)))
      want_eq "$(basename "$f") item $k only text in its box" "$incells" "$inbox"
      sum=$((sum + inbox))
    fi
  done
  want "$(basename "$f") menu rows hold only the items" "$sum" "$f" count $GREY 0 457 639 479
}
check_menu "$m" 2
check_menu "$d/menu3.png" 3
check_menu "$d/menu10.png" 10
check_menu "$d/menu1.png" 1
want_rc "x beeps and changes nothing, M moves to item 2" 0 "$d/menu2.png" same "$m"
# the same text shown normal and highlighted: grey and black swap
want_eq "item 2 inverted" "$(count "$m" count $BLACK 85 459 156 466)" \
  "$(count "$d/menu3.png" count $GREY 85 459 156 466)"
finish
