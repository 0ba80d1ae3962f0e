#!/usr/bin/env bash
# The typed block dropped at (75, 95) by xor (see block_drop.py).
run=$1
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/../../lib/block_drop.py" "$run/data" "$here/../../lib" xor
