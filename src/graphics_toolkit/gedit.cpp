/*
 * Edits text directly on the graphics screen, one line at a time or as a block. StrGEdit changes
 * the string and repaints just the cells affected, keeping one cell inverted as the cursor while
 * it waits for a key. TxtGEdit holds the lines of a block, runs StrGEdit on the current one and
 * uses the key that ended it to change line, delete a line or finish. Because the screen itself
 * tells Toggle whether a cell is inverted, the string, the position and the pixels must change in
 * step.
 */
#include "graphics_toolkit/gedit.h"

#include <algorithm>
#include <array>

#include "core/cp866.h"
#include "core/lang.h"
#include "graphics_toolkit/gscr.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

// Cell k (1-based) of a line whose text starts at r: a 9x9 box overlapping
// its right neighbour by one column.
struct CellBox {
  int x1, y1, x2, y2;
};
// With the text at (10, 20), cell 1 spans columns 9 to 17 and cell 2 columns 17 to 25, both on
// rows 19 to 27.
CellBox Cell(PointType r, int k) { return {r.X + 8 * (k - 1) - 1, r.Y - 1, r.X + 8 * k - 1, r.Y + 7}; }
int CellX(PointType r, int k) { return r.X + 8 * (k - 1); }

void Blank(PointType r, int k) {
  // The colour and fill set here stay in force, and the text drawn after a Blank relies on them.
  SetColor(7);
  SetFillStyle(SolidFill, 0);
  CellBox b = Cell(r, k);
  Bar(b.x1, b.y1, b.x2, b.y2);
}

void BlankRange(PointType r, int from, int to) {
  for (int k = from; k <= to; ++k) Blank(r, k);
}

// Inverts a plain cell and restores an inverted one, judged by the pixel at
// the box's top-right corner, so that two toggles give the cell back.
void Toggle(PointType r, const string80& st, int k) {
  CellBox b = Cell(r, k);
  // The row above the text holds no part of a glyph, so this pixel shows the box colour alone. The
  // column is shared with the next cell, so two neighbours must not be inverted together.
  const bool plain = GetPixel(b.x2, b.y1) == 0;
  const int bar = plain ? 7 : 0, text = plain ? 0 : 7;
  SetFillStyle(SolidFill, bar);
  Bar(b.x1, b.y1, b.x2, b.y2);
  SetColor(text);
  if (k <= static_cast<int>(st.size())) OutTextXY(CellX(r, k), r.Y, st.substr(k - 1, 1));
}

// The text after 1-based position x.
std::string After(const string80& st, int x) {
  return x < static_cast<int>(st.size()) ? st.substr(static_cast<std::size_t>(x)) : std::string();
}

bool IsPrintable(unsigned char c) { return c >= 32 && c <= 254; }

// Clears a rectangle to colour 0 whatever it holds: a copy XORed onto itself.
void XorClear(int x1, int y1, int x2, int y2) {
  std::vector<Byte> block;
  GetImage(x1, y1, x2, y2, block);
  PutImage(x1, y1, block, XORPut);
}

constexpr std::string_view kBlockPrompt = "ВВОД БЛОКА ТЕКСТА.  [Ctrl+Z]-конец ввода. "_866;

}  // namespace

