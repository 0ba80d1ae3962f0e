// The files pull-down of the main menu: the grid, function and PCT file of
// the data directory, each chosen from the names found there.
#pragma once

#include <string_view>

#include "TxtScr/flist.h"

// Runs the pull-down; on return the main menu points at "Изображение", or
// at "Конфигурация" when it did not open.
void Files();

// The function files of the list (in dir) whose third line names the grid
// file XYfile; files that cannot be opened or read are skipped. Ftype is
// left with the type of the last file read (above 255: range failure).
void SelectF2D(std::string_view dir, const FListType& all, std::string_view XYfile,
               FListType& sel);
