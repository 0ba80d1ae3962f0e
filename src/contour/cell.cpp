// Cell contouring: the segments of one level inside one grid cell.
#include "contour/cell_cut.h"
#include "contour/contour.h"

// Fills Ln from index 1 and returns the segment count; later entries keep their old contents. A
// single crossing has no partner to join, so it gives 0.
Byte Get1234(Integer i, Integer j, Single ff, SLnType& Ln) {
  cut::CellCutType c;
  cut::CutCell(i, j, ff, c);
  if (c.k1 < 2) return 0;
  const auto& Xp = *grd.Xp;
  const auto& Yp = *grd.Yp;
  PointType pt[5];
  for (int e = 1; e <= 4; ++e) {
    // Points of uncrossed edges stay unset, which is harmless because Pairs names crossed edges
    // only.
    if (c.flg[e] == 0) continue;
    const int p = c.from[e], q = c.to[e];
    pt[e].X = cut::Pixel(Xp[p], Xp[q], c.a[e]);
    pt[e].Y = cut::Pixel(Yp[p], Yp[q], c.a[e]);
  }
  std::array<std::array<Byte, 2>, 5> pr;
  const Byte k = cut::Pairs(c, pr);
  for (Byte s = 1; s <= k; ++s) {
    Ln[s].x1 = pt[pr[s][0]].X;
    Ln[s].y1 = pt[pr[s][0]].Y;
    Ln[s].x2 = pt[pr[s][1]].X;
    Ln[s].y2 = pt[pr[s][1]].Y;
  }
  return k;
}
