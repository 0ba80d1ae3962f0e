#!/usr/bin/env bash
# The bash completion of zerk and prn2png: options and the words they take
# as the programs' --help lists them (every option of the help is offered),
# files by their kinds, output names with their extensions.
#   completion_test.sh ZERK PRN2PNG COMPLETION
set -u
zerk=$1 prn2png=$2 completion=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
mkdir -p "$work/bin" "$work/cwd/sub"
ln -s "$zerk" "$work/bin/zerk"
ln -s "$prn2png" "$work/bin/prn2png"
export PATH="$work/bin:$PATH"
cd "$work/cwd" || exit 1
touch A.PCT b.pct G.XY F.F2D C.F2D x.txt P.PRN prn pic.png
# shellcheck source=/dev/null
. "$completion"

# The completions of a command line (completed at its end), sorted.
comp() {
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_${COMP_WORDS[0]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
want() {  # want LINE EXPECTED
  local got
  got=$(comp "$1")
  [ "$got" = "$2" ] || say "\"$1\": got \"$got\", want \"$2\""
}
want "zerk " "A.PCT b.pct render sub"
want "zerk A" "A.PCT"
want "zerk --fr" "--frontend"
want "zerk --frontend " "auto sdl tty"
want "zerk --scale " "1 2 3 4 5 6 7 8"
want "zerk --home " "sub"
want "zerk render " "A.PCT C.F2D F.F2D G.XY b.pct sub"
want "zerk render G.XY " "A.PCT C.F2D F.F2D G.XY b.pct sub"
want "zerk render A.PCT --st" "--style"
want "zerk render A.PCT --style " "grid isolines tone"
want "zerk render A.PCT --driver SVGA" "SVGAHI SVGALO SVGAMED"
want "zerk render A.PCT --bmp-colours " "bw screen wb"
want "zerk render A.PCT --grid " "off on"
want "zerk render A.PCT --zero " "auto"
want "zerk render A.PCT -o an" "an.bmp an.csv an.geojson an.png an.svg"
want "zerk render A.PCT -o pi" "pi.bmp pi.csv pi.geojson pi.png pi.svg pic.png"
want "prn2png " "P.PRN prn sub"
want "prn2png P.PRN o" "o.png"

# Every option that a help names is offered where it applies.
offered=" $(comp "zerk -") "
for o in $("$zerk" --help | sed '/zerk render/,$d' | grep -oE -- '(^|[][ ,])--?[a-z][a-z-]*' | sed 's/^[][ ,]*//') --help; do
  [[ $offered == *" $o "* ]] || say "zerk: $o is not offered"
done
offered=" $(comp "zerk render A.PCT -") "
for o in $("$zerk" render --help | grep -oE -- '(^|[][ ,])--?[a-z][a-z-]*' | sed 's/^[][ ,]*//') --help; do
  [[ $offered == *" $o "* ]] || say "zerk render: $o is not offered"
done
[[ " $(comp "zerk render A.PCT -") " == *" -o "* ]] || say "zerk render: -o is not offered"
exit $fail
