#!/usr/bin/env bash
# Cells of 8x16 pixels: column c, row r covers x 8(c-1)..8c-1, y 16(r-1)..16r-1.
. "$(dirname "$0")/../../tools/gfxcheck.sh"
CYAN=00aaaa YELLOW=ffff55
p=$1/data/main.png
want "text screen size" 640x400 "$p" size
# Column 80 keeps the black of the fresh mode; the menu bar is red on cyan
# (background 11 taken modulo 8), a blank cell wholly the background.
want "column 80 of row 1" "000000 128" "$p" colours 632 0 639 15
want "blank cell (1,1)" "$CYAN 128" "$p" colours 0 0 7 15
# The same letter "о" (column 4 in "Сохранить-F2", column 52 in "Построить")
# looks the same; highlighted in "Конфигурация" (column 18) it has as many
# yellow pixels as it has red ones elsewhere.
t=$(mktemp -d)
"$PICTURES" "$p" crop 24 0 31 15 "$t/a.png" && "$PICTURES" "$p" crop 408 0 415 15 "$t/b.png"
want_rc "the same glyph for the same letter" 0 "$t/a.png" same "$t/b.png"
rm -rf "$t"
red=$(count "$p" count $RED 24 0 31 15)
yellow=$(count "$p" count $YELLOW 136 0 143 15)
[ "$red" -gt 0 ] || { echo "FAIL no red pixels in the letter"; failed=1; }
want_eq "the highlighted letter in yellow" "$red" "$yellow"
want "letter on cyan" 0 "$p" count $YELLOW 24 0 31 15
want "highlight on blue" 0 "$p" count $CYAN 136 0 143 15
# The frame glyphs join: "─" (2,2) is a line across its cell at the height
# of the top of "┌" (1,2); "│" (1,3) runs down the whole cell at the
# columns where "┌" turns down.
want "horizontal line" "8 23 15 23" "$p" bbox $YELLOW 8 16 15 31
want "corner" "3 23 7 31" "$p" bbox $YELLOW 0 16 7 31
want "vertical line" "3 32 4 47" "$p" bbox $YELLOW 0 32 7 47
blue=$(count "$p" count $BLUE 0 16 7 31)
want_eq "the corner yellow on blue only" 128 $((blue + $(count "$p" count $YELLOW 0 16 7 31)))
finish
