#!/usr/bin/env bash
# VGA 640x480; the prompts sit at (0, 459). "КУДА НАПРАВИТЬ ВЫХОДНОЙ ПОТОК
# ДАННЫХ ?" is 38 cells, so the answers start at 304: "Принтер" at 328
# (box 327..385 by 458..467), "Файл" at 416. The margin questions have 28
# and 26 cells, their fields start three cells later, at 248 and 232; the
# empty field shows only the cursor cell, a 9x9 box from one pixel left of
# the field.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
d=$1/data

# after Right and Esc the first answer is highlighted again
want "highlight box" "327 458 385 467" "$d/where.png" bbox $GREY 304 455 400 479
want "highlight corner" aaaaaa "$d/where.png" pixel 327 458
want "second answer plain" "416 459 446 465" "$d/where.png" bbox $GREY 386 455 639 479
# the comma answer was refused: an empty field again
want "top field empty" "247 458 255 466" "$d/top.png" bbox $GREY 225 455 639 479
want "top cursor cell" 81 "$d/top.png" count $GREY 247 458 255 466
# Esc started the left margin again with an empty field
want "left field empty" "231 458 239 466" "$d/left.png" bbox $GREY 209 455 639 479
want "left cursor cell" 81 "$d/left.png" count $GREY 231 458 239 466
finish
