#!/usr/bin/env bash
# The batch render writes the very bytes of the interactive "СохранитьКакBMP".
set -eu
run=$1
cd "$run/data"
[ -f ANNULUS.BMP ] || { echo "the interactive run saved no ANNULUS.BMP"; ls; exit 1; }
"$ZERK" render ANNULUS.PCT -o batch.bmp --home "$run/home" 2>"$run/render.err"
cmp ANNULUS.BMP batch.bmp
# The PNG holds the picture's own pixels: the BMP's two filler columns
# dropped, white as 255 (the BMP's 4 x 63 = 252).
"$ZERK" render ANNULUS.PCT -o batch.png --home "$run/home"
[ "$("$PICTURES" batch.bmp size)" = 520x443 ] || { echo "BMP size changed"; exit 1; }
[ "$("$PICTURES" batch.png size)" = 518x443 ] || { echo "PNG is $("$PICTURES" batch.png size), not 518x443"; exit 1; }
"$PICTURES" batch.bmp crop 0 0 517 442 bmp-picture.png
"$PICTURES" bmp-picture.png colours | sed 's/^fcfcfc/ffffff/' >bmp.colours
"$PICTURES" batch.png colours >png.colours
cmp bmp.colours png.colours || { echo "colours differ:"; paste bmp.colours png.colours; exit 1; }
[ "$(wc -l <png.colours)" = 2 ] || { echo "not black and white"; exit 1; }
