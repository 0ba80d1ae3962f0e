#!/usr/bin/env bash
# cmake --install into a fresh prefix gives a program that runs from the
# PATH: its driver files and config.zrk are found, the config's data
# directory is the installed examples ("Файлы" lists them), a bundled task
# draws after Enter, Enter, prn2png is there and the window module loads.
#   install_test.sh CMAKE BUILD_DIR
set -u
cmake=$1 build=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
export PATH="$prefix/bin:/usr/bin:/bin"
[ "$(command -v zerk)" = "$prefix/bin/zerk" ] || say "zerk is not run from the prefix"
[ -x "$prefix/bin/prn2png" ] || say "no prn2png"
if grep -q "zerk-sdl" "$work/install.log" || [ -e "$build/zerk-sdl.so" ]; then
  [ -f "$prefix/lib/zerk/zerk-sdl.so" ] || say "no window module in lib/zerk"
  # The installed program loads it: the refusal of an invisible video
  # driver is the module's own word.
  (cd "$work" && SDL_VIDEODRIVER=dummy zerk --frontend sdl >out 2>err)
  rc=$?
  [ $rc = 2 ] && grep -q "cannot open a window: .*dummy" "$work/err" ||
    say "the installed window module is not loaded (exit code $rc): $(cat "$work/err")"
fi
examples=$prefix/share/zerk/examples
[ -f "$examples/ANNULUS.PCT" ] || say "no examples"

mkdir -p "$work/cwd"
cd "$work/cwd"
# Without a task: the main screen, then "Файлы" -> "XY -файл".
printf 'key Enter\ntext main.txt\nkey Right Enter Enter\ntext xy.txt\nkey Esc Esc Esc Enter\n' >files.script
zerk --script files.script --trace trace1 >out 2>err
rc=$?
[ $rc = 0 ] || say "exit code $rc: $(cat err)"
grep -q "CONFIG.ZRK\|граф.драйвер" main.txt && say "config.zrk or a driver file not found"
grep -qiF "$examples" main.txt || say "the data directory is not the installed examples (read upper-cased)"
for n in ANNULUS.XY CHANNEL.XY SECTOR.XY; do grep -q "$n" xy.txt || say "$n is not listed"; done

# A bundled task: Enter at the splash, Enter on "Построить".
printf 'key Enter\nkey Enter\nshot picture.png\nkey Esc Esc Enter\n' >task.script
zerk --script task.script --trace trace2 "$examples/ANNULUS.PCT" >out 2>err
rc=$?
[ $rc = 0 ] || say "task: exit code $rc: $(cat err)"
grep -q "^mode graphics" trace2 || say "the bundled task is not drawn"
[ -s picture.png ] || say "no picture shot"
exit $fail
