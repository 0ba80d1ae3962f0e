// The text cursor's shape as the window and the browser page draw it.
#pragma once

#include <algorithm>

namespace front {

// The scan lines (0-15) of the 16-line character cell that a BIOS cursor
// shape covers. Shapes within 0-7 are in the eight-line terms the BIOS keeps
// for old programs and are stretched as the VGA does (6,7 is the underline
// at lines 13-14); false when the shape hides the cursor.
inline bool CursorScanLines(int start, int end, int& top, int& bottom) {
  if (start >= 16 || start > end) return false;
  if (end <= 7) {
    top = start < 6 ? start * 2 : start + 7;
    bottom = end < 6 ? end * 2 + 1 : end + 7;
  } else {
    top = start;
    bottom = std::min(end, 15);
  }
  return true;
}

}  // namespace front
