#!/usr/bin/env bash
# Window inside the frame (1,2)-(518,444), 517 by 442, sf = 1. The grid
# spans 399 by 39 units and is width-limited: sl = 517*0.8/399 = 1.0366,
# Op = (52, round(44.2 + 39*sl) = 85). The outline runs from column 52 to
# round(52 + 399*sl) = 466 and from row round(85 - 39*sl) = 45 to 85; on the
# screen x + 1, y + 2. Counting nodes in 8 bits would stop it at node 144.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
p=$1/data/tone.png
want "outline" "53 47 467 87" "$p" bbox $GREY 1 2 518 444
want "right edge, node column 400" 41 "$p" count $GREY 467 47 467 87
want "bottom edge" 415 "$p" count $GREY 53 87 467 87
finish
