#!/usr/bin/env bash
# Screen only: no ticks, the window inside the frame is (1,2)-(518,444),
# 517 by 442, sf = 1. The grid 80 by 80 is height-limited:
# sl = 442*0.8/80 = 4.42, Op = (52, round(44.2 + 353.6) = 398); node
# columns 52 + 44.2*i = 52, 96, 140, 185, 229, 273, 317, 361, 406 and rows
# 398, 221, 44 (Y = 0, 40, 80); on screen x + 1, y + 2.
# Cell values 0..6, 8 (row 1) and 0.5..7.5 (row 2) give limits Bnd = 0..8:
# a value on a limit falls in the band below, so row 1 gets the patterns
# 0 0 1 2 3 4 5 7 and row 2 the patterns 0..7. A 32 by 160 block inside a
# cell holds 80 pattern tiles, so 80 times the set bits of the pattern
# (0 1 4 10 16 32 48 64) are light cyan, wherever the tiles are aligned.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
p=$1/data/tone.png
want "no top ticks" 0 "$p" count $GREY 1 1 518 4
want "no left ticks" 0 "$p" count $GREY 1 1 3 448
want "frame top" 520 "$p" count $GREY 0 0 519 0
want "outline" "53 46 407 400" "$p" bbox $GREY 1 2 518 444
want_eq "fill only inside the outline" "$(count "$p" count $LCYAN 0 0 639 479)" \
  "$(count "$p" count $LCYAN 54 47 406 399)"
# the first column of cells (values 0 and 0.5) is empty
want "empty first column" 0 "$p" count $LCYAN 0 0 96 479
bits=(0 1 4 10 16 32 48 64)
cols=(52 96 140 185 229 273 317 361)
row1=(0 0 1 2 3 4 5 7)
for i in 0 1 2 3 4 5 6 7; do
  x=$((cols[i] + 1 + 5))
  want "cell ($((i + 1)),1) pattern ${row1[i]}" $((80 * bits[row1[i]])) "$p" count $LCYAN $x 231 $((x + 31)) 390
  want "cell ($((i + 1)),2) pattern $i" $((80 * bits[i])) "$p" count $LCYAN $x 54 $((x + 31)) 213
done
# help lines: the tone style's second line is the shorter one
text_cells "help line 1" "$p" $GREY 0 459 63
text_cells "help line 2" "$p" $GREY 0 471 47
# panel: X0=52, Y0=398, ScY relative to sf0 = 1
text_cells "panel X0=52" "$p" $GREY 536 35 5
text_cells "panel Y0=398" "$p" $GREY 536 63 6
same_cells "X0=52 and Y0=398: 0=" "$p" 544 35 "$p" 544 63 2
# Del switches the grid setting but does not redraw the tone picture
want_rc "Del redraws nothing" 0 "$1/data/del.png" same "$p"
finish
