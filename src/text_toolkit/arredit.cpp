/*
 * Edits a numbered list of reals in a framed window, one entry at a time. Each pass of ArrEdit's
 * loop turns the current entry into text, lets StrCursEdit edit it, checks and stores the result,
 * then acts on the key that ended the edit. Page is the first entry shown and y the current one;
 * both are brought back into range before DrawRows repaints the rows.
 */
#include "text_toolkit/arredit.h"

#include <algorithm>
#include <string>

#include "core/cp866.h"
#include "core/numtext.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "text_toolkit/edit.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"

namespace {

constexpr int dl = 4;  // value column, from the interior's left edge
constexpr int kCapacity = 100;

// Keys that end the editing of one entry besides Enter and Esc.
constexpr std::string_view kHot = key::Hot<key::kUp, key::kDown, key::kPgUp, key::kPgDn, key::kCtrlY, key::kCtrlEnter>;

struct ArrView {
  WndType in;  // the frame's interior
  int h;       // rows shown minus one
  int n, m;    // number format
};

std::string ValueText(Real v, const ArrView& a) { return DelSp(StrReal(v, a.n, a.m)); }

void DrawRows(const ArrView& a, const TArray& s, int Num, int Page) {
  // The value column runs from x1 + dl to x2: an interior from 10 to 24 gives 24 - 10 - 3 = 11.
  // Padding to this width wipes what a longer value left behind.
  const std::size_t width = static_cast<std::size_t>(a.in.x2 - a.in.x1 - 3);
  for (int r = 0; r <= a.h; ++r) {
    int i = Page + r;
    std::string num, value;
    if (i <= Num) {
      num = StrInt(i);
      value = ValueText(s[static_cast<std::size_t>(i)], a);
    }
    num.resize(std::max<std::size_t>(num.size(), 2), ' ');
    value.resize(std::max(value.size(), width), ' ');
    GotoXY(a.in.x1, a.in.y1 + r);
    Write(num);
    Write("│"_866);
    GotoXY(a.in.x1 + dl, a.in.y1 + r);
    Write(value);
  }
}

void InsertAt(TArray& s, Integer& Num, int p) {
  if (Num + 1 > kCapacity) throw RunError{kErrRange};
  // Runs from the top down so that no entry is overwritten before it is copied: with Num 3 and p
  // 2, entry 3 goes to 4, then 2 to 3.
  for (int k = Num; k >= p; --k) s[static_cast<std::size_t>(k + 1)] = s[static_cast<std::size_t>(k)];
  s[static_cast<std::size_t>(p)] = pswrd;
  ++Num;
}

void DeleteAt(TArray& s, Integer& Num, int y) {
  for (int k = y; k < Num; ++k) s[static_cast<std::size_t>(k)] = s[static_cast<std::size_t>(k + 1)];
  --Num;
}

int Clamp(int v, int hi) {
  // The lower bound is applied last, so hi = 0 still gives 1.
  if (v > hi) v = hi;
  if (v < 1) v = 1;
  return v;
}

}  // namespace

bool ArrEdit(WndType w, TArray& s, Integer& Num, Integer nISOmax, Integer n, Integer m, std::string_view UpNm,
             std::string_view Nm, Real Min, Real Max) {
  BufType buf;
  SaveWnd(w, buf, true);
  ClsWnd(w);
  ArrView a{w, 0, n, m};
  PutRmk(a.in, 2, Nm, UpNm, true);
  a.h = a.in.y2 - a.in.y1;
  GotoXY(a.in.x1 + 2, a.in.y1 - 1);
  Write("╤"_866);
  GotoXY(a.in.x1 + 2, a.in.y2 + 1);
  Write("╧"_866);

  int Page = 1, y = 1;
  Integer x = 1;
  DrawRows(a, s, Num, Page);
  char code = 0;
  do {
    Real& entry = s.at(static_cast<std::size_t>(y));
    Real old = entry;
    std::string text = entry == pswrd ? std::string() : ValueText(entry, a);
    WndType field{ToByte(a.in.x1 + dl), ToByte(a.in.y1 + y - Page), a.in.x2, ToByte(a.in.y1 + y - Page)};
    code = StrCursEdit(text, field, kHot, x);
    // Ctrl+Y skips the check, as the entry is about to go. Otherwise the text is read back, so the
    // stored value has only the digits shown. Unreadable text cancels the key, even Esc; a number
    // out of bounds restores the old value but lets the key act.
    if (code != key::kCtrlY) {
      Real v = 0;
      if (!ValReal(text, v)) {
        entry = old;
        Beep();
        code = 0;  // dropped: the same entry is edited again
        continue;
      }
      if (v < Min || v > Max) {
        entry = old;
        Beep();
      } else {
        entry = v;
      }
    }
    switch (code) {
      case key::kUp: --y; break;
      case key::kDown: ++y; break;
      case key::kPgUp:
        Page -= a.h;
        y = Page;
        break;
      case key::kPgDn:
        // h is one less than the rows shown, so pages overlap by one: with ten rows, PgDn from 1
        // starts the next page at 10.
        Page += a.h;
        y = Page;
        break;
      case key::kEnter:
      case key::kCtrlEnter:
        if (Num >= nISOmax) {
          ErrorT(1, 2);
        } else {
          // With no entries left the new one goes first, not after a
          // deleted one.
          InsertAt(s, Num, code == key::kEnter ? std::min(y + 1, Num + 1) : y);
          if (code == key::kEnter) ++y;
          x = 1;
        }
        break;
      case key::kCtrlY:
        // The last entry stays: a table of no levels has no entry to edit
        // and nothing to draw.
        if (Num <= 1) {
          Beep();
        } else {
          DeleteAt(s, Num, y);
          x = 1;
        }
        break;
      default: break;
    }
    Page = Clamp(Page, Num);
    y = Clamp(y, Num);
    if (y < Page) Page = y;
    // Scrolls just far enough: with h = 9, Page = 1 and y = 11, Page becomes 2.
    if (y > Page + a.h) Page = y - a.h;
    DrawRows(a, s, Num, Page);
  } while (code != key::kEsc);
  ViewWnd(w, buf, true);
  return true;
}
