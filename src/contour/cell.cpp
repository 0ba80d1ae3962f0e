// Cell contouring: the segments of one level inside one grid cell.
#include "contour/contour.h"
#include "model/grid.h"

namespace {
// A product of the two differences at or below this does not count as a
// crossing.
constexpr double kEpsF = 1e-40;
}  // namespace

Byte Get1234(Integer i, Integer j, Single ff, SLnType& Ln) {
  const auto& F = *grd.F;
  const auto& Xp = *grd.Xp;
  const auto& Yp = *grd.Yp;
  const int nX = grd.nX;
  const int a = (j - 1) * nX + i;  // corners A, B, C, D
  const int b = a + 1;
  const int c = j * nX + i + 1;
  const int d = j * nX + i;
  const int from[5] = {0, a, b, c, d};
  const int to[5] = {0, b, c, d, a};

  PointType pt[5];
  Byte flg[5] = {0, 0, 0, 0, 0};
  Byte k1 = 0;
  const double f = ff;
  for (int e = 1; e <= 4; ++e) {
    const int p = from[e], q = to[e];
    const double fp = F[p], fq = F[q];
    if ((f - fp) * (fq - f) > kEpsF) {
      ++k1;
      flg[e] = 1;
      const Single t = static_cast<Single>((f - fp) / (fq - fp));
      const double u = 1.0 - static_cast<double>(t);
      pt[e].X = ToInt(Round(Xp[p] * u + Xp[q] * static_cast<double>(t)));
      pt[e].Y = ToInt(Round(Yp[p] * u + Yp[q] * static_cast<double>(t)));
    }
  }

  auto put = [&](Byte k, int s, int s1) {
    Ln[k].x1 = pt[s].X;
    Ln[k].y1 = pt[s].Y;
    Ln[k].x2 = pt[s1].X;
    Ln[k].y2 = pt[s1].Y;
  };

  Byte k = 0;
  if (k1 == 2) {
    int s = 0, s1 = 0;
    for (int l = 1; l <= 4; ++l) {
      if (flg[l] == 1 && s == 0) {
        s = l;
      } else if (flg[l] == 1 && s > 0) {
        s1 = l;
      }
    }
    k = 1;
    put(1, s, s1);
  } else if (k1 == 3) {
    for (int s = 1; s <= 4; ++s) {
      const int s1 = s % 4 + 1;
      if (flg[s] == 1 && flg[s1] == 1) put(++k, s, s1);
    }
  } else if (k1 == 4) {
    for (int s = 1; s <= 4; ++s) put(++k, s, s % 4 + 1);
  }
  return k;
}
