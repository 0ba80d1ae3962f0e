// The cells that each level of a pass can cross.
#include "contour/level_cells.h"

#include <algorithm>

#include "model/state.h"

void FindLevelCells(int nISO, LevelCellsType& lc) {
  const auto& F = *grd.F;
  const int nX = grd.nX, nY = grd.nY;
  // Levels sorted by value, as the picture compares them (single precision).
  std::array<int, 101> order{};
  std::array<Single, 101> sorted{};
  for (int l = 0; l < nISO; ++l) order[l] = l + 1;
  std::stable_sort(order.begin(), order.begin() + nISO, [](int a, int b) {
    return static_cast<Single>(lev.LevISO[a]) < static_cast<Single>(lev.LevISO[b]);
  });
  for (int l = 0; l < nISO; ++l) sorted[l] = static_cast<Single>(lev.LevISO[order[l]]);
  std::array<std::size_t, 102> count{};
  const std::size_t cells = nX > 1 && nY > 1 ? static_cast<std::size_t>(nX - 1) * static_cast<std::size_t>(nY - 1) : 0;
  if (lc.lo.size() < cells) {
    lc.lo.resize(cells);
    lc.hi.resize(cells);
  }
  std::size_t r = 0;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j, ++r) {
      const int a = NodeIndex(i, j, nX), d = NodeIndex(i, j + 1, nX);
      const Single fa = F[a], fb = F[a + 1], fc = F[d + 1], fd = F[d];
      const Single mn = std::min(std::min(fa, fb), std::min(fc, fd));
      const Single mx = std::max(std::max(fa, fb), std::max(fc, fd));
      // Levels strictly between mn and mx: those at or below mn and those
      // below mx, counted (a few levels at a time) rather than searched for.
      int lo = 0, hi = 0;
      for (int l = 0; l < nISO; ++l) {
        lo += sorted[l] <= mn;
        hi += sorted[l] < mx;
      }
      if (hi < lo) hi = lo;
      lc.lo[r] = static_cast<Byte>(lo);
      lc.hi[r] = static_cast<Byte>(hi);
      for (int p = lo; p < hi; ++p) ++count[order[p]];
    }
  }
  lc.start[1] = 0;
  for (int l = 1; l <= nISO; ++l) lc.start[l + 1] = lc.start[l] + count[l];
  lc.cell.resize(lc.start[nISO + 1]);
  std::array<std::size_t, 102> at = lc.start;
  r = 0;
  for (int i = 1; i <= nX - 1; ++i) {
    for (int j = 1; j <= nY - 1; ++j, ++r) {
      for (int p = lc.lo[r]; p < lc.hi[r]; ++p)
        lc.cell[at[order[p]]++] = static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(j);
    }
  }
}
