#!/usr/bin/env bash
# The 3x3 grid of gfx-build, moved 5 pixels right (Op = (56, 516), outline
# (61..471, 49..219)) before "Загрузить".
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data
# The question on y = 479 - 15 = 464 from x = 1 (43 characters, up to 344);
# the answers at offsets 24 and 64 from its end: "НЕТ" at 369, "ДА" at 409;
# "НЕТ" highlighted first in its box (368,463)-(394,472).
a=$d/ask.png
text_cells "question" "$a" $GREY 1 464 43
text_cells "НЕТ highlighted" "$a" $BLACK 369 464 3
want_eq "НЕТ box grey behind black text" $((27 * 10)) \
  $(($(count "$a" count $GREY 368 463 394 472) + $(count "$a" count $BLACK 368 463 394 472)))
text_cells "ДА normal" "$a" $GREY 409 464 2
want "ДА box not highlighted" "$(count "$a" count $GREY 409 464 424 471)" "$a" count $GREY 408 463 426 472
want "the menu rows hold only the question and its answers" \
  $(($(count "$a" count $GREY 1 464 344 471) + $(count "$a" count $GREY 368 463 394 472) +
    $(count "$a" count $GREY 409 464 424 471))) "$a" count $GREY 0 456 639 479
want "nothing under or over the question line" 0 "$a" count $GREY 0 456 639 462
want "nothing under the question line" 0 "$a" count $GREY 0 473 639 479
want_rc "Esc: the question again, НЕТ highlighted" 0 "$d/esc.png" same "$a"
# Right: "ДА" highlighted, box (408,463)-(426,472)
y=$d/yes.png
text_cells "ДА highlighted" "$y" $BLACK 409 464 2
want_eq "ДА box grey behind black text" $((19 * 10)) \
  $(($(count "$y" count $GREY 408 463 426 472) + $(count "$y" count $BLACK 408 463 426 472)))
text_cells "НЕТ normal" "$y" $GREY 369 464 3
# "ДА": the next build keeps Op and sl: the very same picture
k=$d/kept.png
want "kept: outline" "61 49 471 219" "$k" bbox $GREY 5 5 518 444
want_rc "kept: same picture as before" 0 "$k" same "$a" 5 5 518 444
text_cells "kept: panel X0=56" "$k" $GREY 536 35 5
want "kept: ticks" 40 "$k" count $GREY 1 1 518 4
# "НЕТ": placed anew, as at the first build
n=$d/placed.png
want "placed: outline" "56 49 466 219" "$n" bbox $GREY 5 5 518 444
want "placed: blue" "72 50 253 218" "$n" bbox $LBLUE 5 5 518 444
want "placed: red" "269 50 450 218" "$n" bbox $RED 5 5 518 444
finish
