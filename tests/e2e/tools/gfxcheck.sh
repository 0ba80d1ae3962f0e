# Helpers for the check.sh scripts of the graphics cases; source it, then
# call the checks and end with `finish`. The questions go to one reader of
# the pictures (lib/pictures.py serve), which keeps each picture it has read.
#   . "$(dirname "$0")/../../tools/gfxcheck.sh"

# The 16 colours as the shots show them.
BLACK=000000 BLUE=0000aa RED=aa0000 GREY=aaaaaa LBLUE=5555ff LCYAN=55ffff WHITE=ffffff

set -u
failed=0
PICTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../lib" && pwd)/pictures.py
coproc PICTURE_READER { exec python3 "$PICTURES" serve; }

# ask FILE QUERY...: ANSWER is the reader's answer (its message included),
# ANSWER_RC its exit code.
ask() {
  local n line
  printf '%q ' "$@" >&"${PICTURE_READER[1]}"
  printf '\n' >&"${PICTURE_READER[1]}"
  if ! read -r ANSWER_RC n <&"${PICTURE_READER[0]}"; then
    ANSWER="the picture reader has ended" ANSWER_RC=2
    return
  fi
  ANSWER=
  while [ "$n" -gt 0 ]; do
    read -r line <&"${PICTURE_READER[0]}"
    ANSWER+=${ANSWER:+$'\n'}$line
    n=$((n - 1))
  done
}

# want DESC EXPECTED FILE QUERY...: the answer must be EXPECTED.
want() {
  local desc=$1 expected=$2 file=$3
  shift 3
  ask "$file" "$@"
  if [ "$ANSWER" != "$expected" ]; then
    echo "FAIL $desc: $(basename "$file") $*: expected '$expected', got '$ANSWER'"
    failed=1
  fi
}

# want_rc DESC RC FILE QUERY...: the exit code of the question must be RC.
want_rc() {
  local desc=$1 expected=$2 file=$3
  shift 3
  ask "$file" "$@"
  if [ "$ANSWER_RC" != "$expected" ]; then
    echo "FAIL $desc: $(basename "$file") $*: exit $ANSWER_RC, expected $expected"
    failed=1
  fi
}

# text_cells DESC FILE COLOUR X Y N: a text of N character cells (8x8) at
# (X, Y): pixels of COLOUR inside the cells start in the first cell and end
# in the last one, and none lie in the cell row just outside either end.
text_cells() {
  local desc=$1 file=$2 colour=$3 x=$4 y=$5 n=$6
  local x2=$((x + 8 * n - 1)) y2=$((y + 7))
  ask "$file" bbox "$colour" "$x" "$y" "$x2" "$y2"
  local box=$ANSWER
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
  ask "$file" size
  local width=0
  [[ $ANSWER =~ ^[0-9]+x ]] && width=${ANSWER%x*}
  if [ $((x2 + 1)) -lt "${width:-0}" ]; then
    want "$desc (right of the text)" 0 "$file" count "$colour" $((x2 + 1)) "$y" $((x2 + 1)) "$y2"
  fi
}

# count FILE QUERY...: prints the answer for arithmetic. On a failure it
# prints a word that `set -u` turns into an error of the whole check.
count() {
  ask "$@"
  if [ "$ANSWER_RC" != 0 ]; then
    echo "FAIL pictures $*: $ANSWER" >&2
    echo pictures_failed
    return
  fi
  echo "$ANSWER"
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
  want_rc "$desc" 0 "$f1" same_at "$x1" "$y1" "$f2" "$x2" "$y2" $((8 * n)) 8
}

finish() {
  exit $failed
}
