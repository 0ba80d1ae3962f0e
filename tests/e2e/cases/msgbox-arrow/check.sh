#!/usr/bin/env bash
# The box of message 8 on (15, 9)-(65, 16) in yellow on red, the frame on
# (17, 10)-(63, 15) with " ОШИБКА! " from column 36, the two lines in their
# 45-column fields from column 18 of rows 12 and 13; afterwards the screen
# under it is as before and the highlight stands on item 3 (column 31).
python3 - "$1/data" <<'PY'
import sys
d = sys.argv[1]
def lines(name):
    with open(d + '/' + name, encoding='utf-8') as f:
        return f.read().split('\n')[:25]
def cells(row, x1, x2):  # 1-based, inclusive
    return row[x1 - 1:x2]
def attrs(row, x1, x2):
    return [row[2 * (x - 1):2 * x] for x in range(x1, x2 + 1)]
l1 = '  В установленной директории нет XY-файлов.'.ljust(45)
l2 = '       Установите другую директорию'.ljust(45)
want = [' ' * 51,
        '  ╔' + '═' * 18 + ' ОШИБКА! ' + '═' * 18 + '╗  ',
        '  ║' + ' ' * 45 + '║  ',
        '  ║' + l1 + '║  ',
        '  ║' + l2 + '║  ',
        '  ║' + ' ' * 45 + '║  ',
        '  ╚' + '═' * 45 + '╝  ',
        ' ' * 51]
fail = []
box, boxa = lines('box.txt'), lines('box.attr')
for k, w in enumerate(want):
    y = 9 + k
    if cells(box[y - 1], 15, 65) != w:
        fail.append('box row %d: %r' % (y, cells(box[y - 1], 15, 65)))
    if set(attrs(boxa[y - 1], 15, 65)) != {'4e'}:
        fail.append('box row %d not yellow on red' % y)
before, after = lines('before.txt'), lines('after.txt')
bea, afa = lines('before.attr'), lines('after.attr')
# rows 9..16 lie above the help panel, which follows the current item
if before[8:16] != after[8:16] or bea[8:16] != afa[8:16]:
    fail.append('the box left a trace')
if set(attrs(bea[0], 17, 28)) != {'1e'} or set(attrs(bea[0], 31, 35)) != {'34'}:
    fail.append('item 2 not highlighted at the start')
if set(attrs(afa[0], 17, 28)) != {'34'} or set(attrs(afa[0], 31, 35)) != {'1e'}:
    fail.append('the scan code of the arrow did not reach the main menu')
for f in fail:
    print(f)
sys.exit(1 if fail else 0)
PY
