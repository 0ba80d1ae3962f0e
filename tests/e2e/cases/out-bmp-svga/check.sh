#!/usr/bin/env bash
# G.BMP read back against the screen shot of the picture window 5 5 902 732:
# header fields, 256 palette entries, every pixel (screen), the filler columns 0;
# the colour indices found must be exactly: 0, 4, 7, 9.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../lib" && python3 bmpcheck.py "$run/data/G.BMP" \
  "$run/data/picture.png" 5 5 902 732 256 screen) || { echo "$out"; exit 1; }
[ "$out" = "indices [0, 4, 7, 9]" ] || { echo "$out, want [0, 4, 7, 9]"; exit 1; }
