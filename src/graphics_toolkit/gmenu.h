// Graphics menus (items anywhere on the picture screen, one highlighted) and
// the two one-line prompts built on them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/rt.h"
#include "pc/graph.h"

// The graphics toolkit's limits; the text menus have their own, smaller ones.
namespace gscr {
inline constexpr int nMnuMax = 70;                      // items of a graphics menu
inline constexpr int nLstMax = 126;                     // characters of an item text
using ListType = std::array<std::string, nMnuMax + 1>;  // 1-based
}  // namespace gscr

struct GMnuType {
  Byte n = 0;                                   // current item, 1-based
  std::string nm;                               // text of the current item
  Byte nMax = 0;                                // number of items
  std::array<Integer, gscr::nMnuMax + 1> x1{};  // left edge of each item's text (1-based)
  std::array<Integer, gscr::nMnuMax + 1> y1{};  // top edge of each item's text (1-based)
  gscr::ListType txt;
  std::string hot;  // hot keys, one character each
};

// Builds mnu from the description strings (coordinate fields of three
// characters, offsets from bx1, by1); n is the item highlighted first. The
// record is not cleared: an item without a coordinate field keeps its old one.
void SetGMenu(GMnuType& mnu, std::string_view Sx1, std::string_view Sy1, std::string_view Stxt, std::string_view Shot,
              Integer bx1, Integer by1, Integer n);
// Runs the menu; returns Enter (13), Esc (27), a hot key, or 0 for an invalid
// record.
char GMenu(GMnuType& mnu);
// Asks St at (xi, yi) and returns the number of the answer chosen with Enter.
Byte SetAlter(Integer xi, Integer yi, std::string_view St, std::string_view Sx, std::string_view Sy,
              std::string_view Stxt);
// Asks St at (xi, yi) and returns the real typed (asks again until it reads).
Real AskRl(Integer xi, Integer yi, std::string_view St);
