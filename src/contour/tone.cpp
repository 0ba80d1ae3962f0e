// The tone picture and the dispatcher of every redraw.
#include <vector>

#include "contour/contour.h"
#include "core/state_reset.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"

namespace {

// LevelsS passes the same 11 as a literal for its swatches; change both together, or the legend no
// longer matches the picture.
constexpr int kToneColor = 11;

// Node pixels of the tone pass; its own store, since Xp and Yp belong to the
// isoline picture and the mark pass.
std::vector<PointType> g_node(kMaxNodes + 1);
[[maybe_unused]] const bool kStateReset =
    rt::RegisterStateReset(rt::kRankContour, [] { g_node.assign(kMaxNodes + 1, PointType{}); });

// Must run after a change of grid or transform and before g_node is read. The store grows to fit X
// but does not shrink here, so entries past nX*nY can be left from a larger grid.
void MapNodes() {
  const auto& X = *grd.X;
  const auto& Y = *grd.Y;
  const int nX = grd.nX, nY = grd.nY;
  if (X.size() > g_node.size()) g_node.resize(X.size());
  for (int i = 1; i <= nX; ++i) {
    for (int j = 1; j <= nY; ++j) {
      const int k = NodeIndex(i, j, nX);
      GetPoint(g_node[k], trf.Op, X[k], Y[k], trf.sl, trf.sf);
    }
  }
}

}  // namespace

void PaintImage(OnOff Grd, const ViewPortType& w) {
  if (cfg.Stl == PictureStyle::kIsolines) {
    PaintLImage(Grd, w);
  } else {
    PaintSImage(cfg.Stl.Value(), w);
  }
}

// Band index 0..7 of a value. A limit belongs to both its neighbours, and as the loop runs
// downwards the lower band wins: with rising limits, a value equal to Bnd[3] sets 3 at s = 4, then
// 2 at s = 3. Values outside Bnd[0]..Bnd[8] get 0, the first band's pattern.
Byte SetnFPT(Single FFF) {
  const auto& Bnd = lev.Bnd;
  Byte nFPT = 0;
  for (int s = 8; s >= 1; --s) {
    if (FFF >= Bnd[s - 1] && FFF <= Bnd[s]) nFPT = static_cast<Byte>(s - 1);
  }
  if (FFF > Bnd[8] || FFF < Bnd[0]) nFPT = 0;
  return nFPT;
}

// Maps both nodes itself instead of reading g_node, since PaintSImage draws its first border
// before MapNodes has run.
void Side(Integer i1, Integer j1, Integer i2, Integer j2) {
  const int nX = grd.nX;
  const int p = NodeIndex(i1, j1, nX), q = NodeIndex(i2, j2, nX);
  PointType a, b;
  GetPoint(a, trf.Op, (*grd.X)[p], (*grd.Y)[p], trf.sl, trf.sf);
  GetPoint(b, trf.Op, (*grd.X)[q], (*grd.Y)[q], trf.sl, trf.sf);
  Line(a.X, a.Y, b.X, b.Y);
}

void PaintBorder() {
  const Integer nX = grd.nX, nY = grd.nY;
  for (Integer j = 1; j <= nY - 1; ++j) Side(1, j, 1, j + 1);
  for (Integer i = 1; i <= nX - 1; ++i) Side(i, nY, i + 1, nY);
  for (Integer j = nY; j >= 2; --j) Side(nX, j, nX, j - 1);
  for (Integer i = nX; i >= 2; --i) Side(i, 1, i - 1, 1);
}

void PaintSImage(PictureStyle /*Stl*/, const ViewPortType& w) {
  ClsGWnd(w);
  SetViewPort(w.x1, w.y1, w.x2, w.y2, w.Clip);
  const bool border = cfg.Border == OnOff::kOn;
  if (border) PaintBorder();
  MapNodes();
  const auto& F = *grd.F;
  const int nX = grd.nX, nY = grd.nY;
  PointType poly4[4];
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j) {
      // This way out resets the viewport too; the cells painted so far stay, without the second
      // border.
      if (KeyPressed()) {
        SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
        return;  // the key is the caller's next command
      }
      // The corners go round the cell, so the polygon does not cross itself: with nX = 5, cell (2,
      // 1) gives nodes 2, 3, 8, 7.
      const int a = NodeIndex(i, j, nX), d = NodeIndex(i, j + 1, nX);
      poly4[0] = g_node[a];
      poly4[1] = g_node[a + 1];
      poly4[2] = g_node[d + 1];
      poly4[3] = g_node[d];
      ctr.Rp = poly4[3];
      SetColor(0);
      // F is read by cell here, nX-1 to a row, not by node as for isolines: with nX = 5, cell (2,
      // 2) is element 6, while node (2, 2) is 7.
      const Byte nFPT = SetnFPT(F[CellIndex(i, j, nX)]);
      SetFillPattern(Fpt[nFPT], kToneColor);
      if (ctr.CellBorders) {
        FillPoly(4, poly4);
      } else {
        FillPolyInside(4, poly4);
      }
      SetColor(7);
    }
  }
  // The fills may have covered the first outline, so it is drawn again on top.
  if (border) PaintBorder();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}
