#!/usr/bin/env bash
# The walk again in Russian, then each task read in the other language:
# - every English text screen has no Russian letter, and every frame cell of
#   the Russian screen is the same cell in the English one (frames whole, no
#   text over a frame or a field);
# - the graphics texts have no Russian letter, and none is longer than the
#   Russian text drawn at the same place;
# - the picture is drawn as in Russian;
# - every file the runs wrote (config.zrk, PCT, BMP, PRN, prn) is the same
#   byte for byte in both languages;
# - the English task read in Russian and the Russian one read in English
#   are saved again byte for byte as they were, with the same config.zrk.
run=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)

# A run folder like the case's own: drivers, the case's inputs.
fresh() {
  rm -rf "$1" && mkdir -p "$1/home" "$1/data" && cp "$run"/home/*.bgi "$1/home/" || return 1
  while read -r place source; do cp "$root/$source" "$1/$place" || return 1; done <"$here/inputs"
}
fresh "$run/ru" || exit 1
(cd "$run/ru/data" && timeout 60 "$ZERK" --home "$run/ru/home" --script "$here/script" --lang ru >/dev/null 2>&1)

# Reads TASK in LANG through "Files", "PCT-file", draws it and saves it
# again as CROSS.PCT at the shut-down.
cross() {
  fresh "$1" && cp "$2" "$1/data/T.PCT" || return 1
  printf 'key Enter Right Enter Up Enter Enter Esc Right Enter Esc Esc Right Enter Ctrl+Y\ntype CROSS\nkey Enter\n' \
    >"$1/script"
  (cd "$1/data" && timeout 60 "$ZERK" --home "$1/home" --script "$1/script" --lang "$3" >/dev/null 2>&1)
}
cross "$run/cross-ru" "$run/data/WALK2.PCT" ru || exit 1
cross "$run/cross-en" "$run/ru/data/WALK2.PCT" en || exit 1

python3 - "$run" "$here/../../lib" <<'PY'
import os
import sys
sys.path.insert(0, sys.argv[2])
from pictures import region

run = sys.argv[1]
en, ru = run + '/data', run + '/ru/data'
fail = []


def cyrillic(text):
    return any('\u0400' <= c <= '\u04ff' for c in text)


def frame(c):
    return '\u2500' <= c <= '\u257f'


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def runs(path):
    """The graphics texts as {(x, y): text}."""
    out = {}
    for line in read(path).splitlines():
        x, y, text = line.split(' ', 2)
        out[(int(x), int(y))] = text
    return out


names = sorted(os.listdir(en))
texts = [n for n in names if n.endswith('.txt')]
if len(texts) < 60:
    fail.append('only %d screens were kept' % len(texts))
for name in texts:
    e, r = read(en + '/' + name), read(ru + '/' + name)
    if cyrillic(e):
        fail.append(name + ': a Russian letter is left')
    if name.startswith('g-'):  # a gtext dump
        er, rr = runs(en + '/' + name), runs(ru + '/' + name)
        if not rr:
            fail.append(name + ': no graphics text in Russian')
        for (x, y), text in er.items():
            if x + 8 * len(text) > 640:
                fail.append('%s: "%s" runs off the screen' % (name, text))
            # A yes of two Russian letters has the room of the blank after it.
            room = 1 if rr.get((x, y)) in ('ДА', 'Да') else 0
            if (x, y) in rr and len(text) > len(rr[(x, y)]) + room:
                fail.append('%s: "%s" is longer than "%s"' % (name, text, rr[(x, y)]))
        continue
    el, rl = e.split('\n'), r.split('\n')
    for y, (a, b) in enumerate(zip(rl, el), 1):
        for x, (c, d) in enumerate(zip(a, b), 1):
            if frame(c) and d != c:
                fail.append('%s: the frame is broken at column %d, row %d' % (name, x, y))
                break
if region(en + '/pos.png', 1, 1, 519, 440) != region(ru + '/pos.png', 1, 1, 519, 440):
    fail.append('the picture differs from the Russian one')
written = [n for n in names if not n.endswith(('.txt', '.png'))]
for want in ('WALK.PCT', 'WALK2.PCT', 'G.BMP', 'G.PRN', 'prn'):
    if want not in written:
        fail.append(want + ' was not written')
pairs = [(en + '/' + n, ru + '/' + n) for n in written]
pairs += [(run + '/home/config.zrk', run + '/ru/home/config.zrk'),
          (run + '/cross-ru/data/CROSS.PCT', en + '/WALK2.PCT'),
          (run + '/cross-en/data/CROSS.PCT', ru + '/WALK2.PCT'),
          (run + '/cross-en/home/config.zrk', run + '/cross-ru/home/config.zrk')]
for a, b in pairs:
    if not os.path.exists(a) or not os.path.exists(b) or open(a, 'rb').read() != open(b, 'rb').read():
        fail.append('%s and %s differ' % (os.path.relpath(a, run), os.path.relpath(b, run)))
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
