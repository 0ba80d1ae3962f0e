// Text entry on the graphics screen: a line editor in 8x8 cells over black
// boxes (the cursor is the inverted cell) and a block editor of 25 lines.
#pragma once

#include <string>
#include <string_view>

#include "core/rt.h"
#include "pc/graph.h"

using string80 = std::string;  // at most 80 characters
inline constexpr int kGLineMax = 80;
inline constexpr int kGBlockLines = 25;

// Edits st on the line whose text starts at R; x is the cursor position
// (1..length+1) in and out. SHot lists extended keys (by their second code)
// that end the edit; with CtrlY, Ctrl+Y ends it after clearing the line.
// Returns the ending key (13, 27, 26, 25 or a hot key's second code).
char StrGEdit(PointType R, string80& st, Integer& x, std::string_view SHot, bool CtrlY);
// Block entry from R with line height dy, ended by Ctrl+Z. On return dL is
// the width and height of the typed block in pixels, or dL.Y = -1 when
// nothing was typed. Info shows the prompt at (xi, yi).
void TxtGEdit(PointType& R, PointType& dL, Byte dy, bool Info, Integer xi, Integer yi);
