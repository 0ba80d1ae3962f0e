#!/usr/bin/env bash
# The batch render opens the task's own graphics mode: the 256-colour BMP of
# the interactive save, byte for byte.
set -eu
run=$1
cd "$run/data"
[ -f ANNULUS.BMP ] || { echo "the interactive run saved no ANNULUS.BMP"; exit 1; }
grep -q "^mode graphics .* 256$" "$run/trace" || { echo "the task's 256-colour mode was not opened"; exit 1; }
"$ZERK" render ANNULUS.PCT -o batch.bmp --bmp-colours bw --home "$run/home"
cmp ANNULUS.BMP batch.bmp
# 256 palette entries before the pixels.
off=$(od -An -tu4 -j10 -N4 batch.bmp | tr -d ' ')
[ "$off" = 1078 ] || { echo "pixels at $off, not after 256 palette entries"; exit 1; }
