// One-line editors of the text screen: free text with a scrolling field,
// and integer and real numbers checked against bounds.
#pragma once

#include <string>
#include <string_view>

#include "text_toolkit/txtscr.h"

// Edits st in the one-row field wnd with the cursor at text position x;
// returns the key that ended it (13, 27 or a hot key of SHot) and leaves the
// final cursor position in x. st comes back trimmed (DelSp).
char StrCursEdit(std::string& st, WndType wnd, std::string_view SHot, Integer& x);
// StrCursEdit with the cursor just after the text.
char StrEdit(std::string& st, WndType wnd, std::string_view SHot);
// Edits f, accepting fmin <= f <= fmax with Enter; any other ending key
// leaves f as it was.
char IntEdit(Integer& f, Integer fmin, Integer fmax, std::string_view SHot, WndType wnd);
// Edits the real f; n, m: width and decimals of the initial text (m < 0:
// scientific form).
char RlEdit(Real& f, Real fmin, Real fmax, std::string_view SHot, WndType wnd, Integer n, Integer m);
