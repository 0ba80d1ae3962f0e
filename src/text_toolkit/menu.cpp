/*
 * Builds text menus from "|"-separated strings and runs them with a moving highlight. SetMenu
 * splits the strings, turns the coordinate fields into screen places and fills the record; Menu
 * then draws it, follows the keys and, on Enter, writes the choice back into n and nm.
 */
#include "text_toolkit/menu.h"

#include "core/numtext.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "text_toolkit/txtscr.h"

std::vector<std::string> DescFields(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = s.find('|', start);
    if (bar == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, bar - start));
    start = bar + 1;
  }
}

long DescCoord(std::string_view field, std::size_t keep) {
  std::string_view f = field.substr(0, keep);
  // Coordinates are decimal; the reader's "$" hex form does not count.
  if (f.find('$') != std::string_view::npos) return 0;
  long v = 0;
  return ValInt(f, v) ? v : 0;
}

namespace {

// A list of item coordinates: base plus field value, stored as a byte.
void SetCoords(std::array<Byte, nMnuMax + 1>& c, std::string_view desc, Byte base) {
  std::vector<std::string> fields = DescFields(desc);
  if (fields.size() > static_cast<std::size_t>(nMnuMax)) throw RunError{kErrRange};
  // Two characters of a field are read, so an offset cannot exceed 99. The question menu in Stop,
  // base 54 with "0|6", gets columns 54 and 60.
  for (std::size_t k = 0; k < fields.size(); ++k) c[k + 1] = ToByte(base + DescCoord(fields[k], 2));
}

void PutItem(const MnuType& mnu, int k) {
  GotoXY(mnu.x1[k], mnu.y1[k]);
  Write(mnu.txt[k]);
}

}  // namespace

void SetMenu(MnuType& mnu, std::string_view Sx1, std::string_view Sy1, std::string_view Stxt, std::string_view Shot,
             Byte bx1, Byte by1, Byte n) {
  SetCoords(mnu.x1, Sx1, bx1);
  SetCoords(mnu.y1, Sy1, by1);
  std::vector<std::string> items = DescFields(Stxt);
  if (items.size() > static_cast<std::size_t>(nMnuMax)) throw RunError{kErrRange};
  for (std::size_t k = 0; k < items.size(); ++k) mnu.txt[k + 1] = items[k].substr(0, nLstMax);
  // The texts alone set nMax, so Sx1 and Sy1 need a field for each of them; an item without one
  // keeps the coordinates already in mnu.
  mnu.nMax = static_cast<Byte>(items.size());
  mnu.hot = std::string(Shot.substr(0, 255));
  if (n < 1 || n > nMnuMax) throw RunError{kErrRange};
  mnu.n = n;
  mnu.nm = mnu.txt[n];
}

char Menu(MnuType& mnu, Byte SwHlp, HlpType Hlp, WndType wnd) {
  // SetMenu checks n against 25, not against nMax, so a current item past the last one is caught
  // here.
  if (mnu.nMax == 0 || mnu.n == 0 || mnu.n > mnu.nMax) {
    mnu.nm = std::string(1, '\0');
    return 0;
  }
  BufType buf;
  if (SwHlp > 0) {
    SaveWnd(wnd, buf, true);
    InversColor();
    ClsWnd(wnd);
    WndType frame = wnd;
    PutRmk(frame, 2, "", "", false);
    InversColor();
  }
  for (int k = 1; k <= mnu.nMax; ++k) PutItem(mnu, k);
  // The inverse colours stay on while the loop waits for a key. A move toggles them off to redraw
  // the old item and on for the new one; each way out toggles once more, giving the caller its
  // colours back.
  InversColor();
  int cur = mnu.n;
  PutItem(mnu, cur);
  if (SwHlp > 0) Hlp(static_cast<Byte>(cur), wnd);
  for (;;) {
    char c = ReadKeyCode();
    // Hot keys are tested before Enter and the arrows, and leaving this way changes neither n nor
    // nm.
    if (c == key::kEsc || mnu.hot.find(c) != std::string::npos) {
      InversColor();
      if (SwHlp > 0) ViewWnd(wnd, buf, true);
      return c;
    }
    if (c == key::kEnter) break;
    int old = cur;
    if (c == key::kRight || c == key::kDown) {
      cur = cur == mnu.nMax ? 1 : cur + 1;
    } else if (c == key::kLeft || c == key::kUp) {
      cur = cur == 1 ? mnu.nMax : cur - 1;
    } else {
      Beep();
      continue;
    }
    InversColor();
    PutItem(mnu, old);
    InversColor();
    PutItem(mnu, cur);
    if (SwHlp > 0) Hlp(static_cast<Byte>(cur), wnd);
  }
  mnu.n = static_cast<Byte>(cur);
  mnu.nm = mnu.txt[cur];
  InversColor();
  if (SwHlp > 0) ViewWnd(wnd, buf, true);
  return key::kEnter;
}

AnchorType ItemAnchor(const MnuType& mnu, Byte n) {
  if (n < 1 || n > nMnuMax) throw RunError{kErrRange};
  return AnchorType{mnu.x1[n], mnu.y1[n]};
}
