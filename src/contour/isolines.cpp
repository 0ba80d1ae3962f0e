// The isoline picture: node pixels, grid lines, outline, the isolines of
// every level, and the highlight of one isoline.
#include <algorithm>

#include "GrphScr/gscr.h"
#include "contour/contour.h"
#include "grid/grid.h"
#include "platform/crt.h"
#include "settings/state.h"

namespace {

// Value range of every cell in the order the passes visit the cells
// (i outer, j inner): a level outside it crosses no edge of the cell, so
// the exact test of Get1234 can be skipped there.
struct CellRangeType {
  Single mn, mx;
};
std::array<CellRangeType, kMaxNodes> g_range;

void FillRanges() {
  const auto& F = *grd.F;
  const int nX = grd.nX, nY = grd.nY;
  int r = 0;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j) {
      const int a = (j - 1) * nX + i, d = j * nX + i;
      const Single fa = F[a], fb = F[a + 1], fc = F[d + 1], fd = F[d];
      g_range[r++] = {std::min(std::min(fa, fb), std::min(fc, fd)),
                      std::max(std::max(fa, fb), std::max(fc, fd))};
    }
  }
}

// A crossing needs the level strictly between two corner values.
inline bool MayCross(const CellRangeType& c, Single ff) { return ff > c.mn && ff < c.mx; }

CellRangeType RangeOf(int i, int j) {
  const auto& F = *grd.F;
  const int nX = grd.nX;
  const int a = (j - 1) * nX + i, d = j * nX + i;
  const Single fa = F[a], fb = F[a + 1], fc = F[d + 1], fd = F[d];
  return {std::min(std::min(fa, fb), std::min(fc, fd)), std::max(std::max(fa, fb), std::max(fc, fd))};
}

void ToWindow(const ViewPortType& w) { SetViewPort(w.x1, w.y1, w.x2, w.y2, w.Clip); }
void ToScreen() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), true); }

// The lines of level ff; ranges, when given, are those of FillRanges.
void DrawLevel(Single ff, const CellRangeType* ranges) {
  const int nX = grd.nX, nY = grd.nY;
  SLnType Ln;
  int r = 0;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j, ++r) {
      if (!MayCross(ranges ? ranges[r] : RangeOf(i, j), ff)) continue;
      const Byte k = Get1234(static_cast<Integer>(i), static_cast<Integer>(j), ff, Ln);
      for (int s = 1; s <= k; ++s) Line(Ln[s].x1, Ln[s].y1, Ln[s].x2, Ln[s].y2);
    }
  }
}

inline void NodeLine(int p, int q) {
  const auto& Xp = *grd.Xp;
  const auto& Yp = *grd.Yp;
  Line(Xp[p], Yp[p], Xp[q], Yp[q]);
}

}  // namespace

Word LevColor(Real lv) { return lv < lev.zeroF ? ClrLvM : ClrLvP; }

void PaintLImage(std::string& Grd, const ViewPortType& w) {
  ClsGWnd(w);
  ToWindow(w);
  const auto& X = *grd.X;
  const auto& Y = *grd.Y;
  auto& Xp = *grd.Xp;
  auto& Yp = *grd.Yp;
  const int nX = grd.nX, nY = grd.nY;
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int k = (j - 1) * nX + i;
      GetPoint(ctr.Rp, trf.Op, X[k], Y[k], trf.sl, trf.sf);
      Xp[k] = ctr.Rp.X;
      Yp[k] = ctr.Rp.Y;
    }
  }
  if (Grd == words::kOn) GetGrid(w, ClrGrd);
  SetColor(ClrLn);
  const bool border = cfg.Border == words::kOn;
  if (border) GetBnd(w);
  FillRanges();
  for (int i = 1; i <= lev.nISO; ++i) {
    if (KeyPressed()) return;  // the key is the caller's next command
    SetColor(LevColor(lev.LevISO[i]));
    ToWindow(w);
    DrawLevel(static_cast<Single>(lev.LevISO[i]), g_range.data());
    ToScreen();
  }
  SetColor(ClrLn);
  if (border) GetBnd(w);
  ToScreen();
}

void GetISO(const ViewPortType& w, Single ff) {
  ToWindow(w);
  DrawLevel(ff, nullptr);
  ToScreen();
}

void GetMarks(const ViewPortType& w, Single ff, Word ColorMk, Word ColorLn) {
  const int keep = GetColor();
  SetColor(ColorMk);
  ToWindow(w);
  const int nX = grd.nX, nY = grd.nY;
  SLnType Ln;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j) {
      if (!MayCross(RangeOf(i, j), ff)) continue;
      const Byte k = Get1234(static_cast<Integer>(i), static_cast<Integer>(j), ff, Ln);
      for (int s = 1; s <= k; ++s) {
        if (GetPixel(Ln[s].x1, Ln[s].y1) == ColorLn) PutPixel(Ln[s].x1, Ln[s].y1, ColorMk);
      }
    }
  }
  SetColor(keep);
  ToScreen();
}

void GetBnd(const ViewPortType& w) {
  ToWindow(w);
  const int nX = grd.nX, nY = grd.nY;
  auto at = [nX](int i, int j) { return (j - 1) * nX + i; };
  for (int i = 1; i <= nX - 1; ++i) NodeLine(at(i + 1, 1), at(i, 1));
  for (int j = 1; j <= nY - 1; ++j) NodeLine(at(nX, j), at(nX, j + 1));
  for (int i = nX - 1; i >= 1; --i) NodeLine(at(i + 1, nY), at(i, nY));
  for (int j = nY - 1; j >= 1; --j) NodeLine(at(1, j + 1), at(1, j));
  ToScreen();
}

void GetGrid(const ViewPortType& w, Word Color) {
  const int keep = GetColor();
  SetColor(Color);
  ToWindow(w);
  const int nX = grd.nX, nY = grd.nY;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j) {
      const int a = (j - 1) * nX + i, b = a + 1, c = j * nX + i + 1, d = j * nX + i;
      NodeLine(a, b);
      NodeLine(b, c);
      NodeLine(c, d);
      NodeLine(d, a);
    }
  }
  SetColor(keep);
  ToScreen();
}
