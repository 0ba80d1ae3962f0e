// The files pull-down of the main menu: the grid, function and PCT file of
// the data directory, each chosen from the names found there.
#pragma once

#include <string_view>

#include "text_toolkit/flist.h"
#include "text_toolkit/menu.h"

// Runs the pull-down below the main-menu item at `at`; returns the main-menu
// item to make current: 4, "Изображение", or 2, "Конфигурация", when it did
// not open.
Byte Files(AnchorType at);

// The function files of the list (in dir) whose third line names the grid
// file XYfile; files that cannot be opened or read are skipped. Ftype is
// left with the type of the last file read (above 255: range failure).
void SelectF2D(std::string_view dir, const FListType& all, std::string_view XYfile, FListType& sel);
