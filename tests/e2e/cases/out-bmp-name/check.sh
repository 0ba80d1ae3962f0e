#!/usr/bin/env bash
# After the refusal the prompt line (y 459..467) is again the one with the
# default name; the refusal message stood there in between; no file written.
run=$1
lib=$(cd "$(dirname "$0")/../../lib" && pwd)
ls "$run/data" | grep -qi '\.bmp$' && { echo "a BMP file was written"; exit 1; }
[ -e "$run/data/NODIR" ] && { echo "NODIR created"; exit 1; }
python3 - "$run/data" "$lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1] + '/'
line = lambda f: region(d + f, 0, 458, 639, 467)
fail = []
if line('again.png') != line('name.png'):
    fail.append('the prompt after the refusal does not show the default name')
if line('refused.png') == line('name.png'):
    fail.append('no refusal message')
if set(region(d + 'refused.png', 0, 458, 639, 467)) == {(0, 0, 0)}:
    fail.append('empty prompt line at the refusal')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
