# Helpers for the check.sh scripts of the graphics cases; source it, then
# call the checks and end with `finish`. Needs $IMGCHECK (run_case.sh).
#   . "$(dirname "$0")/../../tools/gfxcheck.sh"

# The 16 colours as the shots show them.
BLACK=000000 BLUE=0000aa RED=aa0000 GREY=aaaaaa LBLUE=5555ff LCYAN=55ffff WHITE=ffffff

set -u
failed=0
if [ -z "${IMGCHECK:-}" ] || [ ! -x "$IMGCHECK" ]; then
  echo "IMGCHECK is not set to the imgcheck tool (build the target imgcheck)"
  exit 1
fi

# want DESC EXPECTED FILE QUERY...: the answer of imgcheck must be EXPECTED.
want() {
  local desc=$1 expected=$2 file=$3
  shift 3
  local got
  got=$("$IMGCHECK" "$file" "$@" 2>&1)
  if [ "$got" != "$expected" ]; then
    echo "FAIL $desc: $(basename "$file") $*: expected '$expected', got '$got'"
    failed=1
  fi
}

# want_rc DESC RC FILE QUERY...: the exit code of imgcheck must be RC.
want_rc() {
  local desc=$1 expected=$2 file=$3
  shift 3
  "$IMGCHECK" "$file" "$@" >/dev/null 2>&1
  local rc=$?
  if [ "$rc" != "$expected" ]; then
    echo "FAIL $desc: $(basename "$file") $*: exit $rc, expected $expected"
    failed=1
  fi
}

# text_cells DESC FILE COLOUR X Y N: a text of N character cells (8x8) at
# (X, Y): pixels of COLOUR inside the cells start in the first cell and end
# in the last one, and none lie in the cell row just outside either end.
text_cells() {
  local desc=$1 file=$2 colour=$3 x=$4 y=$5 n=$6
  local x2=$((x + 8 * n - 1)) y2=$((y + 7))
  local box
  box=$("$IMGCHECK" "$file" bbox "$colour" "$x" "$y" "$x2" "$y2" 2>&1)
  local bx1=0 by1=0 bx2=0 by2=0
  [[ $box =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] && read -r bx1 by1 bx2 by2 <<<"$box"
  if [ "$bx2" = 0 ] || [ "$bx1" -gt $((x + 7)) ] || [ "$bx2" -lt $((x2 - 7)) ]; then
    echo "FAIL $desc: text of $n cells at ($x,$y) in $colour: bbox $box"
    failed=1
    return
  fi
  if [ "$x" -gt 0 ]; then
    want "$desc (left of the text)" 0 "$file" count "$colour" $((x - 1)) "$y" $((x - 1)) "$y2"
  fi
  local width
  width=$("$IMGCHECK" "$file" size 2>/dev/null)
  width=${width%x*}
  if [ $((x2 + 1)) -lt "${width:-0}" ]; then
    want "$desc (right of the text)" 0 "$file" count "$colour" $((x2 + 1)) "$y" $((x2 + 1)) "$y2"
  fi
}

# count FILE QUERY...: prints the answer for arithmetic. On a failure it
# prints a word that `set -u` turns into an error of the whole check.
count() {
  local got
  if ! got=$("$IMGCHECK" "$@" 2>&1); then
    echo "FAIL imgcheck $*: $got" >&2
    echo imgcheck_failed
    return
  fi
  echo "$got"
}

# want_eq DESC EXPECTED ACTUAL: plain comparison of two values.
want_eq() {
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected '$2', got '$3'"
    failed=1
  fi
}

# same_cells DESC FILE1 X1 Y1 FILE2 X2 Y2 N: the N character cells at
# (X1, Y1) of FILE1 look exactly like those at (X2, Y2) of FILE2, so equal
# texts can be recognised without knowing the font.
same_cells() {
  local desc=$1 f1=$2 x1=$3 y1=$4 f2=$5 x2=$6 y2=$7 n=$8
  local tmp
  tmp=$(mktemp -d)
  "$IMGCHECK" "$f1" crop "$x1" "$y1" $((x1 + 8 * n - 1)) $((y1 + 7)) "$tmp/a.png" &&
    "$IMGCHECK" "$f2" crop "$x2" "$y2" $((x2 + 8 * n - 1)) $((y2 + 7)) "$tmp/b.png"
  want_rc "$desc" 0 "$tmp/a.png" same "$tmp/b.png"
  rm -rf "$tmp"
}

finish() {
  exit $failed
}
