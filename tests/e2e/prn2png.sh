#!/usr/bin/env bash
# prn2png on streams that are no print of zerk and on its bounds: a refusal
# is one line on stderr and exit code 2, and no file is written (an old one
# stays as it was); --help and --version on stdout.
#   prn2png.sh PRN2PNG_EXE ZERK_EXE
set -u
prn2png=$1 zerk=$2
PICTURES=$(cd "$(dirname "$0")/lib" && pwd)/pictures.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
say() { echo "FAIL: $*"; fail=1; }

# A band of n graphics columns (ESC L n), each of the pins given in hex.
band() { printf '\033L'"$(printf '\\x%02x\\x%02x' $(($1 % 256)) $(($1 / 256)))"; head -c "$1" /dev/zero | tr '\0' "\\$2"; }
lines() { head -c "$1" /dev/zero | tr '\0' '\n'; }
# The inputs: NAME and the bytes.
printf '# A text\n\nwith *no* printer commands.\n' >text.in
: >empty.in
band 8193 200 >wide.in
{ head -c 700 /dev/zero | tr '\0' x; band 1 200; } >wide-text.in
{ lines 2731; band 1 200; } >long.in
truncate -s 65M huge.in
band 8192 200 >widest.in
{ lines 2730; band 3 200; } >longest.in
{ band 2 377; printf '\r\033J\027'; band 4 1; } >two-bands.in
{ band 4 377; printf '\033L\005\000ab'; } >cut.in

# NAME RC STDERR-PATTERN SIZE: the run, its exit code, its one line on
# stderr, and the size of the PNG written ("-" none, the old file kept).
while read -r name rc pattern size; do
  printf 'old' >"$name.png"
  "$prn2png" "$name.in" "$name.png" >out.txt 2>err.txt
  got=$?
  [ "$got" = "$rc" ] || say "$name: exit code $got, want $rc"
  [ -s out.txt ] && say "$name: stdout $(cat out.txt)"
  if [ "$pattern" = "-" ]; then
    [ -s err.txt ] && say "$name: stderr $(cat err.txt)"
  else
    [ "$(wc -l <err.txt)" = 1 ] && grep -q -- "^prn2png: .*$pattern" err.txt || say "$name: stderr $(cat err.txt)"
  fi
  if [ "$size" = "-" ]; then
    [ "$(cat "$name.png")" = old ] || say "$name: the old output was replaced"
  else
    shown=$(python3 "$PICTURES" "$name.png" size 2>&1)
    [ "$shown" = "$size" ] || say "$name: the PNG is $shown, want $size"
  fi
done <<'T'
text 2 text.in:.no.ESC/P.graphics.(ESC.L).in.it -
empty 2 no.ESC/P.graphics -
wide 2 wider.than.8192.dots.or.longer.than.32768.rows -
wide-text 2 wider.than.8192 -
long 2 longer.than.32768.rows -
huge 2 larger.than.64.MiB -
widest 0 - 8192x8
longest 0 - 3x32768
two-bands 0 - 4x15
cut 1 cut.in.ends.inside.a.command 4x8
T
# The pins of the two bands: all eight (377) over columns 0-1, then 23/216
# inch further (from row 7) the lowest pin only (1) over columns 0-3.
dots=$(python3 "$PICTURES" two-bands.png count 000000)
[ "$dots" = 20 ] || say "two-bands: $dots dots"
[ "$(python3 "$PICTURES" two-bands.png pixel 3 14)" = 000000 ] || say "two-bands: no dot at 3,14"
[ "$(python3 "$PICTURES" two-bands.png pixel 2 7)" = ffffff ] || say "two-bands: a dot at 2,7"
# Names that cannot be read or written.
"$prn2png" nothing.in x.png 2>err.txt
[ $? = 2 ] && grep -q "^prn2png: nothing.in: cannot be read: No such file or directory$" err.txt || say "missing input: $(cat err.txt)"
"$prn2png" two-bands.in nodir/x.png 2>err.txt
[ $? = 2 ] && grep -q "^prn2png: cannot write nodir/x.png: " err.txt || say "unwritable output: $(cat err.txt)"

# --help on stdout, the usage on stderr for a wrong command line.
"$prn2png" --help >out.txt 2>err.txt || say "--help: exit code $?"
grep -q "^usage: prn2png IN.PRN OUT.PNG$" out.txt && [ ! -s err.txt ] || say "--help: $(cat out.txt err.txt)"
"$prn2png" one.prn >out.txt 2>err.txt
[ $? = 2 ] && grep -q "^usage: prn2png" err.txt && [ ! -s out.txt ] || say "one argument: $(cat out.txt err.txt)"
# --version: the version of zerk.
version=$("$zerk" --version) && want="prn2png ${version#zerk }"
got=$("$prn2png" --version) || say "--version: exit code $?"
[ "$got" = "$want" ] && [ "$want" != "prn2png " ] || say "--version prints \"$got\", want \"$want\""
exit $fail
