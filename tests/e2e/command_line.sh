#!/usr/bin/env bash
# The command line: --version, a task named on it (read at the start, its
# relative data directory taken from its own folder, so Enter, Enter draws
# it from anywhere), refusals of tasks that cannot be read, and program and
# home folders named in UTF-8 with characters CP866 lacks, and a program
# folder without its window module.
#   command_line.sh ZERK_EXE BUILD_DIR EXAMPLES_DIR
set -u
abs() { (cd "$(dirname "$1")" && echo "$PWD/$(basename "$1")"); }
zerk=$(abs "$1") build=$(abs "$2") examples=$(abs "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }

# Enter at the splash, the main screen, Enter on the current item, the
# picture, then out through the shut-down.
cat >"$work/draw.script" <<'S'
key Enter
text main.txt
key Enter
shot picture.png
key Esc Esc
text stop.txt
key Enter
S
# Any key at the splash, Esc: the shut-down question, answered "НЕТ".
printf 'key Space\ntext main.txt\nkey Esc\ntext stop.txt\nkey Enter\n' >"$work/quit.script"

# A program folder: zerk with its driver files and a config.zrk whose data
# directory is an empty folder, so only the task can supply the grids.
program() {  # program DIR
  mkdir -p "$1" "$work/empty"
  cp "$zerk" "$build"/egavga.bgi "$build"/vesa16.bgi "$build"/svga256.bgi "$1"/
  sed "2s|.*|$work/empty   { x }|" "$build/config.zrk" >"$1/config.zrk"
}

# --version: one line, the version the title line shows at the end.
out=$("$zerk" --version) || say "--version exit code $?"
version=${out#zerk }
[ "$out" != "$version" ] && [ -n "$version" ] || say "--version prints \"$out\""
program "$work/prog"
mkdir -p "$work/v" && (cd "$work/v" && "$work/prog/zerk" --script "$work/quit.script" >/dev/null 2>&1)
grep -q "версия $version для" "$work/v/stop.txt" 2>/dev/null || say "the title line does not show version $version"

# The task in a folder of its own, started from another folder.
mkdir -p "$work/tasks" "$work/cwd"
cp "$examples"/ANNULUS.* "$work/tasks/"
(cd "$work/cwd" && "$work/prog/zerk" --script "$work/draw.script" --trace "$work/cwd/trace" ../tasks/ANNULUS.PCT \
  >"$work/out" 2>"$work/err")
rc=$?
[ $rc = 0 ] || say "task from the command line: exit code $rc"
grep -q "ANNULUS.XY" "$work/cwd/main.txt" || say "the task's grid file is not in the panel"
grep -q "ANNULUS.F2D" "$work/cwd/main.txt" || say "the task's function file is not in the panel"
grep -q "$work/tasks" "$work/cwd/main.txt" || say "the data directory is not the task's folder"
grep -q "^mode graphics" "$work/cwd/trace" || { say "Enter, Enter did not draw the task"; cat "$work/cwd/main.txt"; }
grep -q "Сохранить параметры изображения в PCT-файле" "$work/cwd/stop.txt" || say "no shut-down after the picture"
# The panel shows no message box over it.
grep -q "ОШИБКА\|ПРЕДУПРЕЖДЕНИЕ" "$work/cwd/main.txt" && say "a message box at the start"

# --lang en, or ZERK_LANG=en without the option: the same task, Enter, Enter
# draws the same picture with the main menu, the panel and the work menu in
# English; the option wins over ZERK_LANG; unknown names are refused.
cat >"$work/lang.script" <<'S'
key Enter
text main.txt
key Enter
shot picture.png
key Esc
gtext work.txt
key Esc
text stop.txt
key Enter
S
for how in "--lang en" "ZERK_LANG=en" "ZERK_LANG=ru --lang en" "--lang ru" "ZERK_LANG=en --lang ru"; do
  rm -rf "$work/l" && mkdir -p "$work/l"
  opt=() envs=()
  for w in $how; do case $w in ZERK_LANG=*) envs+=("$w") ;; *) opt+=("$w") ;; esac; done
  (cd "$work/l" && env "${envs[@]}" "$work/prog/zerk" "${opt[@]}" --script "$work/lang.script" ../tasks/ANNULUS.PCT \
    >/dev/null 2>&1)
  case $how in *"--lang ru") want="Конфигурация" menu="Загрузить" ;; *) want="Configure" menu="Load" ;; esac
  grep -q "Save-F2  *$want\|Сохранить-F2  *$want" "$work/l/main.txt" || say "$how: the main menu is not in its language"
  grep -q "ANNULUS.XY" "$work/l/main.txt" || say "$how: the panel lacks the task's grid file"
  grep -q " $menu$" "$work/l/work.txt" || say "$how: the work menu is not in its language"
  "$(dirname "$0")/lib/pictures.py" "$work/l/picture.png" same "$work/cwd/picture.png" 1 1 519 440 >/dev/null ||
    say "$how: the picture is not the one drawn in Russian"
done
for how in "--lang de" "--lang EN"; do
  "$work/prog/zerk" $how --script "$work/quit.script" >/dev/null 2>"$work/err" && say "$how was taken"
  [ "$(cat "$work/err")" = "zerk: --lang: unknown language \"${how#--lang }\" (ru or en)" ] || say "$how: $(cat "$work/err")"
