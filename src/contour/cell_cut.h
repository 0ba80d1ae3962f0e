// The arithmetic of cell contouring, shared by the screen's segments
// (Get1234) and the joined isolines: which edges of a cell a level crosses,
// the fraction along each edge from its first corner, and how the crossing
// points are paired into segments.
#pragma once

#include <array>

#include "core/rt.h"
#include "model/grid.h"

namespace cut {

// A product of the two differences at or below this does not count as a
// crossing.
inline constexpr double kEpsF = 1e-40;

// True when level ff lies strictly between fp and fq (by the threshold);
// then a is the fraction from fp towards fq, in single precision.
inline bool Fraction(Single ff, Single fp, Single fq, Single& a) {
  const double f = ff, p = fp, q = fq;
  if (!((f - p) * (q - f) > kEpsF)) return false;
  a = static_cast<Single>((f - p) / (q - p));
  return true;
}

// The pixel of a crossing between the pixels vp and vq at fraction a.
inline Integer Pixel(Integer vp, Integer vq, Single a) {
  const double t = a;
  return ToInt(Round(vp * (1.0 - t) + vq * t));
}

// The crossings of one level on the four edges of cell (i, j): edge e runs
// from corner element from[e] to to[e] (A-B, B-C, C-D, D-A).
struct CellCutType {
  std::array<int, 5> from{}, to{};
  std::array<Byte, 5> flg{};
  std::array<Single, 5> a{};
  Byte k1 = 0;  // crossed edges
};

inline void CutCell(int i, int j, Single ff, CellCutType& c) {
  const auto& F = *grd.F;
  const int nX = grd.nX;
  const int A = NodeIndex(i, j, nX), B = A + 1, C = NodeIndex(i + 1, j + 1, nX), D = NodeIndex(i, j + 1, nX);
  c.from = {0, A, B, C, D};
  c.to = {0, B, C, D, A};
  c.k1 = 0;
  for (int e = 1; e <= 4; ++e) {
    c.flg[e] = Fraction(ff, F[c.from[e]], F[c.to[e]], c.a[e]) ? 1 : 0;
    c.k1 = static_cast<Byte>(c.k1 + c.flg[e]);
  }
}

// The segments of a cut cell as pairs of edge numbers, first end first:
// with two crossed edges the lower-numbered edge to the higher; with three,
// each pair of neighbouring crossed edges; with four (a saddle) all four
// neighbouring pairs, a closed quadrilateral. Returns the count (0..4).
inline Byte Pairs(const CellCutType& c, std::array<std::array<Byte, 2>, 5>& pr) {
  Byte k = 0;
  if (c.k1 == 2) {
    Byte s = 0, s1 = 0;
    for (Byte l = 1; l <= 4; ++l) {
      if (c.flg[l] == 1 && s == 0) {
        s = l;
      } else if (c.flg[l] == 1 && s > 0) {
        s1 = l;
      }
    }
    pr[++k] = {s, s1};
  } else if (c.k1 == 3) {
    for (Byte s = 1; s <= 4; ++s) {
      const Byte s1 = static_cast<Byte>(s % 4 + 1);
      if (c.flg[s] == 1 && c.flg[s1] == 1) pr[++k] = {s, s1};
    }
  } else if (c.k1 == 4) {
    for (Byte s = 1; s <= 4; ++s) pr[++k] = {s, static_cast<Byte>(s % 4 + 1)};
  }
  return k;
}

}  // namespace cut
