#!/usr/bin/env bash
# A program folder the user cannot write, with driver files the user cannot
# write: the driver files count as present, config.zrk lives in the user's
# folder ($XDG_CONFIG_HOME/zerk, else ~/.config/zerk), made on the first start
# from the program folder's config.zrk and written back there at the end;
# --home still names the folder of config.zrk. Root writes whatever the
# modes say: run as root, the test runs itself as nobody (skipped when it
# cannot).
# An installed program copies its examples into the user's folder at the
# first start (see below).
#   readonly_folder.sh ZERK_EXE BUILD_DIR
set -u
[ "$(id -u)" -eq 0 ] && exec "$(dirname "$0")/../as_nobody.sh" "$0" "$@"
abs() { (cd "$(dirname "$1")" && echo "$PWD/$(basename "$1")"); }
zerk=$(abs "$1") build=$(abs "$2")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }

mkdir -p "$work/prog" "$work/cwd"
cp "$zerk" "$build"/egavga.bgi "$build"/vesa16.bgi "$build"/svga256.bgi "$build/config.zrk" "$work/prog/"
chmod 444 "$work/prog"/*.bgi "$work/prog/config.zrk"
chmod 555 "$work/prog"
shipped=$(cat "$work/prog/config.zrk")
# Into the configuration menu and out of it; Esc, "НЕТ": the end.
printf 'key Space\ntext main.txt\nkey Esc\ntext stop.txt\nkey Enter\n' >"$work/quit.script"

run() {  # run SCRIPT [ARGS...]: in $work/cwd, exit code in $rc
  local script=$1
  shift
  (cd "$work/cwd" && "$work/prog/zerk" --script "$script" --trace "$work/cwd/trace" "$@" >"$work/out" 2>"$work/err")
  rc=$?
}

for conf in xdg home; do
  if [ $conf = xdg ]; then
    export XDG_CONFIG_HOME=$work/xdg HOME=$work/nohome
    user=$work/xdg/zerk
  else
    unset XDG_CONFIG_HOME
    export HOME=$work/home
    user=$work/home/.config/zerk
  fi
  run "$work/quit.script"
  [ $rc = 0 ] || say "$conf: exit code $rc"
  grep -q "граф.драйвер" "$work/cwd/main.txt" && say "$conf: a read-only driver file counts as missing"
  grep -q "CONFIG.ZRK" "$work/cwd/main.txt" && say "$conf: config.zrk is missing at the first start"
  grep -q "Run-Time Error" "$work/cwd/stop.txt" && say "$conf: the shut-down failed"
  [ -f "$user/config.zrk" ] || say "$conf: no config.zrk in $user"
  # The settings come from the program folder's file, written back as the
  # program writes them (the directory upper-cased).
  head -n 3 "$user/config.zrk" | tail -n 1 | cmp -s - <(head -n 3 "$work/prog/config.zrk" | tail -n 1) ||
    say "$conf: the user's config.zrk does not hold the shipped settings"
  [ "$(cat "$work/prog/config.zrk")" = "$shipped" ] || say "$conf: the program folder's config.zrk changed"
  [ "$(ls "$user")" = "config.zrk" ] || say "$conf: the user's folder holds $(ls "$user")"
done

# Later starts read the user's own file, not the shipped one.
export XDG_CONFIG_HOME=$work/xdg
sed -i '3s/^[A-Z]*/SVGAHI/' "$work/xdg/zerk/config.zrk"
run "$work/quit.script"
grep -q "SVGAHI" "$work/cwd/main.txt" || say "the user's config.zrk is not read at a later start"
grep -q "SVGAHI" "$work/xdg/zerk/config.zrk" || say "the user's config.zrk lost its settings"

