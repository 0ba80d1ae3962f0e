#!/usr/bin/env bash
# --scale takes a whole number from 1 to 8; anything else ends with exit
# code 2 and starts nothing. A valid scale changes nothing of a headless run.
run=$1
good="$run/good.script"
printf 'key Space Enter Esc Enter\n' >"$good"
fail=0
# Each run starts from a home without config.zrk, as the script expects.
fresh() { rm -f "$run/home/config.zrk"; }
for bad in 0 9 10 -1 x 2x 1.5 ""; do
  fresh
  (cd "$run/data" && "$ZERK" --home "$run/home" --scale "$bad" --script "$good" >/dev/null 2>"$run/err")
  rc=$?
  [ $rc -eq 2 ] || { echo "--scale '$bad': exit $rc, want 2"; fail=1; }
  grep -q -- "--scale" "$run/err" || { echo "--scale '$bad': the refusal does not name the option"; fail=1; }
done
(cd "$run/data" && "$ZERK" --home "$run/home" --scale >/dev/null 2>&1)
[ $? -eq 2 ] || { echo "--scale without a number accepted"; fail=1; }
for good_scale in 1 8; do
  fresh
  (cd "$run/data" && "$ZERK" --home "$run/home" --scale $good_scale --script "$good" >/dev/null 2>&1)
  rc=$?
  [ $rc -eq 0 ] || { echo "--scale $good_scale: exit $rc, want 0"; fail=1; }
done
exit $fail
