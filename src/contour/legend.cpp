/*
 * Shows the key beside a finished picture, chosen by the same style test with which PaintImage
 * picks the picture. For isolines it loops over a menu of levels until Esc, highlighting the
 * chosen level's lines while Script runs and then restoring them. For tones it draws eight
 * swatches with their band limits and calls Script once. Both ways use the strip at the bottom of
 * the screen and clear the strip and the area right of the window before they return.
 */
#include "contour/legend.h"

#include <algorithm>

#include "contour/contour.h"
#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "graphics_toolkit/block.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gmenu.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/keys.h"

namespace {

constexpr std::string_view St1 = "            ВЫБЕРЕТЕ УРОВЕНЬ И НАЖМИТЕ [Enter]"_866;
constexpr std::string_view St2 = "Активируется режим маркировки изолиний. ДЛЯ ВЫХОДА - [Esc]."_866;
constexpr std::string_view kTitle = " Уровни:"_866;
constexpr int dx = 10, dy = -3, nn = 11;

std::string ShortText(Real v) {
  std::string s = StrReal(v, nn);
  DelZero(s, nn);
  return s;
}

void ClearStrip() { ClearRect(0, GetMaxY() - 20, GetMaxX(), GetMaxY()); }

// Coordinates count from the strip's corner while its viewport is set: with GetMaxY() = 479 the
// two lines start at rows 459 and 471. The full-screen viewport is put back because the callers
// draw in screen coordinates.
void StripPrompts() {
  SetViewPort(0, GetMaxY() - 20, GetMaxX(), GetMaxY(), true);
  OutTextXY(0, 0, lang::Tr(St1));
  OutTextXY(0, 12, lang::Tr(St2));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

}  // namespace

std::string LevelItemText(int i, Real value) { return StrInt(i, 2) + ": " + ShortText(value); }

std::string BandLimitText(Single value) { return ShortText(value); }

void Levels(const ViewPortType& w) {
  if (cfg.Stl == PictureStyle::kIsolines) {
    LevelsL(w);
  } else {
    LevelsS(w);
  }
}

void LevelsL(const ViewPortType& w) {
  ClearStrip();
  StripPrompts();
  GMnuType mnu;
  // The record holds 70 items; the level count stays below that anyway.
  const int items = std::clamp<int>(lev.nISO, 0, gscr::nMnuMax);
  mnu.nMax = static_cast<Byte>(items);
  mnu.n = 1;
  mnu.hot.clear();
  for (int i = 1; i <= items; ++i) {
    mnu.x1[i] = ToInt(w.x2 + 16);
    mnu.y1[i] = ToInt(w.y1 + 12 * i);
    mnu.txt[i] = LevelItemText(i, lev.LevISO[i]);
  }
  SetColor(7);
  OutTextXY(mnu.x1[1], w.y1, lang::Tr(kTitle));
  char ch;
  do {
    SetColor(7);
    ch = GMenu(mnu);
    // An empty level table gives no menu to leave with Esc.
    if (ch == 0) break;
    if (ch != key::kEsc) {
      // Items were filled in table order from 1, so the chosen number indexes LevISO directly.
      const Real lv = lev.LevISO[mnu.n];
      const Word colour = LevColor(lv);  // the colour the picture drew it in
      GetMarks(w, static_cast<Single>(lv), ClrMrk, colour);
      SetColor(7);
      ClearStrip();
      Script(w, 0, ToInt(GetMaxY() - 8));
      ClearStrip();
      StripPrompts();
      // The same level and window with the two colours swapped is what GetMarks takes as the undo
      // of the last highlight, and it then goes through just the pixels it recorded. Any other
      // arguments would start a new highlight.
      GetMarks(w, static_cast<Single>(lv), colour, ClrMrk);
    }
  } while (ch != key::kEsc);
  ClearStrip();
  ClearRect(w.x2 + 1, w.y1, GetMaxX(), GetMaxY());
}

void LevelsS(const ViewPortType& w) {
  ClearStrip();
  // Swatch m shows pattern m-1, the index SetnFPT returns for values between Bnd[m-1] and Bnd[m].
  // For m = 2, r is 42 and the box spans rows w.y1+40 to w.y1+55.
  for (int m = 1; m <= 8; ++m) {
    const int r = 42 * (m - 1);
    SetFillPattern(Fpt[m - 1], 11);
    const int x1 = w.x2 + dx + 1, y1 = w.y1 + dy + 1 + r;
    const int x2 = w.x2 + dx + 20, y2 = w.y1 + dy + 16 + r;
    Bar(x1, y1, x2, y2);
    Rectangle(x1, y1, x2, y2);
    const int tx = w.x2 + dx + 33;
    OutTextXY(tx, w.y1 + 6 + r, "- " + StrInt(m));
    OutTextXY(tx, w.y1 + 16 + r, BandLimitText(lev.Bnd[m - 1]));
    OutTextXY(tx, w.y1 + 26 + r, BandLimitText(lev.Bnd[m]));
  }
  Script(w, 0, ToInt(GetMaxY() - 15));
  ClearStrip();
  ClearRect(w.x2 + 1, w.y1 + dy + 1, GetMaxX(), GetMaxY());
}
