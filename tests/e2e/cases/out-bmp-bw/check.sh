#!/usr/bin/env bash
# G.BMP read back against the screen shot of the picture window 5 5 518 444:
# header fields, 16 palette entries, every pixel (bw), the filler columns 0;
# the colour indices found must be exactly: 0, 15.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/../../lib" && python3 bmpcheck.py "$run/data/G.BMP" \
  "$run/data/picture.png" 5 5 518 444 16 bw) || { echo "$out"; exit 1; }
[ "$out" = "indices [0, 15]" ] || { echo "$out, want [0, 15]"; exit 1; }
