#!/usr/bin/env bash
# Runs one end-to-end case folder through the scripted headless program and
# compares what it produced with the case's expect/ folder.
#   run_case.sh ZERK_EXE DRIVER_DIR CASE_DIR [RUN_DIR]
set -u
zerk=$1 drivers=$2 case=$3
run=${4:-$(mktemp -d)}
# The reader of pictures that check.sh scripts call as $PICTURES.
PICTURES=$(cd "$(dirname "$0")/lib" && pwd)/pictures.py
export PICTURES
# The program itself, for checks that run it again (the batch render).
export ZERK=$zerk
rm -rf "$run" && mkdir -p "$run/home" "$run/data"
if [ ! -e "$case/nodrivers" ]; then
  cp "$drivers"/egavga.bgi "$drivers"/vesa16.bgi "$drivers"/svga256.bgi "$run/home/" 2>/dev/null
fi
# The shared inputs the case names (lines "PLACE SOURCE", SOURCE relative to
# the repository), then the case's own files, which win.
root=$(cd "$case/../../../.." && pwd)
if [ -f "$case/inputs" ]; then
  while read -r place source; do
    [ -n "$place" ] || continue
    mkdir -p "$(dirname "$run/$place")" && cp "$root/$source" "$run/$place" || exit 1
  done <"$case/inputs"
fi
[ -d "$case/home" ] && cp -r "$case/home/." "$run/home/"
[ -d "$case/data" ] && cp -r "$case/data/." "$run/data/"
[ -x "$case/setup.sh" ] && "$case/setup.sh" "$run"

# A case's "lang" file names the language of its screens (--lang).
lang=()
[ -f "$case/lang" ] && lang=(--lang "$(cat "$case/lang")")
(cd "$run/data" && timeout 60 "$zerk" --home "$run/home" --script "$case/script" --trace "$run/trace" "${lang[@]}" \
  >"$run/stdout" 2>"$run/stderr")
echo $? >"$run/rc"

fail=0
if [ -d "$case/expect" ]; then
  while IFS= read -r -d '' want; do
    rel=${want#"$case/expect/"}
    got="$run/$rel"
    if [ ! -e "$got" ]; then
      echo "missing: $rel"
      fail=1
    elif ! cmp -s "$want" "$got"; then
      echo "differs: $rel"
      diff -u "$want" "$got" | head -40
      fail=1
    fi
  done < <(find "$case/expect" -type f -print0 | sort -z)
fi
if [ -x "$case/check.sh" ] && ! "$case/check.sh" "$run"; then
  echo "check.sh failed"
  fail=1
fi
if [ $fail -ne 0 ]; then
  echo "--- stderr:"; cat "$run/stderr"
  echo "--- run directory: $run"
fi
exit $fail
