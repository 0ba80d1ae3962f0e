#!/usr/bin/env bash
# Faults injected into real runs of the program, and what they must leave:
# every file the program writes is old or new, never empty or partial, and
# no output can hang the program.
#   file_faults.sh ZERK_EXE BUILD_DIR PRELOAD_LIB EXAMPLES_DIR MODE
# MODE:
#   kill-sweep   kill -9 at every file call (before and after each, until
#                a run ends before its kill) of a run that saves a BMP, of
#                the batch render over an old picture and of a run that
#                builds a picture and ends saving config.zrk and a PCT file;
#                then kills of that last run from outside at random moments:
#                ZERK_KILL_RANDOM=N of them (default 20); and a config.zrk
#                of 0 bytes, as an unfinished write leaves it, is no config.zrk
#   disk-full    a full disk under the BMP, PRN, PCT, config.zrk and render
#                outputs, over old files and for new names
#   fifo         a FIFO as each output ends in a message, within a timeout
#   shared-home  two programs ending together over one config.zrk;
#                ZERK_SHARED_RUNS=N pairs (default 40)
#   links        config.zrk and the PCT file as symbolic links: the files
#                they name are replaced, the links stay
#   options      scripts too large to be scripts, traces and dumps that
#                cannot be written
#   interrupts   renders ended by TERM, INT and HUP and killed renders and
#                menu runs leave no temporary file for good; permissions
#                that cannot be set and a starting folder removed during a
#                render are said
set -u
zerk=$1 build=$2 preload=$3 examples=$4 mode=$5
fixture=$(cd "$(dirname "$0")/faults" && pwd)
lib=$(cd "$(dirname "$0")/lib" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sanitizers' library is not first when another one is preloaded.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fail=0
say() { echo "$*"; }
bad() { echo "FAIL: $*"; fail=1; }

# fresh DIR: the fixture's home and data folders in DIR.
fresh() {
  rm -rf "$1" && mkdir -p "$1"
  cp -r "$fixture/home" "$fixture/data" "$1/"
  cp "$build"/egavga.bgi "$build"/vesa16.bgi "$build"/svga256.bgi "$1/home/"
}

# run DIR SCRIPT [VAR=VALUE...]: the program in DIR/data, its exit code in
# DIR/rc; a run that has not ended after 20 seconds is stopped (rc 124).
run() {
  local dir=$1 script=$2
  shift 2
  { (cd "$dir/data" && exec env "$@" timeout -s KILL 20 "$zerk" --home "$dir/home" --script "$fixture/$script" \
    --trace "$dir/trace" >"$dir/stdout" 2>"$dir/stderr"); } 2>/dev/null
  echo $? >"$dir/rc"
}

# One of two files, byte for byte: "old", "new", or "damaged".
which_of() {  # which_of FILE OLD NEW
  if [ ! -e "$1" ]; then echo missing
  elif cmp -s "$1" "$2"; then echo old
  elif cmp -s "$1" "$3"; then echo new
  else echo damaged; fi
}

# The temporary files a killed run may leave are hidden, and the only
# extra names in the folders.
extras() {  # extras DIR
  (cd "$1" && ls -A home data | grep -v -e '^home:$' -e '^data:$' -e '^$' -e '^\.' |
    grep -v -x -e config.zrk -e egavga.bgi -e vesa16.bgi -e svga256.bgi -e G.XY -e G.F2D \
      -e TASK.PCT -e PIC.BMP -e PIC.PRN)
}

# The hidden names in a folder: temporary files left behind.
hidden() { ls -A "$1" | grep '^\.'; }

# launch DIR: the run of stop.script in DIR in the background, as $!.
launch() {
  (cd "$1/data" && exec "$zerk" --home "$1/home" --script "$fixture/stop.script" >/dev/null 2>&1) &
}

# tally KEY: one more of KEY in the associative array seen.
tally() { seen["$1"]=$((${seen["$1"]:-0} + 1)); }
say_seen() {  # say_seen TEXT
  say "$1:$(for k in "${!seen[@]}"; do printf ' [%s: %s]' "$k" "${seen[$k]}"; done)"
}

# kill_points WHAT START CHECK: START AT AFTER runs the program to be killed
# at its AT-th file call (before it, or after it when AFTER is 1) and gives
# its exit code; CHECK AT AFTER looks at what the kill left. Call after
# call, until a run gets to its end before the kill; the file calls counted
# are left in calls, the kills tallied in seen.
kill_points() {
  local what=$1 start=$2 check=$3 runs=0 p rc
  calls=0
  for ((p = 0; p < 1000; p++)); do
    local at=$((p / 2 + 1)) after=$((p % 2))
    "$start" $at $after
    rc=$?
    if [ "$rc" = 0 ]; then
      calls=$((at - 1))
      break
    fi
    runs=$((runs + 1))
    [ "$rc" = 137 ] || bad "$what killed at call $at (after: $after) ends with $rc"
    "$check" $at $after
  done
  [ "$calls" -gt 0 ] || bad "the sweep of $what found no file call"
  say_seen "kill sweep of $what: $runs runs over $calls file calls"
}

# One of the files of a run, old or new, tallied (a kill's check).
expect_old_or_new() {  # expect_old_or_new WHAT FILE OLD NEW
  local state
  state=$(which_of "$2" "$3" "$4")
  tally "${2##*/} $state"
  case $state in
    damaged | missing) bad "$1: ${2##*/} $state" ;;
  esac
}

