// The files pull-down of the main menu: the grid, function and PCT file of
// the data directory, each chosen from the names found there.
#pragma once

#include <string_view>

#include "TxtScr/flist.h"

// Runs the pull-down; on return the main menu points at "Изображение", or
// at "Конфигурация" when it did not open.
void Files();

// The chooser window under a menu item at (x, y) for n listed names:
// (x, y + 1)-(x + LX, y + dY + 2) with nnX = (76 - x) div 14 name columns,
// dY = n div nnX + 1 and LX = nnX * 14 + 2; its bottom edge is kept on the
// screen (row 25 at most).
WndType ChooserWnd(Byte x, Byte y, int n);

// The function files of the list (in dir) whose third line names the grid
// file XYfile; files that cannot be opened or read are skipped. Ftype is
// left with the type of the last file read (above 255: range failure).
void SelectF2D(std::string_view dir, const FListType& all, std::string_view XYfile,
               FListType& sel);
