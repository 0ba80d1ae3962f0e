#!/usr/bin/env bash
# A bad command line or an unreadable script ends with exit code 2 and
# starts nothing: neither a trace line nor a config.zrk appears.
run=$1
[ ! -s "$run/trace" ] || { echo "trace written for an unreadable script"; exit 1; }
[ ! -e "$run/home/config.zrk" ] || { echo "config.zrk written"; exit 1; }
good="$run/good.script"
printf 'key Space Enter Esc Enter\n' >"$good"
fail=0
expect2() {
  (cd "$run/data" && "$ZERK" "$@" >/dev/null 2>&1)
  local rc=$?
  if [ $rc -ne 2 ]; then echo "exit $rc, want 2: $*"; fail=1; fi
}
expect2 --home "$run/home" --script "$run/missing.script"
expect2 --home "$run/home" --bogus --script "$good"
expect2 --home "$run/home" extra --script "$good"
expect2 --home "$run/home" --frontend vga --script "$good"
expect2 --home "$run/home" --script
expect2 --home "$run/home" --trace "$run/t2"
[ ! -e "$run/home/config.zrk" ] || { echo "config.zrk written by a refused run"; fail=1; }
# The same good script runs through to Stop and exit code 0.
(cd "$run/data" && "$ZERK" --home "$run/home" --script "$good" >/dev/null 2>&1)
rc=$?
[ $rc -eq 0 ] || { echo "good script: exit $rc, want 0"; fail=1; }
exit $fail