char StrGEdit(PointType R, string80& st, Integer& x, std::string_view SHot, bool CtrlY) {
  bool insert = true;
  if (st.size() > static_cast<std::size_t>(kGLineMax)) st.resize(kGLineMax);
  // A cursor off the text would edit nothing sensible; it starts at an end.
  x = std::clamp<Integer>(x, 1, static_cast<Integer>(st.size() + 1));
  OutTextXY(R.X, R.Y, st);
  Toggle(R, st, x);
  char c;
  for (;;) {
    c = ReadKey();
    auto code = static_cast<unsigned char>(c);
    const int len = static_cast<int>(st.size());
    if (code == 0) {
      c = ReadKey();
      code = static_cast<unsigned char>(c);
      Toggle(R, st, x);
      switch (code) {
        case key::kLeft:
          if (x > 1) --x;
          break;
        case key::kRight:
          if (x <= len) ++x;
          break;
        case key::kDel:
          BlankRange(R, x, len);
          // After skips the character at x, so it must run before the erase: for "abcd" with x = 2
          // it draws "cd" from cell 2, and the string becomes "acd".
          OutTextXY(CellX(R, x), R.Y, After(st, x));
          if (x <= len) st.erase(static_cast<std::size_t>(x - 1), 1);
          break;
        case key::kIns: insert = !insert; break;
        case key::kHome: x = 1; break;
        case key::kEnd: x = ToInt(len + 1); break;
        default: break;
      }
      Toggle(R, st, x);
      if (SHot.find(c) != std::string_view::npos) break;
    } else if (IsPrintable(code)) {
      // The line holds 80 characters; a character beyond them is refused.
      const bool grows = insert || x > len;
      // A full line still accepts overwriting inside the text. The refusal leaves the cursor cell
      // untouched, so no Toggle is due before the next key.
      if (grows && len >= kGLineMax) {
        Beep();
        continue;
      }
      if (insert) {
        // Past the end of the text the range below is empty, so this call alone wipes the inverted
        // cursor cell and sets the text colour.
        Blank(R, x);
        BlankRange(R, x, len);
        OutTextXY(CellX(R, x), R.Y, std::string(1, c).append(st, static_cast<std::size_t>(x - 1)));
        st.insert(static_cast<std::size_t>(x - 1), 1, c);
      } else {
        Blank(R, x);
        OutTextXY(CellX(R, x), R.Y, std::string(1, c));
        if (x > len) {
          st.push_back(c);
        } else {
          st[static_cast<std::size_t>(x - 1)] = c;
        }
      }
      ++x;
      Toggle(R, st, x);
    } else if (code == key::kBackspace) {
      if (x > 1) {
        // The cursor may stand one cell past the text, where BlankRange does not reach, so it is
        // switched off before x moves.
        Toggle(R, st, x);
        --x;
        BlankRange(R, x, len);
        OutTextXY(CellX(R, x), R.Y, After(st, x));
        st.erase(static_cast<std::size_t>(x - 1), 1);
        Toggle(R, st, x);
      }
    } else if (code == key::kCtrlY) {
      BlankRange(R, 1, len + 1);
      x = 1;
      st.clear();
      Toggle(R, st, x);
    }
    if (code == key::kEnter || code == key::kEsc || code == key::kCtrlZ || (code == key::kCtrlY && CtrlY)) break;
  }
  Toggle(R, st, x);
  return c;
}

void TxtGEdit(PointType& R, PointType& dL, Byte dy, bool Info, Integer xi, Integer yi) {
  if (Info) {
    ClearRect(xi, yi, ToInt(xi + 8 * static_cast<long>(lang::Tr(kBlockPrompt).size())), ToInt(yi + 8));
    OutTextXY(xi, yi, lang::Tr(kBlockPrompt));
  }
  std::array<string80, kGBlockLines + 1> St{};
  int y = 1, yMax = 1;
  Integer x = 1;
  // Centres the 8-pixel glyphs in the line height: dy = 12 puts the text 2 pixels below the top of
  // its line.
  const long offset = Round((dy - 8) / 2.0);
  auto line_y = [&](int k) { return ToInt(R.Y + offset + static_cast<long>(k - 1) * dy); };
  auto column_rule = [&]() {
    const int len = static_cast<int>(St[y].size());
    if (x > len + 1) x = ToInt(len + 1);
  };
  for (;;) {
    const auto code =
        static_cast<unsigned char>(StrGEdit(PointType{R.X, line_y(y)}, St[y], x, key::Hot<key::kUp, key::kDown>, true));
    if (code == key::kCtrlZ) break;
    if (code == key::kUp && y > 1) {
      --y;
      column_rule();
    } else if (code == key::kDown && y < yMax) {
      ++y;
      column_rule();
    } else if (code == key::kEnter && y < kGBlockLines) {
      ++y;
      x = 1;
      if (y == yMax + 1) {
        ++yMax;
        St[y].clear();
      }
    } else if (code == key::kCtrlY && y + 1 <= yMax) {
      // The lines below move up one place.
      for (int k = y + 1; k <= yMax; ++k) {
        // Going from top to bottom copies each line before the next pass overwrites it.
        St[k - 1] = St[k];
        const int len = static_cast<int>(St[k].size());
        if (len > 0) XorClear(R.X - 1, line_y(k) - 1, R.X + 8 * len - 1, line_y(k) + 7);
        OutTextXY(R.X, R.Y + (k - 2) * dy + 2, St[k - 1]);
      }
      St[yMax].clear();
      --yMax;
    }
  }
  while (yMax > 0 && St[yMax].empty()) --yMax;
  // The longest line sets the width: "abc" above "hello" with dy = 12 gives dL = (40, 24).
  std::size_t w = 0;
  for (int k = 1; k <= yMax; ++k) w = std::max(w, St[k].size());
  dL.X = ToInt(8 * static_cast<long>(w));
  dL.Y = ToInt(static_cast<long>(dy) * yMax);
  if (w == 0) dL.Y = -1;
  if (Info) ClearRect(xi, yi, ToInt(xi + 8 * static_cast<long>(lang::Tr(kBlockPrompt).size())), ToInt(yi + 8));
}
