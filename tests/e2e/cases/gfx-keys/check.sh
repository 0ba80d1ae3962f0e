#!/usr/bin/env bash
# Picture window (5,5)-(518,444), 439 high: step 3 moves by
# dl = round(0.1*439*(3/9)^2) = 5 pixels; step 1 scales by
# inc = 1.5^(1/9) = 1.046082. At the start sl = 4.104, Op = (51, 516) and
# the outline spans screen (56..466, 49..219) (see gfx-build).
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data

want "start outline" "56 49 466 219" "$d/start.png" bbox $GREY 5 5 518 444
# Right: Op.X = 56, everything 5 pixels to the right
r=$d/right.png
want "right outline" "61 49 471 219" "$r" bbox $GREY 5 5 518 444
want "right blue" "77 50 258 218" "$r" bbox $LBLUE 5 5 518 444
want "right red" "274 50 455 218" "$r" bbox $RED 5 5 518 444
want "right blue count" 2028 "$r" count $LBLUE 5 5 518 444
want "right red count" 2028 "$r" count $RED 5 5 518 444
want_rc "right: picture moved, not redrawn alike" 1 "$r" same "$d/start.png" 5 5 518 444
# the panel: X0=56 differs from X0=51 only in its last digit; Y0 unchanged
same_cells "X0=5 kept" "$r" 536 35 "$d/start.png" 536 35 4
want_rc "X0 last digit changed" 1 "$d/start.png" same "$r" 568 35 575 42
want_rc "Y0 line unchanged" 0 "$d/start.png" same "$r" 528 63 639 70
# Down: Op.Y = 521; rows of Y = 0, 100: round(0.415*521) = 216 and
# round(0.415*(521 - 410.4)) = 46, i.e. screen 221 and 51
dn=$d/down.png
want "down outline" "61 51 471 221" "$dn" bbox $GREY 5 5 518 444
want "down blue" "77 52 258 220" "$dn" bbox $LBLUE 5 5 518 444
want "down red count" 2028 "$dn" count $RED 5 5 518 444
text_cells "panel Y0=521" "$dn" $GREY 536 63 6
same_cells "Y0=5 kept" "$dn" 536 63 "$r" 536 63 4
# "H" has the code of Up: back to Op.Y = 516, the very screen of Right
want_rc "H moves up" 0 "$d/up.png" same "$r"
# "1" after Down: step 1, no redraw and no panel change
want_rc "digit redraws nothing" 0 "$d/step1.png" same "$dn"
# "+": sl = 4.104*1.046082 = 4.29312; columns of X = 0, 50, 100:
# 56, 271, 485 (screen 61, 276, 490); rows of Y = 100, 50, 0:
# round(0.415*(521 - 429.312)) = 38, 127, 216 (screen 43, 132, 221)
pl=$d/plus.png
want "plus outline" "61 43 490 221" "$pl" bbox $GREY 5 5 518 444
want "plus blue" "78 44 267 220" "$pl" bbox $LBLUE 5 5 518 444
want "plus red" "285 44 473 220" "$pl" bbox $RED 5 5 518 444
want "plus blue count" $((12 * 177)) "$pl" count $LBLUE 5 5 518 444
want "plus red count" $((12 * 177)) "$pl" count $RED 5 5 518 444
text_cells "panel ScXY= 4.3E+00" "$pl" $GREY 536 91 13
want_rc "ScXY changed" 1 "$pl" same "$dn" 528 91 639 98
same_cells "ScXY= 4.?E+00 kept" "$pl" 536 91 "$dn" 536 91 8
same_cells "ScXY= 4.?E+00 kept" "$pl" 608 91 "$dn" 608 91 4
want_rc "ScY unchanged" 0 "$pl" same "$dn" 528 119 639 126
# Del: grid lines in blue under the isolines: the inner column x = 276
# (rows 44..220) and the inner row y = 132 (columns 62..489) less the 24
# isoline crossings and their own crossing
g=$d/grid.png
want "grid lines" $((177 + 428 - 24 - 1)) "$g" count $BLUE 5 5 518 444
want "grid lines box" "62 44 489 220" "$g" bbox $BLUE 5 5 518 444
want "grid column" 177 "$g" count $BLUE 276 44 276 220
want "grid: isolines whole" $((12 * 177)) "$g" count $RED 5 5 518 444
want "grid: outline" "61 43 490 221" "$g" bbox $GREY 5 5 518 444
want_rc "grid: panel unchanged" 0 "$g" same "$pl" 520 0 639 458
# Ins at step 1: sf = 0.415*1.046082 = 0.434124; rows of Y = 0, 50, 100:
# round(sf*521) = 226, round(sf*(521 - 214.656)) = 133,
# round(sf*(521 - 429.312)) = 40 (screen 231, 138, 45); columns unchanged;
# ScY = 1.046 still reads 1.0E+00
i=$d/ins.png
want "ins: outline" "61 45 490 231" "$i" bbox $GREY 5 5 518 444
want "ins: grid row" $((428 - 24)) "$i" count $BLUE 62 138 489 138
want "ins: red count" $((12 * 185)) "$i" count $RED 5 5 518 444
want_rc "ins: panel unchanged" 0 "$i" same "$g" 520 0 639 458
# "0" divides sf by the same factor: the picture of Del again
want_rc "0 undoes Ins" 0 "$d/back.png" same "$g"
finish