# sweep SCRIPT FILE...: SCRIPT killed at each file call in turn; each FILE
# (under the run's folder) is then as in the fixture or as a run without a
# kill leaves it. The run without a kill is left in $work/clean.
sweep() {
  local script=$1
  shift
  local files=("$@") f
  fresh "$work/clean"
  run "$work/clean" "$script"
  [ "$(cat "$work/clean/rc")" = 0 ] || { bad "$script without a kill ends with $(cat "$work/clean/rc")"; return; }
  for f in "${files[@]}"; do
    cmp -s "$work/clean/$f" "$fixture/$f" && bad "$script does not change $f"
  done
  declare -A seen=()
  local calls
  kill_points "$script" sweep_start sweep_check
  [ "$calls" -gt 10 ] || bad "the sweep of $script found only $calls file calls"
}
sweep_start() {
  fresh "$work/kill"
  run "$work/kill" "$script" LD_PRELOAD="$preload" ZERK_FAULT_KILL_AT=$1 ZERK_FAULT_KILL_AFTER=$2
  return "$(cat "$work/kill/rc")"
}
sweep_check() {
  local f
  for f in "${files[@]}"; do
    expect_old_or_new "$script killed at call $1 (after: $2)" "$work/kill/$f" "$fixture/$f" "$work/clean/$f"
  done
  [ -z "$(extras "$work/kill")" ] || bad "$script killed at call $1 left: $(extras "$work/kill")"
}

# The batch render over an old picture, killed at each file call in turn:
# the picture is the old one or the new one.
render_sweep() {
  local r=$work/render
  mkdir -p "$r"
  cp "$examples"/ANNULUS.* "$r/"
  (cd "$r" && "$zerk" render ANNULUS.PCT -o NEW.BMP --home "$build" &&
    "$zerk" render ANNULUS.PCT -o OLD.BMP --bmp-colours wb --home "$build") || { bad "render without a kill failed"; return; }
  cmp -s "$r/NEW.BMP" "$r/OLD.BMP" && bad "the old and the new picture are the same"
  declare -A seen=()
  local calls
  kill_points "render -o" render_start render_check
  cmp -s "$r/PIC.BMP" "$r/NEW.BMP" || bad "the render without a kill did not write PIC.BMP"
  # What a kill leaves besides is hidden, and the run without a kill
  # removed it.
  local names
  names=$(cd "$r" && echo *)
  [ "$names" = "ANNULUS.F2D ANNULUS.PCT ANNULUS.XY NEW.BMP OLD.BMP PIC.BMP" ] || bad "killed renders left: $names"
  [ -z "$(hidden "$r")" ] || bad "the killed renders' temporary files stay: $(hidden "$r")"
}
render_start() {
  cp "$r/OLD.BMP" "$r/PIC.BMP"
  { (cd "$r" && exec env LD_PRELOAD="$preload" ZERK_FAULT_KILL_AT=$1 ZERK_FAULT_KILL_AFTER=$2 \
    timeout -s KILL 20 "$zerk" render ANNULUS.PCT -o PIC.BMP --home "$build" 2>/dev/null); } 2>/dev/null
}
render_check() { expect_old_or_new "render killed at call $1 (after: $2)" "$r/PIC.BMP" "$r/OLD.BMP" "$r/NEW.BMP"; }

