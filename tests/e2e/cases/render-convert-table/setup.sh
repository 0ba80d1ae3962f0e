#!/usr/bin/env bash
# The table of the annulus example, i j x y f with a header, in the order
# j first; zerk convert writes T.XY and T.F2D for the menus.
set -eu
run=$1
cd "$run/data"
"$ZERK" convert table.csv -o T.XY 2>convert.err
