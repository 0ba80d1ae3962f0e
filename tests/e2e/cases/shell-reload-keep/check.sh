#!/usr/bin/env bash
# The inside of the picture frame: kept after "ДА", placed afresh after "НЕТ".
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1]
inside = lambda f: region(d + '/' + f, 2, 2, 518, 310)
first, moved, kept, fresh = (inside(f) for f in ('image1.png', 'moved.png', 'image2.png', 'image3.png'))
ok = True
for cond, what in ((first != moved, 'the arrows did not move the picture'),
                   (kept == moved, '"ДА" did not keep the position'),
                   (fresh == first, '"НЕТ" did not place the picture afresh')):
    if not cond:
        print(what)
        ok = False
sys.exit(0 if ok else 1)
PY