kill_sweep() {
  # The work menu's BMP, the batch render's picture, then the shut-down's
  # config.zrk and PCT file (the last, so that $work/clean holds the new
  # ones for the kills at random moments).
  sweep bmp.script home/config.zrk data/PIC.BMP
  render_sweep
  sweep stop.script home/config.zrk data/TASK.PCT
  local newconf=$work/clean/home/config.zrk newpct=$work/clean/data/TASK.PCT
  # Kills from outside at random moments of the whole run (start-up to
  # end), as a user's kill -9 comes: ZERK_KILL_RANDOM=N runs (default 20).
  local t0 t1 span i
  # A wait without a process of its own: a read that never gets a line.
  local never
  mkfifo "$work/never"
  exec {never}<>"$work/never"
  fresh "$work/timed"
  t0=$(date +%s%N)
  launch "$work/timed"
  wait $!
  t1=$(date +%s%N)
  span=$(( (t1 - t0) / 1000 ))  # microseconds
  declare -A seen=()
  for ((i = 0; i < ${ZERK_KILL_RANDOM:-20}; i++)); do
    local dir=$work/kill delay
    fresh "$dir"
    delay=$(( (RANDOM * 32768 + RANDOM) % (span + 1) ))
    launch "$dir"
    local pid=$!
    read -r -t "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))" -u "$never"
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    expect_old_or_new "kill after $delay us" "$dir/home/config.zrk" "$fixture/home/config.zrk" "$newconf"
    expect_old_or_new "kill after $delay us" "$dir/data/TASK.PCT" "$fixture/data/TASK.PCT" "$newpct"
    [ -z "$(extras "$dir")" ] || bad "kill after $delay us left: $(extras "$dir")"
  done
  say_seen "random kills: ${ZERK_KILL_RANDOM:-20} runs within $span us"
  # A run after a killed one finds its settings (a temporary file left by
  # the kill is no config.zrk).
  run "$work/kill" stop.script
  [ "$(cat "$work/kill/rc")" = 0 ] || bad "a run after a kill ends with $(cat "$work/kill/rc")"
  grep -q "CONFIG.ZRK\|config.zrk" "$work/kill/stderr" && bad "a run after a kill: $(cat "$work/kill/stderr")"
  empty_conf
}

# A config.zrk of 0 bytes, as a write that did not finish leaves it, is as
# no config.zrk: the same warning on the screen, the same settings written.
empty_conf() {
  local how
  for how in missing empty; do
    fresh "$work/$how"
    rm "$work/$how/home/config.zrk"
    [ "$how" = empty ] && : >"$work/$how/home/config.zrk"
    run "$work/$how" conf-missing.script
    [ "$(cat "$work/$how/rc")" = 0 ] || bad "config.zrk $how: exit code $(cat "$work/$how/rc")"
  done
  grep -q "(отсутствует файл CONFIG.ZRK)" "$work/missing/data/warn.txt" || bad "no warning without config.zrk"
  cmp -s "$work/missing/data/warn.txt" "$work/empty/data/warn.txt" ||
    bad "a config.zrk of 0 bytes: the screen differs from the one without config.zrk"
  [ -s "$work/missing/home/config.zrk" ] || bad "no config.zrk written after a start without one"
  cmp -s "$work/missing/home/config.zrk" "$work/empty/home/config.zrk" ||
    bad "a config.zrk of 0 bytes: other settings written than without config.zrk"
}

