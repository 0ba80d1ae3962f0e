#!/usr/bin/env bash
# The installed package as a user without privileges sees it: opened on the
# bundled task the way README.md tells an installed user to
# (zerk ~/.config/zerk/examples/ANNULUS.PCT), the program draws it and
# saves the task and a BMP under the names it offers; zerk render leaves
# the home folder as it was; the manual pages, the desktop entry with its
# icon and the completion are there. Runs in a home folder of its own, so
# your own ~/.config is not touched.
#   tests/package/check.sh [PREFIX]    (PREFIX: /usr, where the package put zerk)
# Run it as a user who cannot write PREFIX (CI: runuser -u zerk-ci).
set -u
prefix=${1:-/usr}
if [ "$(id -u)" -eq 0 ]; then
  echo "check.sh: run it as a user without privileges (root writes the installed files)" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
export PATH="$prefix/bin:/usr/bin:/bin"
unset XDG_CONFIG_HOME
export HOME=$work/home
mkdir -p "$HOME" "$work/cwd"
cd "$work/cwd" || exit 1

[ "$(command -v zerk)" = "$prefix/bin/zerk" ] || say "zerk is not $prefix/bin/zerk"
[ -x "$prefix/bin/prn2png" ] || say "no $prefix/bin/prn2png"
[ -w "$prefix/share/zerk" ] && say "$prefix/share/zerk can be written: no installed package"
for f in lib/zerk/zerk-sdl.so share/zerk/egavga.bgi share/zerk/config.zrk share/zerk/examples/ANNULUS.PCT \
  share/man/man1/zerk.1.gz share/man/man1/prn2png.1.gz share/applications/zerk.desktop \
  share/icons/hicolor/scalable/apps/zerk.svg share/bash-completion/completions/zerk \
  share/bash-completion/completions/prn2png; do
  [ -s "$prefix/$f" ] || say "no $prefix/$f"
done
if ! grep -qx "Exec=zerk --frontend sdl %f" "$prefix/share/applications/zerk.desktop" ||
  ! grep -qx "Icon=zerk" "$prefix/share/applications/zerk.desktop"; then
  say "the desktop entry does not start zerk with its icon"
fi
zcat "$prefix/share/man/man1/zerk.1.gz" | grep -q "headless run: keys from FILE" || say "zerk(1) does not hold zerk --help"
zcat "$prefix/share/man/man1/zerk.1.gz" | grep -q "RENDERING PICTURES" || say "zerk(1) does not hold zerk render --help"

# The window module is loaded: the refusal of an invisible video driver is
# its own word.
SDL_VIDEODRIVER=dummy zerk --frontend sdl >out 2>err
grep -q "cannot open a window: .*dummy" err || say "the window module is not loaded: $(cat err)"
rm -rf "$HOME/.config"

# The bundled task, as README.md tells: Enter, Enter draws it; Esc;
# "СохранитьКакBMP", Enter on the name offered; Esc (the end), "ДА" to
# saving the task, Enter on the name offered.
mine=$HOME/.config/zerk/examples
touch "$work/start"
printf '%s\n' 'key Enter Enter' 'shot picture.png' 'key Esc' 'key Right Right Right Right Right Right Right Enter' \
  'text bmp.txt' 'key Enter' 'key Esc Right Enter' 'text name.txt' 'key Enter' 'text end.txt' 'key Enter' >save.script
zerk --script save.script --trace trace "$mine/ANNULUS.PCT" >out 2>err
rc=$?
[ $rc = 0 ] || say "the session: exit code $rc"
[ -s err ] && say "the session wrote on stderr: $(cat err)"
grep -q "^mode graphics" trace || say "the task was not drawn"
[ "$(head -c 2 "$mine/ANNULUS.BMP" 2>/dev/null)" = "BM" ] || say "no BMP $mine/ANNULUS.BMP"
[ "$mine/ANNULUS.PCT" -nt "$work/start" ] || say "the task $mine/ANNULUS.PCT was not saved"
grep -q "ANNULUS.PCT" name.txt || say "the name offered for the task is not ANNULUS.PCT: $(grep -a PCT name.txt)"
grep -q "Run-Time Error" end.txt && say "the shut-down shows message 20"
for f in "$work"/cwd/*.[Bb][Mm][Pp] "$work"/cwd/*.[Pp][Cc][Tt]; do
  [ -e "$f" ] && say "saved into the current folder: $f"
done

# zerk render reads the user's settings and writes only its output: the
# home folder stays as it was, whether the user has started zerk before or
# not.
listing() { find "$1" -printf '%p %s %T@\n' | sort; }
for home in "$HOME" "$work/new-home"; do
  mkdir -p "$home"
  listing "$home" >"$work/before"
  HOME=$home zerk render "$prefix/share/zerk/examples/ANNULUS.PCT" -o "$work/render.png" >out 2>err ||
    say "zerk render: $(cat err)"
  [ -s "$work/render.png" ] || say "zerk render wrote no picture"
  listing "$home" | cmp -s - "$work/before" || say "zerk render changed the home folder $home"
  rm -f "$work/render.png"
done
[ $fail = 0 ] && echo "the installed package works for $(id -un)"
exit $fail
