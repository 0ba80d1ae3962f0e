#!/usr/bin/env bash
# The readout at (xc, yc) = (528, 35): the lines "X=" (yc) and "Y=" (yc + 28)
# are there, the line "F=" (yc + 65) is not.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1]
BLACK = (0, 0, 0)
fail = []
for name, y in (('X', 35), ('Y', 63)):
    if set(region(d + '/draw.png', 530, y, 639, y + 7)) == {BLACK}:
        fail.append('no %s line in the readout' % name)
if set(region(d + '/draw.png', 528, 96, 639, 115)) != {BLACK}:
    fail.append('a function value in the readout of a grid-only picture')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
