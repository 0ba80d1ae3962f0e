#!/usr/bin/env bash
# Ticks every 49 pixels along the top edge and every 20 down the left edge;
# the PCT file holds the vertical factor 0.415.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png
_, _, px = read_png(sys.argv[1] + '/image.png')
top = [x for x in range(1, 519) if px(x, 2) != (0, 0, 0)]
left = [y for y in range(1, 449) if px(2, y) != (0, 0, 0)]
ok = top == list(range(49, 519, 49)) and left == list(range(20, 449, 20))
if not ok:
    print('ticks: top', top, 'left', left)
sys.exit(0 if ok else 1)
PY
got=$(sed -n '14p' "$run/data/TASK.PCT" | awk '{print $1}')
[ "$got" = "4.150E-0001" ] || { echo "vertical factor $got"; exit 1; }
