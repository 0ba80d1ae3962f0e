// The style and levels dialog of the main menu, and the two prompt boxes
// (a value entry and a small choice) that every settings dialog uses.
#pragma once

#include <string>
#include <string_view>

#include "core/rt.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/txtscr.h"

// What LoadNm edits (its pr argument).
inline constexpr Byte kNmText = 1;
inline constexpr Byte kNmReal = 2;
inline constexpr Byte kNmInt = 3;

// A framed one-line entry under item n of mnu1, Lw columns wide, the field
// Hw columns in from each side, caption Str: pr 1 edits the text Nm, 2 the
// real Rl (bounds fmin..fmax, width m, decimals k), 3 the integer Int
// (bounds rounded). Returns the key that ended the editor.
char LoadNm(std::string& Nm, Real& Rl, Integer& Int, const MnuType& mnu1, std::string_view Str, Real fmin, Real fmax,
            Byte n, Byte Lw, Byte Hw, Byte pr, Byte m, Byte k);
// A framed choice under item n of mnu1: runs mnu2 (set up inside the box
// by the caller) and stores its nm in Nm whatever key ended it.
char SetNm(std::string& Nm, MnuType& mnu1, MnuType& mnu2, std::string_view Str, Byte n, Byte Lw);

// Saves wnd, frames it without captions in the current colours and clears
// its interior, which it returns (the pull-down windows of the dialogs).
WndType OpenPanel(WndType wnd, BufType& buf);

// The dialog behind "Изображение", below the main-menu item at `at`: style,
// grid, levels, level table (whose fresh levels the loader makes with its
// progress window below `build`, the place of "Построить"). Returns the
// main-menu item to make current: 5, "Построить", or 3, "Файлы", when the
// grid file does not pass its check.
Byte Style(AnchorType at, AnchorType build);

// A level text as the style menu accepts it: "AUTO" or a number.
bool IsLevelText(std::string_view s);
