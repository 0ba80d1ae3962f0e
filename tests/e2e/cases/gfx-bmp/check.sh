#!/usr/bin/env bash
# The BMP holds the picture window (5,5)-(518,444): 514 columns plus 2
# filler columns, 440 rows; black on white: screen colour 0 becomes index
# 15 (palette register 63: 4*63 = fc), every drawn pixel index 0. The
# picture (see gfx-build) has 1160 outline and 2*2028 isoline pixels, the
# outline at window (51..461, 44..214).
. "$(dirname "$0")/../../tools/gfxcheck.sh"
b=$1/data/G.BMP
want "size" 516x440 "$b" size
want "drawn pixels" $((1160 + 2 * 2028)) "$b" count $BLACK 0 0 513 439
want "outline box" "51 44 461 214" "$b" bbox $BLACK 0 0 513 439
want "white background" $((514 * 440 - 1160 - 2 * 2028)) "$b" count fcfcfc 0 0 513 439
want "filler columns index 0" $((2 * 440)) "$b" count $BLACK 514 0 515 439
want "background index" 15 "$b" index 0 0
want "outline index" 0 "$b" index 51 44
want "filler index" 0 "$b" index 515 439
# the first blue and the first red isoline (screen columns 72 and 269)
want "blue isoline column" 169 "$b" count $BLACK 67 45 67 213
want "red isoline column" 169 "$b" count $BLACK 264 45 264 213
want "nothing between them" 0 "$b" count $BLACK 68 45 71 213
# the name prompt at (0, 479 - 20)
text_cells "prompt" "$1/data/ask.png" $GREY 0 459 22
finish
