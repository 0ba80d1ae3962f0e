/*
 * Edits one line of text, or a number typed as text, in a one-row field. StrCursEdit handles the
 * keys on a copy padded with blanks and repaints the field before each key. IntEdit and RlEdit go
 * through StrEdit and ask again, with an emptied field, until Enter gives a number within bounds
 * or another key ends the edit.
 */
#include "text_toolkit/edit.h"

#include <algorithm>

#include "core/numtext.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "text_toolkit/strutil.h"

namespace {

constexpr std::size_t kTextMax = 255;
// Typing and moving right stop here so that the padded text keeps room.
constexpr int kPosLimit = 254;

bool InSet(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The text stays padded with blanks to its full capacity.
void Pad(std::string& t) { t.resize(kTextMax, ' '); }

void DeleteAt(std::string& t, int pos) {
  if (pos >= 1 && pos <= static_cast<int>(t.size())) t.erase(static_cast<std::size_t>(pos - 1), 1);
  Pad(t);
}

// Writes text positions i+1 .. i+w into the character bytes of the field.
void ShowField(const std::string& t, WndType wnd, int i) {
  // A row is 80 cells of two bytes, character and colour; only the character is written, so the
  // field keeps its colours. Column 5 of row 3 lies at 2 * 160 + 4 * 2 = 328.
  Byte* p = VideoMemory() + (wnd.y1 - 1) * 160 + (wnd.x1 - 1) * 2;
  int w = wnd.x2 - wnd.x1 + 1;
  for (int k = 0; k < w; ++k) {
    // After End on a full text the view may reach past the last position.
    std::size_t pos = static_cast<std::size_t>(i + k);
    p[k * 2] = pos < t.size() ? static_cast<Byte>(t[pos]) : Byte{' '};
  }
}

// Cursor state of one edit: text position x, view offset i, screen column xc.
struct Cursor {
  // Every move keeps xc = wnd.x1 + x - i - 1. With the cursor at the field's edge, i changes in
  // place of xc and the text scrolls.
  int x, i, xc;
};

void MoveRight(Cursor& c, WndType wnd) {
  ++c.x;
  if (c.xc < wnd.x2) {
    ++c.xc;
  } else {
    ++c.i;
  }
}

void MoveLeft(Cursor& c, WndType wnd) {
  --c.x;
  if (c.xc > wnd.x1) {
    --c.xc;
  } else if (c.i > 0) {
    --c.i;
  }
}

void GoHome(Cursor& c, WndType wnd) { c = Cursor{1, 0, wnd.x1}; }

void GoEnd(Cursor& c, const std::string& t, WndType wnd) {
  std::size_t last = t.find_last_not_of(' ');
  c.x = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
  int d = wnd.x2 - wnd.x1;
  if (d <= 0) throw RunError{200};  // a field must be two columns wide
  // The view starts at a multiple of d. Ten columns give d = 9; with x = 21, i is 20 / 9 * 9 = 18
  // and the cursor stands in the third column.
  c.i = c.x > d ? (c.x - 1) / d * d : 0;
  c.xc = wnd.x1 + c.x - c.i - 1;
}

}  // namespace

char StrCursEdit(std::string& st, WndType wnd, std::string_view SHot, Integer& x) {
  int w = wnd.x2 - wnd.x1 + 1;
  // The view starts unscrolled, so the cursor must begin inside the field: behind 30 characters in
  // 12 columns, 31 becomes 12.
  if (x > w) x = static_cast<Integer>(w);
  if (x < 1) throw RunError{kErrRange};
  Cursor c{x, 0, wnd.x1 + x - 1};
  std::string t = st.substr(0, kTextMax);
  Pad(t);
  bool insert = true;
  char result = 0;
  for (;;) {
    ShowField(t, wnd, c.i);
    GotoXY(c.xc, wnd.y1);
    char k = ReadKey();
    unsigned char u = static_cast<unsigned char>(k);
    if (u != 0) {
      // Only control characters count as hot here, because the second code of an extended key can
      // equal a letter: the up arrow's 72 is "H". The test precedes Ctrl+Y, so a caller such as
      // ArrEdit can take that key over.
      if (u < 32 && InSet(SHot, k)) {
        result = k;
        break;
      }
      if (u == key::kEsc || u == key::kEnter) {
        result = k;
        break;
      }
      if (u == key::kCtrlY) {
        t.assign(kTextMax, ' ');
        GoHome(c, wnd);
      } else if (u == key::kBackspace) {
        // At position 1 nothing stands to the left, and the character under the cursor is deleted.
        DeleteAt(t, c.x > 1 ? c.x - 1 : 1);
        if (c.xc > wnd.x1) {
          --c.xc;
        } else if (c.i > 0) {
          --c.i;
        }
        if (c.x > 1) --c.x;
      } else if (c.x < kPosLimit) {
        if (!insert) DeleteAt(t, c.x);
        t.insert(static_cast<std::size_t>(c.x - 1), 1, k);
        t.resize(kTextMax);
        MoveRight(c, wnd);
      }
      continue;
    }
    char s = ReadKey();
    if (InSet(SHot, s)) {
      result = s;
      break;
    }
    switch (static_cast<unsigned char>(s)) {
      case key::kIns: insert = !insert; break;
      case key::kDel: DeleteAt(t, c.x); break;
      case key::kRight:
        if (c.x < kPosLimit) MoveRight(c, wnd);
        break;
      case key::kLeft:
        if (c.x > 1) MoveLeft(c, wnd);
        break;
      case key::kHome: GoHome(c, wnd); break;
      case key::kEnd: GoEnd(c, t, wnd); break;
      default: break;
    }
  }
  x = static_cast<Integer>(c.x);
  st = DelSp(t);
  return result;
}

char StrEdit(std::string& st, WndType wnd, std::string_view SHot) {
  Integer x = static_cast<Integer>(std::min<std::size_t>(st.size(), kTextMax) + 1);
  return StrCursEdit(st, wnd, SHot, x);
}

char IntEdit(Integer& f, Integer fmin, Integer fmax, std::string_view SHot, WndType wnd) {
  std::string text = (fmin <= f && f <= fmax) ? StrInt(f) : std::string();
  for (;;) {
    char c = StrEdit(text, wnd, SHot);
    if (c != key::kEnter) return c;
    long v = 0;
    if (ValInt(text, v) && v >= -32768 && v <= 32767 && v >= fmin && v <= fmax) {
      f = static_cast<Integer>(v);
      return key::kEnter;
    }
    Beep();
    text.clear();
  }
}

char RlEdit(Real& f, Real fmin, Real fmax, std::string_view SHot, WndType wnd, Integer n, Integer m) {
  std::string text = (fmin <= f && f <= fmax) ? StrReal(f, n, m) : std::string();
  for (;;) {
    char c = StrEdit(text, wnd, SHot);
    if (c != key::kEnter) return c;
    Real v = 0;
    // f is read back from the text, so Enter on an unchanged number still rounds it: 1.234 shown
    // with m = 2 becomes 1.23.
    if (ValReal(text, v) && v >= fmin && v <= fmax) {
      f = v;
      return key::kEnter;
    }
    Beep();
    text.clear();
  }
}
