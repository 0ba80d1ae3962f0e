// A framed, scrolling editor of a numbered list of reals (the level table).
#pragma once

#include <array>
#include <string_view>

#include "text_toolkit/txtscr.h"

using TArray = std::array<Real, 101>;  // indices 1..100 used

// The value of a newly inserted entry until it is filled in.
inline constexpr Real pswrd = -9.999E30;

// Edits s[1..Num] in window w until Esc, then restores the screen under w.
// At most nISOmax entries; n, m: width and decimals of the shown numbers;
// UpNm and Nm: top and bottom captions; Min..Max: bounds of an entry.
// Ctrl+Y on the only entry beeps and deletes nothing. Always returns true.
bool ArrEdit(WndType w, TArray& s, Integer& Num, Integer nISOmax, Integer n, Integer m, std::string_view UpNm,
             std::string_view Nm, Real Min, Real Max);