disk_full() {
  local name script bytes
  # Over the old files: each stays byte for byte; the failure is message
  # 20, after which config.zrk cannot be written either: the line on
  # stderr, and the write's code (101) as the exit code.
  for name in PIC.BMP:bmp.script PIC.PRN:prn.script TASK.PCT:stop.script; do
    script=${name#*:} name=${name%:*}
    # The PCT file is written after config.zrk: with no room for either.
    for bytes in 0 100 $([ "$name" = TASK.PCT ] || echo 4096); do
      local dir=$work/full
      fresh "$dir"
      run "$dir" "$script" LD_PRELOAD="$preload" ZERK_FAULT_DISK_BYTES=$bytes
      cmp -s "$dir/data/$name" "$fixture/data/$name" || bad "full disk ($bytes bytes free): $name changed"
      cmp -s "$dir/home/config.zrk" "$fixture/home/config.zrk" || bad "full disk ($bytes bytes free): config.zrk changed"
      [ "$(cat "$dir/rc")" = 101 ] || bad "full disk ($bytes bytes free) under $name: exit code $(cat "$dir/rc")"
      grep -qx "zerk: config.zrk was not written: disk write error" "$dir/stderr" ||
        bad "full disk under $name: stderr is: $(cat "$dir/stderr")"
      [ -z "$(ls -A "$dir/data" "$dir/home" | grep '^\.')" ] || bad "full disk under $name left a temporary file"
    done
    # New names on a full disk are not left behind at 0 bytes.
    fresh "$dir"
    rm "$dir/data/$name" "$dir/home/config.zrk"
    run "$dir" "$script" LD_PRELOAD="$preload" ZERK_FAULT_DISK_BYTES=10
    [ -e "$dir/data/$name" ] && bad "full disk: a new $name of $(wc -c <"$dir/data/$name") bytes"
    [ -e "$dir/home/config.zrk" ] && bad "full disk: a new config.zrk of $(wc -c <"$dir/home/config.zrk") bytes"
  done
  # Room for config.zrk but not for the PCT file after it: the new
  # settings, the old task.
  fresh "$work/clean"
  run "$work/clean" stop.script
  fresh "$dir"
  run "$dir" stop.script LD_PRELOAD="$preload" ZERK_FAULT_DISK_BYTES=$(wc -c <"$work/clean/home/config.zrk")
  cmp -s "$dir/home/config.zrk" "$work/clean/home/config.zrk" || bad "room for config.zrk only: config.zrk is not new"
  cmp -s "$dir/data/TASK.PCT" "$fixture/data/TASK.PCT" || bad "room for config.zrk only: TASK.PCT changed"
  # The batch render over a good picture, and for new names.
  mkdir -p "$work/render"
  cp "$examples"/ANNULUS.* "$work/render/"
  local r=$work/render
  (cd "$r" && "$zerk" render ANNULUS.PCT -o GOOD.BMP --home "$build") || bad "render without a fault failed"
  cp "$r/GOOD.BMP" "$r/OLD.BMP"
  for out in OLD.BMP NEW.BMP NEW.PNG; do
    (cd "$r" && env LD_PRELOAD="$preload" ZERK_FAULT_DISK_BYTES=1000 "$zerk" render ANNULUS.PCT -o "$out" \
      --home "$build" 2>"$r/err")
    local rc=$?
    [ "$rc" = 1 ] || bad "render -o $out on a full disk ends with $rc"
    grep -qx "zerk render: cannot write $out: disk write error" "$r/err" || bad "render -o $out: $(cat "$r/err")"
    if [ "$out" = OLD.BMP ]; then
      cmp -s "$r/OLD.BMP" "$r/GOOD.BMP" || bad "render on a full disk changed OLD.BMP"
    elif [ -e "$r/$out" ]; then
      bad "render on a full disk left $out"
    fi
  done
  say "disk full: BMP, PRN, PCT, config.zrk and render outputs checked at 0, 100 and 4096 bytes free"
}

fifo() {
  # Each output in turn is a FIFO: the program must end by itself, the
  # FIFO stays a FIFO, and nothing is written into it.
  local case name script rc
  for case in home/config.zrk:stop.script data/TASK.PCT:pct-fifo.script; do
    script=${case#*:} name=${case%:*}
    local dir=$work/fifo
    fresh "$dir"
    rm -f "$dir/$name"
    mkfifo "$dir/$name"
    local start=$SECONDS
    run "$dir" "$script"
    rc=$(cat "$dir/rc")
    [ "$rc" = 124 ] || [ "$rc" = 137 ] && { bad "a FIFO as $name: the program hangs"; continue; }
    [ -p "$dir/$name" ] || bad "a FIFO as $name was replaced"
    say "FIFO as $name: exit code $rc after $((SECONDS - start)) s; stderr: $(tr '\n' ' ' <"$dir/stderr")"
    if [ "$name" = home/config.zrk ]; then
      grep -qx "zerk: config.zrk was not written: access denied (or not a regular file)" "$dir/stderr" ||
        bad "a FIFO as config.zrk: stderr is: $(cat "$dir/stderr")"
    else
      # A PCT file that cannot be written: message 20 with code 5 (access
      # denied), then the shut-down again.
      [ "$rc" = 0 ] || bad "a FIFO as TASK.PCT: exit code $rc: $(cat "$dir/stderr")"
      grep -q "Run-Time Error 5 " "$dir/data/failure.txt" || bad "a FIFO as TASK.PCT: no message 20 with code 5"
    fi
  done
  # A FIFO as a driver file is no driver (message 2), not a wait.
  fresh "$work/driver"
  rm "$work/driver/home/egavga.bgi"
  mkfifo "$work/driver/home/egavga.bgi"
  run "$work/driver" stop.script
  rc=$(cat "$work/driver/rc")
  [ "$rc" = 124 ] || [ "$rc" = 137 ] && bad "a FIFO as egavga.bgi: the program hangs"
  [ -p "$work/driver/home/egavga.bgi" ] || bad "a FIFO as egavga.bgi was replaced"
  # The BMP and PRN prompts refuse a FIFO with the message they give for a
  # name that cannot be created, and ask again.
  fresh "$work/prompt"
  mkfifo "$work/prompt/data/PIPE.BMP" "$work/prompt/data/PIPE.PRN"
  run "$work/prompt" fifo-prompt.script
  rc=$(cat "$work/prompt/rc")
  [ "$rc" = 124 ] || [ "$rc" = 137 ] && bad "a FIFO at the BMP or PRN prompt: the program hangs"
  [ "$rc" = 0 ] || bad "the prompt run ends with $rc: $(cat "$work/prompt/stderr")"
  [ -p "$work/prompt/data/PIPE.BMP" ] && [ -p "$work/prompt/data/PIPE.PRN" ] || bad "a FIFO was replaced"
  python3 - "$work/prompt/data" "$lib" <<'PY' || fail=1
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region
d = sys.argv[1] + '/'
line = lambda f: region(d + f, 0, 458, 639, 467)
bad = []
if line('nodir.png') == line('name.png'):
    bad.append('no refusal of a name in a missing folder')
for shot in ('fifo.png', 'prnfifo.png'):
    if line(shot) != line('nodir.png'):
        bad.append(shot + ': the FIFO is not refused as a name that cannot be created')
for b in bad:
    print('FAIL: ' + b)
sys.exit(1 if bad else 0)
PY
  # The batch render: one line on stderr, at once.
  mkdir -p "$work/render"
  cp "$examples"/ANNULUS.* "$work/render/"
  mkfifo "$work/render/OUT.BMP"
  (cd "$work/render" && timeout -s KILL 20 "$zerk" render ANNULUS.PCT -o OUT.BMP --home "$build" 2>err)
  rc=$?
  [ "$rc" = 1 ] || bad "render -o FIFO ends with $rc"
  grep -qx "zerk render: cannot write OUT.BMP: access denied (or not a regular file)" "$work/render/err" ||
    bad "render -o FIFO: stderr is: $(cat "$work/render/err")"
  [ -p "$work/render/OUT.BMP" ] || bad "render replaced the FIFO"
  say "FIFO: config.zrk, TASK.PCT, a driver file, BMP and PRN prompts and render -o end in their messages"
}

shared_home() {
  # Two programs with one home end at the same time, each writing its own
  # config.zrk: the file is always one of the two, whole.
  local runs=${ZERK_SHARED_RUNS:-40} i damaged=0
  fresh "$work/clean"
  run "$work/clean" stop.script
  local want=$work/clean/home/config.zrk
  fresh "$work/a"
  fresh "$work/b"
  for ((i = 0; i < runs; i++)); do
    cp "$fixture/home/config.zrk" "$work/a/home/config.zrk"
    (cd "$work/a/data" && "$zerk" --home "$work/a/home" --script "$fixture/stop.script" >/dev/null 2>&1) &
    (cd "$work/b/data" && "$zerk" --home "$work/a/home" --script "$fixture/stop.script" >/dev/null 2>&1) &
    wait
    cmp -s "$work/a/home/config.zrk" "$want" || damaged=$((damaged + 1))
    [ -z "$(ls -A "$work/a/home" | grep '^\.')" ] || bad "two programs left a temporary file"
  done
  say "shared home: $runs pairs ended together, $damaged damaged config.zrk"
  [ "$damaged" = 0 ] || bad "$damaged of $runs pairs left a damaged config.zrk"
}

links() {
  # config.zrk through a relative link, the PCT file through an absolute
  # one, each into a folder of its own.
  fresh "$work/clean"
  run "$work/clean" stop.script
  local dir=$work/links
  fresh "$dir"
  mkdir "$dir/kept" "$dir/tasks"
  mv "$dir/home/config.zrk" "$dir/kept/zerk.conf"
  ln -s ../kept/zerk.conf "$dir/home/config.zrk"
  mv "$dir/data/TASK.PCT" "$dir/tasks/TASK.PCT"
  ln -s "$dir/tasks/TASK.PCT" "$dir/data/TASK.PCT"
  run "$dir" stop.script
  [ "$(cat "$dir/rc")" = 0 ] || bad "the run over links ends with $(cat "$dir/rc"): $(cat "$dir/stderr")"
  [ "$(readlink "$dir/home/config.zrk")" = ../kept/zerk.conf ] || bad "the link config.zrk was replaced"
  [ "$(readlink "$dir/data/TASK.PCT")" = "$dir/tasks/TASK.PCT" ] || bad "the link TASK.PCT was replaced"
  cmp -s "$dir/kept/zerk.conf" "$work/clean/home/config.zrk" || bad "the file config.zrk names is not the new one"
  cmp -s "$dir/tasks/TASK.PCT" "$work/clean/data/TASK.PCT" || bad "the file TASK.PCT names is not the new one"
  [ -z "$(ls -A "$dir/kept" "$dir/tasks" "$dir/home" "$dir/data" | grep '^\.')" ] || bad "a temporary file was left"
  say "links: config.zrk and TASK.PCT written through their links"
}

options() {
  local dir=$work/opt
  fresh "$dir"
  mkfifo "$dir/fifo"
  # Just within the bound, and one byte beyond it.
  head -c $((16 * 1024 * 1024 - 20)) /dev/zero | tr '\0' '\n' >"$dir/big.script"
  printf 'key Space Esc Enter\n' >>"$dir/big.script"
  cp "$dir/big.script" "$dir/over.script"
  printf '\n' >>"$dir/over.script"
  printf 'key Space\ntext %s\nkey Esc Enter\n' "$dir/fifo" >"$dir/dump.script"
  printf 'key Space Esc Enter\n' >"$dir/end.script"
  local c args rc want pattern
  while IFS='|' read -r want pattern args; do
    # shellcheck disable=SC2086
    (cd "$dir/data" && timeout -s KILL 20 "$zerk" --home "$dir/home" $args >"$dir/out" 2>"$dir/err")
    rc=$?
    [ "$rc" = "$want" ] || bad "zerk $args: exit code $rc (want $want): $(head -c 300 "$dir/err")"
    if [ -z "$pattern" ]; then
      [ -s "$dir/err" ] && bad "zerk $args: stderr is: $(head -c 300 "$dir/err")"
    else
      grep -q -- "$pattern" "$dir/err" || bad "zerk $args: stderr lacks \"$pattern\": $(head -c 300 "$dir/err")"
    fi
  done <<LIST
2|^zerk: the script /dev/zero is larger than 16 MiB$|--script /dev/zero
2|^zerk: the script $dir/over.script is larger than 16 MiB$|--script $dir/over.script
0||--script $dir/big.script
2|^zerk: cannot write the trace $dir/nodir/trace: |--script $dir/end.script --trace $dir/nodir/trace
2|^zerk: cannot write the trace $dir/fifo: |--script $dir/end.script --trace $dir/fifo
2|^zerk: cannot write the trace $dir: |--script $dir/end.script --trace $dir
0|^zerk: cannot write $dir/fifo$|--script $dir/dump.script
LIST
  [ -p "$dir/fifo" ] || bad "a dump replaced the FIFO"
  say "options: script size bound, unwritable traces and dumps refused"
}

# render_in DIR OUT [VAR=VALUE...]: the bundled task rendered to OUT in
# DIR, its exit code in $rc, stderr in DIR.err; its process id in $pid
# (the program's own: no timeout between).
render_in() {
  local dir=$1 out=$2
  shift 2
  { (cd "$dir" && exec env "$@" "$zerk" render ANNULUS.PCT -o "$out" --home "$build" 2>"$dir.err") & } 2>/dev/null
  pid=$!
  { wait $pid; } 2>/dev/null
  rc=$?
}

interrupts() {
  local r=$work/intr sig pid rc state
  mkdir -p "$r"
  cp "$examples"/ANNULUS.* "$r/"
  (cd "$r" && "$zerk" render ANNULUS.PCT -o NEW.SVG --home "$build") || { bad "render without a fault failed"; return; }
  # A signal while the temporary file is there: the render ends by it, the
  # old file stays and the temporary file goes. INT and HUP that were
  # ignored when the test started stay ignored: the render then ends well.
  for sig in TERM INT HUP; do
    echo old >"$r/PIC.SVG"
    render_in "$r" PIC.SVG LD_PRELOAD="$preload" ZERK_FAULT_RENAME_SIGNAL="$(kill -l "$sig")"
    state=$(which_of "$r/PIC.SVG" <(echo old) "$r/NEW.SVG")
    if [ "$rc" = $((128 + $(kill -l "$sig"))) ]; then
      [ "$state" = old ] || bad "render ended by SIG$sig: PIC.SVG is $state"
    elif [ "$sig" = TERM ] || [ "$rc" != 0 ] || [ "$state" != new ]; then
      bad "render sent SIG$sig ends with $rc, PIC.SVG $state"
    fi
    [ -z "$(hidden "$r")" ] || bad "render ended by SIG$sig left $(hidden "$r")"
  done
  # A killed render leaves its temporary file, named with its process id;
  # the next writer of that name removes it, but not one of a process that
  # runs (this shell) nor one of another name.
  render_in "$r" PIC.SVG LD_PRELOAD="$preload" ZERK_FAULT_RENAME_SIGNAL=9
  [ "$rc" = 137 ] || bad "render killed at its rename ends with $rc"
  hidden "$r" | grep -qE "^\.PIC\.SVG\.$pid\.[A-Za-z0-9]{6}\$" || bad "the killed render left: $(hidden "$r")"
  local other=".OTHER.SVG.$pid.abcdef" running=".PIC.SVG.$$.abcdef"
  touch "$r/$other" "$r/$running"
  render_in "$r" PIC.SVG
  [ "$rc" = 0 ] || bad "render after a killed one ends with $rc"
  cmp -s "$r/PIC.SVG" "$r/NEW.SVG" || bad "render after a killed one did not write PIC.SVG"
  [ "$(hidden "$r" | tr '\n' ' ')" = "$other $running " ] || bad "after a killed render are left: $(hidden "$r")"
  rm -f "$r/$other" "$r/$running"
  # The same for the work menu's BMP.
  fresh "$work/menu"
  run "$work/menu" bmp.script LD_PRELOAD="$preload" ZERK_FAULT_RENAME_SIGNAL=9
  [ "$(cat "$work/menu/rc")" = 137 ] || bad "the menu run killed at its rename ends with $(cat "$work/menu/rc")"
  hidden "$work/menu/data" | grep -qE '^\.PIC\.BMP\.[0-9]+\.[A-Za-z0-9]{6}$' || bad "the killed menu run left: $(hidden "$work/menu/data")"
  run "$work/menu" bmp.script
  [ "$(cat "$work/menu/rc")" = 0 ] || bad "the menu run after a killed one ends with $(cat "$work/menu/rc")"
  [ -z "$(hidden "$work/menu/data")" ] || bad "after a killed menu run are left: $(hidden "$work/menu/data")"
  # Permissions that cannot be set leave no file at 0600: the render says
  # so and writes nothing; the menu's BMP fails as its file errors do.
  echo old >"$r/PIC.SVG"
  render_in "$r" PIC.SVG LD_PRELOAD="$preload" ZERK_FAULT_FCHMOD=PIC.SVG
  [ "$rc" = 1 ] || bad "render without permissions ends with $rc"
  grep -qx "zerk render: cannot write PIC.SVG: the new file's permissions cannot be set: Operation not permitted" \
    "$r.err" || bad "render without permissions says: $(cat "$r.err")"
  [ "$(cat "$r/PIC.SVG")" = old ] || bad "render without permissions changed PIC.SVG"
  # The BMP prompt refuses the name as one the system cannot write (a key
  # closes its message, Esc the prompt).
  fresh "$work/menu"
  sed 's|^key Enter$|key Enter\nkey Space Esc|; 9q' "$fixture/bmp.script" >"$work/menu.script"
  printf 'key Esc\nkey Enter\n' >>"$work/menu.script"
  (cd "$work/menu/data" && env LD_PRELOAD="$preload" ZERK_FAULT_FCHMOD=PIC.BMP "$zerk" --home "$work/menu/home" \
    --script "$work/menu.script" >/dev/null 2>"$work/menu/stderr")
  rc=$?
  [ "$rc" = 0 ] || bad "the menu run without permissions ends with $rc: $(cat "$work/menu/stderr")"
  cmp -s "$work/menu/data/PIC.BMP" "$fixture/data/PIC.BMP" || bad "the menu run without permissions changed PIC.BMP"
  [ -z "$(hidden "$work/menu/data")" ] || bad "the menu run without permissions left $(hidden "$work/menu/data")"
  # The starting folder removed while the render runs (it works from the
  # task's folder): the output is written and the render ends well.
  mkdir "$work/start"
  (cd "$work/start" && env LD_PRELOAD="$preload" ZERK_FAULT_RENAME_RMDIR="$work/start" \
    "$zerk" render "$r/ANNULUS.PCT" -o "$r/GONE.SVG" --home "$build" >"$r.out" 2>"$r.err")
  rc=$?
  [ -d "$work/start" ] && bad "the starting folder was not removed"
  [ "$rc" = 0 ] || bad "render from a removed folder ends with $rc: $(cat "$r.err")"
  [ -s "$r.err" ] && bad "render from a removed folder says: $(cat "$r.err")"
  cmp -s "$r/GONE.SVG" "$r/NEW.SVG" || bad "render from a removed folder did not write GONE.SVG"
  # Removed before the render: a relative output names no place any more.
  mkdir "$work/start"
  (cd "$work/start" && rmdir "$work/start" && "$zerk" render ../intr/ANNULUS.PCT -o ../intr/REL.SVG --home "$build" 2>"$r.err")
  rc=$?
  [ "$rc" = 1 ] || bad "render from a folder removed before ends with $rc"
  grep -qx "zerk render: cannot write ../intr/REL.SVG: the current folder is gone (No such file or directory)" "$r.err" ||
    bad "render from a folder removed before says: $(cat "$r.err")"
  [ -e "$r/REL.SVG" ] || [ -e "$work/../intr/REL.SVG" ] && bad "render from a folder removed before wrote REL.SVG"
  say "interrupts: TERM, INT, HUP, kills, permissions and removed folders checked"
}

case $mode in
  kill-sweep) kill_sweep ;;
  interrupts) interrupts ;;
  disk-full) disk_full ;;
  fifo) fifo ;;
  shared-home) shared_home ;;
  links) links ;;
  options) options ;;
  *) bad "unknown mode $mode" ;;
esac
exit $fail
