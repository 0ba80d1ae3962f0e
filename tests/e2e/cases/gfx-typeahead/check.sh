#!/usr/bin/env bash
# The 3x3 grid of gfx-build: outline (56..466, 49..219), twelve isolines of
# each colour (2028 pixels each) at Op = (51, 516).
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data

# interrupted before level 1: the first outline is drawn, no isoline
f=$d/first.png
want "first: outline" "56 49 466 219" "$f" bbox $GREY 5 5 518 444
want "first: outline pixels" 1160 "$f" count $GREY 5 5 518 444
want "first: no blue isoline" 0 "$f" count $LBLUE 0 0 639 479
want "first: no red isoline" 0 "$f" count $RED 0 0 639 479
text_cells "first: panel X0=51" "$f" $GREY 536 35 5
text_cells "first: panel ScY" "$f" $GREY 536 119 13
# step 7: dl = round(0.1*439*(7/9)^2) = round(26.56) = 27; Op.X = 78
r=$d/right7.png
want "right7: outline" "83 49 493 219" "$r" bbox $GREY 5 5 518 444
want "right7: blue" "99 50 280 218" "$r" bbox $LBLUE 5 5 518 444
want "right7: red" "296 50 477 218" "$r" bbox $RED 5 5 518 444
want "right7: blue pixels" 2028 "$r" count $LBLUE 5 5 518 444
want "right7: red pixels" 2028 "$r" count $RED 5 5 518 444
text_cells "right7: panel X0=78" "$r" $GREY 536 35 5
# Left redraws at Op.X = 51 and is stopped by the waiting "Z"
s=$d/stopped.png
want "stopped: outline" "56 49 466 219" "$s" bbox $GREY 5 5 518 444
want "stopped: outline pixels" 1160 "$s" count $GREY 5 5 518 444
want "stopped: no isolines" 0 "$s" count $LBLUE 5 5 518 444
want "stopped: no isolines" 0 "$s" count $RED 5 5 518 444
want_rc "stopped: panel as at the start" 0 "$s" same "$f" 520 0 639 458
# Right, Left: drawn in full again
w=$d/whole.png
want "whole: blue pixels" 2028 "$w" count $LBLUE 5 5 518 444
want "whole: red pixels" 2028 "$w" count $RED 5 5 518 444
want "whole: outline" "56 49 466 219" "$w" bbox $GREY 5 5 518 444
want_rc "whole: outline as when stopped" 0 "$w" same "$s" 0 0 639 48
finish
