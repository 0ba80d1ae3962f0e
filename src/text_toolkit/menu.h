// Text menus built from description strings: items anywhere on the screen,
// a highlight moved with the arrows, Enter, Esc and hot keys ending it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text_toolkit/txtscr.h"

inline constexpr int nMnuMax = 25;   // items per menu
inline constexpr int nLstMax = 126;  // characters per item text

// Item texts, 1-based (index 0 unused).
using ListType = std::array<std::string, nMnuMax + 1>;

struct MnuType {
  Byte n = 0;                          // current item, 1-based
  std::string nm;                      // text of the item last chosen with Enter
  Byte nMax = 0;                       // number of items
  std::array<Byte, nMnuMax + 1> x1{};  // column of each item, 1-based
  std::array<Byte, nMnuMax + 1> y1{};  // row of each item, 1-based
  ListType txt;
  std::string hot;  // hot keys, one character each
};

// The screen place of a menu item: a dialog opened from the item hangs its
// window below it.
struct AnchorType {
  Byte x = 0, y = 0;
};

// The place of item n of mnu; n outside 1..25 is a range failure.
AnchorType ItemAnchor(const MnuType& mnu, Byte n);

// Help callback: item number and help window.
using HlpType = void (*)(Byte n, WndType wnd);

// --- description strings (shared with the graphics menus) ---------------

// The "|"-separated fields of a description string ("" gives one empty
// field).
std::vector<std::string> DescFields(std::string_view s);
// A coordinate field: its first `keep` characters read as a decimal
// integer (leading blanks skipped, optional sign, nothing after); 0 when
// empty or unreadable.
long DescCoord(std::string_view field, std::size_t keep);

// --- menus ------------------------------------------------------------------

// Fills mnu: x1[k] = bx1 + field k of Sx1 (two characters count), y1[k]
// likewise, txt[k] = field k of Stxt cut to 126 characters; nMax = fields of
// Stxt; current item n. More than 25 items is a range failure (201).
void SetMenu(MnuType& mnu, std::string_view Sx1, std::string_view Sy1, std::string_view Stxt, std::string_view Shot,
             Byte bx1, Byte by1, Byte n);
// Runs the menu; returns 13, 27, a hot key, or 0 for an invalid record.
// SwHlp > 0: wnd is a framed help window and Hlp is called for every item
// that becomes current.
char Menu(MnuType& mnu, Byte SwHlp, HlpType Hlp, WndType wnd);
