#!/usr/bin/env bash
# The PCT file was written; its vertical factor is Scl * sf0 = 1 * 0.68 (EGA,
# screen only) and its scale and origin are those of the automatic placement.
pct=$1/data/TASK.PCT
[ -f "$pct" ] || { echo "TASK.PCT not written"; exit 1; }
got=$(sed -n '13,16p' "$pct" | awk '{printf "%s ", $1}')
want="9.176E+0001 6.800E-0001 52 413 "
[ "$got" = "$want" ] || { echo "scales and origin: got '$got', want '$want'"; exit 1; }
