// File lists of a directory and the chooser that lays them out as a menu.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text_toolkit/txtscr.h"

using FNameType = std::string;  // at most 12 characters (8.3)

inline constexpr int kFListMax = 100;

struct FListType {
  Byte n = 0;                               // number of names
  std::array<FNameType, kFListMax + 1> FL;  // names 1..n (index 0 unused)
};

// The ordinary files of dir matching the mask name ("*.F2D"), in the order
// the file system gives them, at most 100.
void GetFList(std::string_view dir, std::string_view name, FListType& FList);
// Shows the first 25 names of FList as a menu in wnd (columns 14 apart,
// rows one apart); 13 after a choice (stored in Fname), 27, a hot key of
// SHot, or 0 for an empty list.
char ChsFName(FNameType& Fname, const FListType& FList, WndType wnd, std::string_view SHot);

// The framed window of a chooser anchored at a menu item (x, y) for n
// listed names: (x, y + 1)-(x + LX, y + dY + 2) with nnX = (76 - x) div 14
// name columns, dY = n' div nnX + 1 rows and LX = nnX * 14 + 2, where n' is
// n limited to the 25 names a chooser offers, so that the window stays on
// the screen. The names go into its interior shrunk by 2 columns on each
// side and 1 row at top and bottom.
WndType ChooserWindow(Byte x, Byte y, int n);
