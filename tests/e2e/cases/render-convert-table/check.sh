#!/usr/bin/env bash
# The picture of the menus from the converted files is the batch render's
# picture of the table itself, byte for byte.
set -eu
run=$1
cd "$run/data"
[ -f T.BMP ] || { echo "the interactive run saved no T.BMP"; ls; exit 1; }
"$ZERK" render table.csv -o batch.bmp --driver VGA --home "$run/home" 2>"$run/render.err"
cmp T.BMP batch.bmp
# Both index orders and a whitespace table without a header give it too.
"$ZERK" render table.txt --shape 41x13 -o ws.bmp --driver VGA --home "$run/home"
cmp T.BMP ws.bmp
