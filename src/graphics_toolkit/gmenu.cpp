/*
 * Runs menus whose items stand at free positions on the graphics screen, and builds two prompts on
 * the same screen services. SetGMenu turns description strings into a record, and GMenu draws that
 * record and moves the highlight until a key ends it. SetAlter repeats GMenu until Enter picks an
 * answer, while AskRl uses the line editor StrGEdit until the text reads as a number.
 */
#include "graphics_toolkit/gmenu.h"

#include "core/numtext.h"
#include "graphics_toolkit/gedit.h"
#include "graphics_toolkit/gscr.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "text_toolkit/menu.h"

namespace {

// Text and bar colour of the next toggle; flips between (7, 0) and (0, 7).
struct HighlightState {
  int text = 7, bar = 0;
};

void ItemBar(const GMnuType& mnu, int i) {
  const int len = static_cast<int>(mnu.txt[i].size());
  Bar(mnu.x1[i] - 1, mnu.y1[i] - 1, mnu.x1[i] + 8 * len + 1, mnu.y1[i] + 8);
}

void Toggle(const GMnuType& mnu, int i, HighlightState& h) {
  // The colours swap before drawing, so the first call highlights. Calls must alternate between
  // highlighting an item and restoring it.
  std::swap(h.text, h.bar);
  SetColor(h.text);
  SetFillStyle(SolidFill, h.bar);
  ItemBar(mnu, i);
  OutTextXY(mnu.x1[i], mnu.y1[i], mnu.txt[i]);
}

void Leave() {
  SetColor(7);
  SetFillStyle(SolidFill, 0);
}

// Coordinates from a description string; more fields than items is a range
// failure, as an index beyond the record would be.
void SetCoords(std::array<Integer, gscr::nMnuMax + 1>& c, std::string_view desc, Integer base) {
  std::vector<std::string> fields = DescFields(desc);
  if (fields.size() > static_cast<std::size_t>(gscr::nMnuMax)) throw RunError{kErrRange};
  for (std::size_t k = 0; k < fields.size(); ++k) c[k + 1] = ToInt(base + DescCoord(fields[k], 3));
}

}  // namespace

void SetGMenu(GMnuType& mnu, std::string_view Sx1, std::string_view Sy1, std::string_view Stxt, std::string_view Shot,
              Integer bx1, Integer by1, Integer n) {
  // This checks n against the capacity only; GMenu compares it with the number of items. A range
  // failure further down leaves the record partly filled.
  if (n < 1 || n > gscr::nMnuMax) throw RunError{kErrRange};
  mnu.n = static_cast<Byte>(n);
  SetCoords(mnu.x1, Sx1, bx1);
  SetCoords(mnu.y1, Sy1, by1);
  std::vector<std::string> items = DescFields(Stxt);
  if (items.size() > static_cast<std::size_t>(gscr::nMnuMax)) throw RunError{kErrRange};
  for (std::size_t k = 0; k < items.size(); ++k) mnu.txt[k + 1] = items[k].substr(0, gscr::nLstMax);
  mnu.nMax = static_cast<Byte>(items.size());
  mnu.hot = std::string(Shot.substr(0, 255));
  mnu.nm = mnu.txt[mnu.n];
}

char GMenu(GMnuType& mnu) {
  HighlightState h;
  if (mnu.nMax == 0 || mnu.n == 0 || mnu.n > mnu.nMax) {
    mnu.nm = std::string(1, '\0');
    return 0;
  }
  for (int i = 1; i <= mnu.nMax; ++i) {
    SetFillStyle(SolidFill, 0);
    ItemBar(mnu, i);
    OutTextXY(mnu.x1[i], mnu.y1[i], mnu.txt[i]);
  }
  Toggle(mnu, mnu.n, h);
  // The position counts from 0 for the modulo steps. mnu.n and mnu.nm change only on Enter, so Esc
  // or a hot key keeps the earlier choice.
  int a = mnu.n - 1;
  const int count = mnu.nMax;
  for (;;) {
    const char c = ReadKeyCode();
    const auto code = static_cast<unsigned char>(c);
    if (code == key::kEsc || mnu.hot.find(c) != std::string::npos) {
      Leave();
      return c;
    }
    if (code == key::kEnter) {
      mnu.n = static_cast<Byte>(a + 1);
      mnu.nm = mnu.txt[mnu.n];
      Leave();
      return key::kEnter;
    }
    int b;
    if (code == key::kRight || code == key::kDown) {
      a = (a + 1) % count;
      b = a == 0 ? count - 1 : a - 1;
    } else if (code == key::kLeft || code == key::kUp) {
      // The remainder of a negative number is negative here: with three items, going left from 0
      // gives -1, then 2, and b = 0 is the item left.
      a = (a - 1) % count;
      if (a < 0) a += count;
      b = a == count - 1 ? 0 : a + 1;
    } else {
      Beep();
      continue;
    }
    // The old item is restored first, then the new one highlighted, which brings h back to its
    // highlight colours. With a single item both calls hit it and it stays highlighted.
    Toggle(mnu, b + 1, h);
    Toggle(mnu, a + 1, h);
  }
}

Byte SetAlter(Integer xi, Integer yi, std::string_view St, std::string_view Sx, std::string_view Sy,
              std::string_view Stxt) {
  OutTextXY(xi, yi, St);
  const Integer x = ToInt(xi + 8 * static_cast<long>(St.size()));
  ViewPortType answers;
  SetGWnd(answers, x, yi, GetMaxX(), ToInt(yi + 8), true);
  GMnuType mnu;
  SetGMenu(mnu, Sx, Sy, Stxt, "", x, yi, 1);
  // Esc only redraws the answers.
  char c;
  do {
    ClsGWnd(answers);
    c = GMenu(mnu);
  } while (c != key::kEnter);
  // Starts one row higher than the text because the item bars reach up to yi - 1.
  ClearRect(xi, ToInt(yi - 1), GetMaxX(), ToInt(yi + 8));
  return mnu.n;
}

Real AskRl(Integer xi, Integer yi, std::string_view St) {
  OutTextXY(xi, yi, St);
  const Integer x = ToInt(xi + 8 * (static_cast<long>(St.size()) + 3));
  ViewPortType field;
  SetGWnd(field, x, yi, GetMaxX(), ToInt(yi + 8), true);
  Real v = 0;
  for (;;) {
    ClsGWnd(field);
    string80 text;
    Integer cx = 1;
    // Any ending key but Enter starts over with an empty field.
    if (StrGEdit(PointType{x, yi}, text, cx, "", true) != key::kEnter) continue;
    // The reader refuses malformed texts and values beyond the 6-byte real.
    if (ValReal(text, v)) break;
    Beep();
  }
  ClearRect(xi, yi, GetMaxX(), ToInt(yi + 8));
  return v;
}
