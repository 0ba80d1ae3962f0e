#!/usr/bin/env bash
# EGA 640x350: the frame window is (0,0)-(519,319); TicsY =
# round(0.618*640/13) = round(30.42) = 30: ticks at 30..300 on the left,
# 49..490 on top; the caption " Построить " sits on the bottom line from
# x = 391, y = 315. Inside: (5,5)-(518,314), 513 by 309.
# Placement with sf = 0.618: sly = 309*0.8/61.8 = 4.0 < slx = 4.104, so
# sl = 4, Op = (51, round(30.9/0.618 + 400) = 450); columns 51, 251, 451,
# rows of Y = 0, 40, 100: round(0.618*450) = 278, 179, 31 (screen +5).
# Isolines: blue at 51 + 200*0.08*m, red at 251 + 200*(0.04 + 0.08*m).
. "$(dirname "$0")/../../tools/gfxcheck.sh"
p=$1/data/picture.png
want "shot size" 640x350 "$p" size
want "frame left" 320 "$p" count $GREY 0 0 0 319
want "top ticks" 40 "$p" count $GREY 1 1 518 4
want "top ticks box" "49 1 490 4" "$p" bbox $GREY 1 1 518 4
want "left ticks" 30 "$p" count $GREY 1 1 4 318
want "left ticks box" "1 30 3 300" "$p" bbox $GREY 1 1 4 318
want "caption leading blank" 0 "$p" count $GREY 391 315 398 323
text_cells "caption" "$p" $GREY 399 315 9
want "frame bottom left of caption" 391 "$p" count $GREY 0 319 390 319
want "outline" "56 36 456 283" "$p" bbox $GREY 5 5 518 314
want "blue" "72 37 248 282" "$p" bbox $LBLUE 5 5 518 314
want "red" "264 37 440 282" "$p" bbox $RED 5 5 518 314
want "blue pixels" $((12 * 246)) "$p" count $LBLUE 5 5 518 314
want "red pixels" $((12 * 246)) "$p" count $RED 5 5 518 314
# help lines at y = 349 - 20 = 329 and 341
text_cells "help line 1" "$p" $GREY 0 329 63
text_cells "help line 2" "$p" $GREY 0 341 63
# panel at (528+8, 35): X0=51, Y0=450
text_cells "panel X0=51" "$p" $GREY 536 35 5
text_cells "panel Y0=450" "$p" $GREY 536 63 6
finish
