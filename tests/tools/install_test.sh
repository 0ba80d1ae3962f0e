#!/usr/bin/env bash
# cmake --install into a fresh prefix gives a program that runs from the
# PATH: its driver files and config.zrk are found, the user's config's
# data directory is the user's copy of the installed examples ("Файлы"
# lists them), the installed files stay as installed, a bundled task
# draws after Enter, Enter, prn2png is there and the window module loads.
# A session of the build's program saves into the build's copy of the
# examples, not into the source tree, and the install takes only the
# bundled examples.
# The manual pages and the icon, made by the built programs, are checked
# where the build made them (pages; not the sanitizer build's).
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR pages|no-pages
set -u
cmake=$1 build=$2 source=$3 pages=$4
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"; rm -f "$saved"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
prefix=$work/prefix

# The build's program and its config.zrk, in a folder of their own (the
# build's config.zrk stays as it is for the other tests): "Файлы", the
# first grid and function, "Построить", "СохранитьКакBMP" under the name
# offered.
mkdir "$work/session" "$work/session-cwd"
cp "$build/zerk" "$build"/*.bgi "$build/config.zrk" "$work/session/"
printf 'key Enter\nkey Right Enter Enter Enter Enter Enter Esc\nkey Right Enter\nkey Esc\nkey Right Right Right Right Right Right Right Enter\nkey Enter\nkey Esc Enter\n' >"$work/bmp.script"
before=$(cd "$source/examples" && ls)
(cd "$work/session-cwd" && "$work/session/zerk" --script "$work/bmp.script" >"$work/session.out" 2>&1) ||
  say "the build's program: $(cat "$work/session.out")"
saved=$(ls "$build"/examples/*.BMP "$source"/examples/*.BMP 2>/dev/null | head -n 1)
[ -f "$build/examples/ANNULUS.BMP" ] || say "no BMP in the build's examples (saved as: ${saved:-nothing})"
[ "$(cd "$source/examples" && ls)" = "$before" ] || say "the session saved into the source tree's examples"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
export PATH="$prefix/bin:/usr/bin:/bin"
# An installed program keeps config.zrk in the user's folder: a home of the
# test's own.
unset XDG_CONFIG_HOME
export HOME=$work/home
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
# The manual pages (made from the programs' --help), the desktop entry
# with its icon and the bash completion.
for f in share/applications/zerk.desktop share/bash-completion/completions/zerk \
  share/bash-completion/completions/prn2png; do
  [ -s "$prefix/$f" ] || say "no $f installed"
done
desktop-file-validate "$prefix/share/applications/zerk.desktop" >"$work/desktop.log" 2>&1 ||
  say "the desktop entry: $(cat "$work/desktop.log")"
if [ "$pages" = pages ]; then
  zcat "$prefix/share/man/man1/zerk.1.gz" | grep -q "RENDERING PICTURES" || say "zerk(1) lacks zerk render --help"
  zcat "$prefix/share/man/man1/prn2png.1.gz" | grep -q "IN.PRN OUT.PNG" || say "prn2png(1) lacks prn2png's usage"
  python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' \
    "$prefix/share/icons/hicolor/scalable/apps/zerk.svg" || say "the icon is no SVG"
elif [ -e "$prefix/share/man/man1/zerk.1.gz" ]; then
  say "manual pages installed by a build that made none"
fi
examples=$prefix/share/zerk/examples
[ -f "$examples/ANNULUS.PCT" ] || say "no examples"
[ "$(ls "$examples")" = "$(echo "$before" | grep -vx config.zrk.in)" ] ||
  say "the installed examples are not the bundled ones: $(ls "$examples" | tr '\n' ' ')"

mkdir -p "$work/cwd"
cd "$work/cwd"
# Without a task: the main screen, then "Файлы" -> "XY -файл".
printf 'key Enter\ntext main.txt\nkey Right Enter Enter\ntext xy.txt\nkey Esc Esc Esc Enter\n' >files.script
zerk --script files.script --trace trace1 >out 2>err
rc=$?
[ $rc = 0 ] || say "exit code $rc: $(cat err)"
grep -q "CONFIG.ZRK\|граф.драйвер" main.txt && say "config.zrk or a driver file not found"
# The first start copies the examples into the user's folder; its
# config.zrk names that copy, the installed ones stay as they are.
grep -qiF "$HOME/.config/zerk/examples" main.txt || say "the data directory is not the user's copy of the examples (read upper-cased)"
[ "$(ls "$HOME/.config/zerk/examples")" = "$(ls "$examples")" ] || say "the user's folder has no copy of the examples"
[ -f "$prefix/share/zerk/config.zrk" ] && ! [ "$prefix/share/zerk/config.zrk" -nt "$work/install.log" ] ||
  say "the installed config.zrk was written"
for n in ANNULUS.XY CHANNEL.XY SECTOR.XY; do grep -q "$n" xy.txt || say "$n is not listed"; done

# A bundled task: Enter at the splash, Enter on "Построить".
printf 'key Enter\nkey Enter\nshot picture.png\nkey Esc Esc Enter\n' >task.script
zerk --script task.script --trace trace2 "$examples/ANNULUS.PCT" >out 2>err
rc=$?
[ $rc = 0 ] || say "task: exit code $rc: $(cat err)"
grep -q "^mode graphics" trace2 || say "the bundled task is not drawn"
[ -s picture.png ] || say "no picture shot"
exit $fail
