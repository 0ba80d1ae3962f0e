/*
 * Collects the file names that match a mask and offers them as a menu laid out in columns.
 * GetFList fills the list, ChooserWindow sizes a frame for it, and ChsFName runs the menu in the
 * window it is given, storing a name only after Enter.
 */
#include "text_toolkit/flist.h"

#include <algorithm>
#include <string>

#include "dos/dos.h"
#include "pc/keys.h"
#include "text_toolkit/menu.h"

void GetFList(std::string_view dir, std::string_view name, FListType& FList) {
  FList.n = 0;
  FList.FL[1].clear();
  dos::SearchRec sr;
  dos::FindFirst(std::string(dir) + "\\" + std::string(name), 0x20, sr);
  while (dos::fs.DosError == 0 && FList.n < kFListMax) {
    ++FList.n;
    FList.FL[FList.n] = sr.Name.substr(0, 12);
    dos::FindNext(sr);
  }
}

char ChsFName(FNameType& Fname, const FListType& FList, WndType wnd, std::string_view SHot) {
  if (FList.n == 0) return 0;
  int cols = (wnd.x2 - wnd.x1) / 14 + 1;
  int count = std::min<int>(FList.n, nMnuMax);
  MnuType mnu;
  for (int k = 1; k <= count; ++k) {
    // With four columns, item 5 wraps to the first column of the second row.
    mnu.x1[k] = ToByte(wnd.x1 + (k - 1) % cols * 14);
    mnu.y1[k] = ToByte(wnd.y1 + (k - 1) / cols);
    mnu.txt[k] = FList.FL[k];
  }
  mnu.nMax = static_cast<Byte>(count);
  mnu.hot = std::string(SHot);
  mnu.n = 1;
  mnu.nm = mnu.txt[1];
  char c = Menu(mnu, 0, Hlp00, ts.wnd00);
  if (c == key::kEnter) Fname = mnu.nm;
  return c;
}

WndType ChooserWindow(Byte x, Byte y, int n) {
  int nnX = (76 - x) / 14;
  if (nnX <= 0) throw RunError{200};  // no room for a name column
  // For x = 20 and n = 10, nnX is 4, dY is 10 / 4 + 1 = 3 and LX is 58.
  int dY = std::min(n, nMnuMax) / nnX + 1;
  int LX = nnX * 14 + 2;
  // Only the names offered count, and the bottom edge stays on the screen.
  return WndType{x, ToByte(y + 1), ToByte(x + LX), ToByte(std::min(y + dY + 2, 25))};
}