done
ZERK_LANG=de "$work/prog/zerk" --script "$work/quit.script" >/dev/null 2>"$work/err" && say "ZERK_LANG=de was taken"
[ "$(cat "$work/err")" = 'zerk: ZERK_LANG: unknown language "de" (ru or en)' ] || say "ZERK_LANG=de: $(cat "$work/err")"
# zerk serve starts its sessions' programs in its language: it refuses the
# same words before it listens.
"$work/prog/zerk" serve --lang de --listen 127.0.0.1:0 >/dev/null 2>"$work/err" && say "serve --lang de was taken"
[ "$(cat "$work/err")" = 'zerk serve: --lang: unknown language "de" (ru or en)' ] || say "serve --lang de: $(cat "$work/err")"

# A task whose data directory lies below its folder.
mkdir -p "$work/tasks2/grids" "$work/cwd2"
cp "$examples"/ANNULUS.XY "$examples"/ANNULUS.F2D "$work/tasks2/grids/"
python3 - "$examples/ANNULUS.PCT" "$work/tasks2/SUB.PCT" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
lines[1] = b"grids" + lines[1][1:]
open(sys.argv[2], "wb").write(b"\r\n".join(lines))
PY
(cd "$work/cwd2" && "$work/prog/zerk" --script "$work/draw.script" --trace "$work/cwd2/trace" "$work/tasks2/SUB.PCT" \
  >/dev/null 2>&1)
grep -q "^mode graphics" "$work/cwd2/trace" || say "a task with a relative data directory below it is not drawn"

# Tasks that cannot be read are refused in one line before the screen opens.
for bad in "$work/none.pct" "$work/tasks"; do
  "$work/prog/zerk" --script "$work/quit.script" "$bad" >"$work/out" 2>"$work/err"
  rc=$?
  [ $rc = 2 ] || say "task $bad: exit code $rc, want 2"
  [ "$(wc -l <"$work/err")" = 1 ] && grep -q "cannot read the task" "$work/err" || { say "task $bad:"; cat "$work/err"; }
done
# So are files that the task reader does not read whole and sound: no
# screen is shown (no dump written) and config.zrk stays as it was.
mkdir -p "$work/notask"
cp "$(dirname "$0")/../../README.md" "$work/notask/README.md"
head -n 10 "$examples/ANNULUS.PCT" >"$work/notask/HALF.PCT"
sed '3s/^[^ ]*/VGB/' "$examples/ANNULUS.PCT" >"$work/notask/DRIVER.PCT"
cp "$examples/ANNULUS.PCT" "$work/notask/HUGE.PCT"
truncate -s 1G "$work/notask/HUGE.PCT"
conf_before=$(md5sum <"$work/prog/config.zrk")
for bad in README.md:"a malformed number" HALF.PCT:"it ends before its last value" \
  DRIVER.PCT:"no graphics driver on line 3" HUGE.PCT:"larger than a picture task can be"; do
  name=${bad%%:*} why=${bad#*:}
  (cd "$work/notask" && "$work/prog/zerk" --script "$work/quit.script" "$name" >"$work/out" 2>"$work/err")
  rc=$?
  [ $rc = 2 ] || say "task $name: exit code $rc, want 2"
  [ "$(cat "$work/err")" = "zerk: $name is no picture task: $why" ] || say "task $name: $(cat "$work/err")"
  [ -e "$work/notask/main.txt" ] && { say "task $name: the screen was shown"; rm -f "$work/notask/main.txt"; }
  [ "$(md5sum <"$work/prog/config.zrk")" = "$conf_before" ] || say "task $name: config.zrk was written"
done

# A program folder and a --home folder named with "é" (no CP866 byte):
# config.zrk is found there (no warning 1) and written back there.
program "$work/prog-é"
mkdir -p "$work/c3"
(cd "$work/c3" && "$work/prog-é/zerk" --script "$work/quit.script" >/dev/null 2>&1)
grep -q "CONFIG.ZRK" "$work/c3/main.txt" && say "config.zrk of a program folder named with é is not found"
[ "$(ls "$work/prog-é")" = "$(ls "$work/prog")" ] || say "the program folder named with é gained or lost files: $(ls "$work/prog-é")"
head -c 60 "$work/prog-é/config.zrk" | grep -q "ZERK" || say "config.zrk in the folder named with é was not written back"

mkdir -p "$work/home-é" "$work/c4"
cp "$build"/egavga.bgi "$build"/vesa16.bgi "$build"/svga256.bgi "$work/prog/config.zrk" "$work/home-é/"
(cd "$work/c4" && "$zerk" --home "$work/home-é" --script "$work/draw.script" --trace "$work/c4/trace" \
  "$work/tasks/ANNULUS.PCT" >/dev/null 2>&1)
grep -q "CONFIG.ZRK\|граф.драйвер" "$work/c4/main.txt" && say "--home named with é: config.zrk or a driver file not found"
grep -q "^mode graphics" "$work/c4/trace" || say "--home named with é: the task is not drawn"

# A program without its window module says where it looked; a module that
# is there but does not load says why, in one line, exit code 2.
if [ -e "$build/zerk-sdl.so" ]; then
  window() {  # window WANT: --frontend sdl of the program folder "prog"
    SDL_VIDEODRIVER=x11 DISPLAY=:0 "$work/prog/zerk" --frontend sdl >"$work/out" 2>"$work/err"
    rc=$?
    [ $rc = 2 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -qF "$1" "$work/err" ||
      say "window module: exit code $rc, want 2 and \"$1\": $(cat "$work/err")"
  }
  window "cannot be loaded (there is no $work/prog/zerk-sdl.so nor $work/prog/../lib/zerk/zerk-sdl.so)"
  echo "not a module" >"$work/prog/zerk-sdl.so"
  window "cannot be loaded ($work/prog/zerk-sdl.so: "
  rm "$work/prog/zerk-sdl.so"
fi
exit $fail
