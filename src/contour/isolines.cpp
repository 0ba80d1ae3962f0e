// The isoline picture: node pixels, grid lines, outline, the isolines of
// every level, and the highlight of one isoline.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "contour/contour.h"
#include "contour/level_cells.h"
#include "core/state_reset.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"

namespace {

// The cells of each level, found anew for every picture (kept for their
// storage; the reset frees it).
LevelCellsType g_cells;
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankContour, [] { g_cells = LevelCellsType{}; });

struct CellRangeType {
  Single mn, mx;
};

// A crossing needs the level strictly between two corner values.
inline bool MayCross(const CellRangeType& c, Single ff) { return ff > c.mn && ff < c.mx; }

CellRangeType RangeOf(int i, int j) {
  const auto& F = *grd.F;
  const int nX = grd.nX;
  const int a = NodeIndex(i, j, nX), d = NodeIndex(i, j + 1, nX);
  const Single fa = F[a], fb = F[a + 1], fc = F[d + 1], fd = F[d];
  return {std::min(std::min(fa, fb), std::min(fc, fd)), std::max(std::max(fa, fb), std::max(fc, fd))};
}

bool SameWindow(const ViewPortType& a, const ViewPortType& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.Clip == b.Clip;
}

void ToWindow(const ViewPortType& w) { SetViewPort(w.x1, w.y1, w.x2, w.y2, w.Clip); }
void ToScreen() { SetViewPort(0, 0, GetMaxX(), GetMaxY(), true); }

void DrawCell(int i, int j, Single ff) {
  SLnType Ln;
  const Byte k = Get1234(static_cast<Integer>(i), static_cast<Integer>(j), ff, Ln);
  for (int s = 1; s <= k; ++s) Line(Ln[s].x1, Ln[s].y1, Ln[s].x2, Ln[s].y2);
}

// The lines of level ff over all cells.
void DrawLevel(Single ff) {
  const int nX = grd.nX, nY = grd.nY;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j) {
      if (MayCross(RangeOf(i, j), ff)) DrawCell(i, j, ff);
    }
  }
}

// The lines of level number l over the cells that FindLevelCells found.
void DrawLevelCells(int l, Single ff) {
  const auto& lc = g_cells;
  for (std::size_t c = lc.start[l]; c < lc.start[l + 1]; ++c) {
    const std::uint32_t ij = lc.cell[c];
    DrawCell(static_cast<int>(ij >> 16), static_cast<int>(ij & 0xFFFF), ff);
  }
}

inline void NodeLine(int p, int q) {
  const auto& Xp = *grd.Xp;
  const auto& Yp = *grd.Yp;
  Line(Xp[p], Yp[p], Xp[q], Yp[q]);
}

}  // namespace

const LevelCellsType& PictureLevelCells() { return g_cells; }

Word LevColor(Real lv) { return lv < lev.zeroF ? ClrLvM : ClrLvP; }

void PaintLImage(OnOff Grd, const ViewPortType& w) {
  ClsGWnd(w);
  ctr.MarkOn = false;  // a highlight does not outlive its picture
  ctr.Marked.clear();
  ToWindow(w);
  const auto& X = *grd.X;
  const auto& Y = *grd.Y;
  const int nX = grd.nX, nY = grd.nY;
  FitGrid(grd.Xp, static_cast<long long>(nX) * nY);
  FitGrid(grd.Yp, static_cast<long long>(nX) * nY);
  auto& Xp = *grd.Xp;
  auto& Yp = *grd.Yp;
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int k = NodeIndex(i, j, nX);
      GetPoint(ctr.Rp, trf.Op, X[k], Y[k], trf.sl, trf.sf);
      Xp[k] = ctr.Rp.X;
      Yp[k] = ctr.Rp.Y;
    }
  }
  if (Grd == OnOff::kOn) GetGrid(w, ClrGrd);
  SetColor(ClrLn);
  const bool border = cfg.Border == OnOff::kOn;
  if (border) GetBnd(w);
  if (lev.nISO > 100) throw RunError{kErrRange};  // past the level table
  const int nISO = std::max<int>(lev.nISO, 0);
  FindLevelCells(nISO, g_cells);
  for (int i = 1; i <= nISO; ++i) {
    if (KeyPressed()) return;  // the key is the caller's next command
    SetColor(LevColor(lev.LevISO[i]));
    ToWindow(w);
    DrawLevelCells(i, static_cast<Single>(lev.LevISO[i]));
    ToScreen();
  }
  SetColor(ClrLn);
  if (border) GetBnd(w);
  ToScreen();
}

void GetISO(const ViewPortType& w, Single ff) {
  ToWindow(w);
  DrawLevel(ff);
  ToScreen();
}

void GetMarks(const ViewPortType& w, Single ff, Word ColorMk, Word ColorLn) {
  const int keep = GetColor();
  SetColor(ColorMk);
  ToWindow(w);
  auto& m = ctr;
  const bool unmark = m.MarkOn && m.MarkF == ff && m.MarkMk == ColorLn && m.MarkLn == ColorMk && SameWindow(m.MarkW, w);
  if (unmark) {
    // A pixel that had the highlight colour before the highlight keeps it.
    for (const PointType& p : m.Marked)
      if (GetPixel(p.X, p.Y) == ColorLn) PutPixel(p.X, p.Y, ColorMk);
    m.MarkOn = false;
    m.Marked.clear();
  } else {
    m.MarkOn = true;
    m.MarkF = ff;
    m.MarkW = w;
    m.MarkMk = ColorMk;
    m.MarkLn = ColorLn;
    m.Marked.clear();
    const int nX = grd.nX, nY = grd.nY;
    SLnType Ln;
    for (int i = 1; i <= nX - 1; ++i) {
      for (int j = 1; j <= nY - 1; ++j) {
        if (!MayCross(RangeOf(i, j), ff)) continue;
        const Byte k = Get1234(static_cast<Integer>(i), static_cast<Integer>(j), ff, Ln);
        for (int s = 1; s <= k; ++s) {
          if (GetPixel(Ln[s].x1, Ln[s].y1) == ColorLn) {
            PutPixel(Ln[s].x1, Ln[s].y1, ColorMk);
            m.Marked.push_back(PointType{Ln[s].x1, Ln[s].y1});
          }
        }
      }
    }
  }
  SetColor(keep);
  ToScreen();
}

void GetBnd(const ViewPortType& w) {
  ToWindow(w);
  const int nX = grd.nX, nY = grd.nY;
  auto at = [nX](int i, int j) { return NodeIndex(i, j, nX); };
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
  // Every cell's outline, each edge drawn once: a line's pixels do not
  // depend on its direction, so an edge two cells share needs one line.
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int a = NodeIndex(i, j, nX);
      if (i < nX) NodeLine(a, a + 1);
      if (j < nY) NodeLine(NodeIndex(i, j + 1, nX), a);
    }
  }
  SetColor(keep);
  ToScreen();
}