# An installed program: its examples, and the data directory its config.zrk
# names, are the program folder's, which the user cannot write. The first
# start copies the examples into the user's folder and names that copy in
# the user's config.zrk; a session on the copy of the bundled task saves
# the task and a BMP under the names offered. Opened from the program
# folder, the task cannot be saved: the program's own message box, and a
# line on stderr that names the file and why.
inst=$work/inst
mkdir -p "$inst/examples"
cp "$zerk" "$build"/*.bgi "$inst/"
cp "$build"/examples/*.XY "$build"/examples/*.F2D "$build"/examples/*.PCT "$inst/examples/"
printf '%s\r\n' "    ****  config.zrk" "$inst/examples   { Директория для граф.файлов }" "VGA" " 1.000E+0000" \
  "ИЗОЛИНИИ" "ВЫКЛ." "ВКЛ." "TOЛЬKO HA ЭKPAH" | iconv -f utf-8 -t cp866 >"$inst/config.zrk"
chmod -R a-w "$inst"
unset XDG_CONFIG_HOME
export HOME=$work/inst-home
mine=$HOME/.config/zerk/examples
# Enter, Enter: the picture; Esc; "СохранитьКакBMP", Enter on the name
# offered; Esc, "ДА", Enter on the name offered.
printf 'key Enter Enter Esc\nkey Right Right Right Right Right Right Right Enter\nkey Enter\nkey Esc Right Enter\ntext name.txt\nkey Enter\ntext end.txt\nkey Enter\n' >"$work/save.script"
inst_run() {  # inst_run SCRIPT TASK: in $work/cwd, exit code in $rc
  (cd "$work/cwd" && "$inst/zerk" --script "$1" --trace "$work/cwd/trace" "$2" >"$work/out" 2>"$work/err")
  rc=$?
}
inst_run "$work/save.script" "$mine/ANNULUS.PCT"
[ $rc = 0 ] || say "installed: exit code $rc: $(cat "$work/err")"
for f in ANNULUS.XY ANNULUS.F2D ANNULUS.PCT CHANNEL.XY SECTORC.F2D; do
  cmp -s "$inst/examples/$f" "$mine/$f" || [ $f = ANNULUS.PCT ] || say "installed: $f is not copied into $mine"
done
sed -n 2p "$HOME/.config/zerk/config.zrk" | grep -qF "$mine   {" ||
  say "installed: the user's config.zrk does not name $mine: $(sed -n 2p "$HOME/.config/zerk/config.zrk")"
[ -s "$mine/ANNULUS.BMP" ] || say "installed: no BMP saved under the name offered"
grep -q "Run-Time Error" "$work/cwd/end.txt" && say "installed: saving the task failed"
[ "$mine/ANNULUS.PCT" -nt "$work/save.script" ] && sed -n 5p "$mine/ANNULUS.PCT" | grep -q "^ANNULUS.XY " ||
  say "installed: the task was not saved"
[ -s "$work/err" ] && say "installed: stderr: $(cat "$work/err")"
for f in "$work"/cwd/*.[Bb][Mm][Pp] "$work"/cwd/*.[Pp][Cc][Tt]; do
  [ -e "$f" ] && say "installed: saved into the current folder: $f"
done

# Enter, Enter, Esc, Esc, "ДА", Enter: message 20, a key, the blank
# screen, a key.
printf 'key Enter Enter Esc Esc Right Enter\nkey Enter\ntext box.txt\nkey Enter\nkey Enter\n' >"$work/pct.script"
inst_run "$work/pct.script" "$inst/examples/ANNULUS.PCT"
[ $rc = 0 ] || say "installed, read-only task: exit code $rc"
grep -q "Run-Time Error 5" "$work/cwd/box.txt" || say "installed: no message 20 for a task that cannot be saved"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "^zerk: cannot write $inst/examples/ANNULUS.PCT: ." "$work/err" ||
  say "installed: stderr does not name the task that cannot be written: $(cat "$work/err")"
# The BMP name offered there is refused (a key), Esc leaves the prompt.
printf 'key Enter Enter Esc\nkey Right Right Right Right Right Right Right Enter\nkey Enter x Esc\nkey Esc Enter\n' >"$work/bmp.script"
inst_run "$work/bmp.script" "$inst/examples/ANNULUS.PCT"
[ $rc = 0 ] || say "installed, read-only BMP: exit code $rc"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "^zerk: cannot write $inst/examples/ANNULUS.BMP: ." "$work/err" ||
  say "installed: stderr does not name the BMP that cannot be written: $(cat "$work/err")"

# A user's folder that config.zrk cannot name: longer than its 255
# characters, or with a "{" in it. The examples are copied, the data
# directory stays the program's, and stderr says so once.
long=$work/$(printf 'l%.0s' {1..100})/$(printf 'm%.0s' {1..100})/$(printf 'n%.0s' {1..60})
for xdg in "$long" "$work/a{b"; do
  export XDG_CONFIG_HOME=$xdg
  (cd "$work/cwd" && "$inst/zerk" --script "$work/quit.script" >"$work/out" 2>"$work/err")
  rc=$?
  [ $rc = 0 ] || say "unnamable $xdg: exit code $rc"
  [ -f "$xdg/zerk/examples/ANNULUS.XY" ] || say "unnamable $xdg: the examples are not copied"
  sed -n 2p "$xdg/zerk/config.zrk" | grep -qiF "$inst/examples   {" ||
    say "unnamable $xdg: the data directory is not the program's: $(sed -n 2p "$xdg/zerk/config.zrk")"
  [ "$(grep -c "data directory" "$work/err")" = 1 ] && grep -qF "$xdg/zerk/examples" "$work/err" ||
    say "unnamable $xdg: stderr does not say so: $(cat "$work/err")"
done
unset XDG_CONFIG_HOME

# zerk render writes no settings: the user's folder is not made.
export HOME=$work/render-home
mkdir "$HOME"
(cd "$work/cwd" && "$inst/zerk" render "$inst/examples/ANNULUS.PCT" -o "$work/cwd/r.png" >"$work/out" 2>"$work/err")
rc=$?
[ $rc = 0 ] && [ -s "$work/cwd/r.png" ] || say "render: exit code $rc: $(cat "$work/err")"
[ -z "$(ls -A "$HOME")" ] || say "render: the home folder now holds $(ls -A "$HOME")"

# --home names the folder of config.zrk: an unwritable one fails to be
# written at the end (message 20), and the user's folder is not used.
rm -rf "$work/xdg"
run "$work/quit.script" --home "$work/prog"
[ -e "$work/xdg" ] && say "--home: the user's folder was made"
grep -q "CONFIG.ZRK" "$work/cwd/main.txt" && say "--home: config.zrk of the folder not read"
grep -q "Run-Time Error" "$work/cwd/stop.txt" || say "--home: writing into an unwritable folder did not fail"
# A config.zrk the user may write there: the folder is named as the cause.
mkdir "$work/home2"
cp "$build"/egavga.bgi "$build"/vesa16.bgi "$build"/svga256.bgi "$build/config.zrk" "$work/home2/"
chmod 644 "$work/home2/config.zrk"
chmod 555 "$work/home2"
run "$work/quit.script" --home "$work/home2"
grep -qx "zerk: config.zrk was not written: the folder $work/home2 cannot be written: Permission denied" "$work/err" ||
  say "--home: a writable config.zrk in an unwritable folder: $(cat "$work/err")"

# zerk render writes no config.zrk: it makes no user's folder, and reads the
# user's config.zrk where there is one (its frame setting).
cp "$(dirname "$0")"/../../examples/ANNULUS.* "$work/cwd/"
export XDG_CONFIG_HOME=$work/fresh
(cd "$work/cwd" && "$work/prog/zerk" render ANNULUS.PCT -o first.svg >"$work/out" 2>"$work/err")
rc=$?
[ $rc = 0 ] || say "render: exit code $rc: $(cat "$work/err")"
[ -e "$work/fresh" ] && say "render made the user's folder: $(find "$work/fresh")"
grep -q 'class="outline"' "$work/cwd/first.svg" || say "render: the shipped config.zrk draws no outline"
mkdir -p "$work/fresh/zerk"
iconv -f cp866 -t utf-8 "$work/prog/config.zrk" | sed '7s/^[^ ]*/ВЫКЛ./' | iconv -f utf-8 -t cp866 >"$work/fresh/zerk/config.zrk"
(cd "$work/cwd" && "$work/prog/zerk" render ANNULUS.PCT -o mine.svg >"$work/out" 2>"$work/err")
grep -q 'class="outline"' "$work/cwd/mine.svg" && say "render: the user's config.zrk was not read"
[ "$(ls -A "$work/fresh/zerk")" = config.zrk ] || say "render wrote into the user's folder: $(ls -A "$work/fresh/zerk")"

# A file the user may write in a folder the user may not: the new file is
# made beside it, so it is not replaced, and the message names the folder.
mkdir "$work/cwd/rodir"
echo old >"$work/cwd/rodir/old.svg"
chmod 555 "$work/cwd/rodir"
(cd "$work/cwd" && "$work/prog/zerk" render ANNULUS.PCT -o rodir/old.svg >"$work/out" 2>"$work/err")
rc=$?
[ $rc = 1 ] || say "render into a read-only folder: exit code $rc"
grep -qx "zerk render: cannot write rodir/old.svg: the folder $work/cwd/rodir cannot be written: Permission denied" \
  "$work/err" || say "render into a read-only folder says: $(cat "$work/err")"
[ "$(cat "$work/cwd/rodir/old.svg")" = old ] || say "render into a read-only folder changed old.svg"
exit $fail
