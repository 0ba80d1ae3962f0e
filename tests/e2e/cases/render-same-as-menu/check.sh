#!/usr/bin/env bash
# The batch render writes the very bytes of the interactive "СохранитьКакBMP".
set -eu
run=$1
cd "$run/data"
[ -f ANNULUS.BMP ] || { echo "the interactive run saved no ANNULUS.BMP"; ls; exit 1; }
"$ZERK" render ANNULUS.PCT -o batch.bmp --home "$run/home" 2>"$run/render.err"
cmp ANNULUS.BMP batch.bmp
# The PNG holds the same pixels.
"$ZERK" render ANNULUS.PCT -o batch.png --home "$run/home"
"$IMGCHECK" batch.bmp same batch.png
