// The cells that each level of a pass can cross.
#include "contour/level_cells.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "model/state.h"

namespace {

struct SortedLevels {
  std::array<int, 101> order{};
  std::array<Single, 101> sorted{};
  int n = 0;
};

// Columns i0 .. i1-1 of cells: each cell's sorted level positions, and how
// many cells each level has there.
void MeasureColumns(const SortedLevels& s, int i0, int i1, LevelCellsType& lc, std::array<std::size_t, 102>& count) {
  const auto& F = *grd.F;
  const int nX = grd.nX, nY = grd.nY;
  std::size_t r = static_cast<std::size_t>(i0 - 1) * static_cast<std::size_t>(nY - 1);
  for (int i = i0; i < i1; ++i) {
    for (int j = 1; j <= nY - 1; ++j, ++r) {
      const int a = NodeIndex(i, j, nX), d = NodeIndex(i, j + 1, nX);
      const Single fa = F[a], fb = F[a + 1], fc = F[d + 1], fd = F[d];
      const Single mn = std::min(std::min(fa, fb), std::min(fc, fd));
      const Single mx = std::max(std::max(fa, fb), std::max(fc, fd));
      // Levels strictly between mn and mx: those at or below mn and those
      // below mx, counted (a few levels at a time) rather than searched for.
      int lo = 0, hi = 0;
      for (int l = 0; l < s.n; ++l) {
        lo += s.sorted[l] <= mn;
        hi += s.sorted[l] < mx;
      }
      if (hi < lo) hi = lo;
      lc.lo[r] = static_cast<Byte>(lo);
      lc.hi[r] = static_cast<Byte>(hi);
      for (int p = lo; p < hi; ++p) ++count[s.order[p]];
    }
  }
}

void FillColumns(const SortedLevels& s, int i0, int i1, LevelCellsType& lc, std::array<std::size_t, 102>& at) {
  const int nY = grd.nY;
  std::size_t r = static_cast<std::size_t>(i0 - 1) * static_cast<std::size_t>(nY - 1);
  for (int i = i0; i < i1; ++i) {
    for (int j = 1; j <= nY - 1; ++j, ++r) {
      for (int p = lc.lo[r]; p < lc.hi[r]; ++p)
        lc.cell[at[s.order[p]]++] = static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(j);
    }
  }
}

// Runs work(t, i0, i1) on parts of the columns 1..nX-1, on several threads
// for grids larger than the format's.
template <typename W>
void OverColumns(int parts, W work) {
  const int columns = grd.nX - 1;
  std::vector<std::thread> th;
  for (int t = 1; t < parts; ++t) th.emplace_back(work, t, 1 + columns * t / parts, 1 + columns * (t + 1) / parts);
  work(0, 1, 1 + columns / parts);
  for (std::thread& x : th) x.join();
}

}  // namespace

void FindLevelCells(int nISO, LevelCellsType& lc) {
  const int nX = grd.nX, nY = grd.nY;
  // Levels sorted by value, as the picture compares them (single precision).
  SortedLevels s;
  s.n = nISO;
  for (int l = 0; l < nISO; ++l) s.order[l] = l + 1;
  std::stable_sort(s.order.begin(), s.order.begin() + nISO, [](int a, int b) {
    return static_cast<Single>(lev.LevISO[a]) < static_cast<Single>(lev.LevISO[b]);
  });
  for (int l = 0; l < nISO; ++l) s.sorted[l] = static_cast<Single>(lev.LevISO[s.order[l]]);
  const std::size_t cells = nX > 1 && nY > 1 ? static_cast<std::size_t>(nX - 1) * static_cast<std::size_t>(nY - 1) : 0;
  if (lc.lo.size() < cells) {
    lc.lo.resize(cells);
    lc.hi.resize(cells);
  }
  const int parts = cells > static_cast<std::size_t>(kMaxNodes)
                        ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8)
                        : 1;
  // Counts per part, so that each part fills its own run of every level
  // and the cells stay in the order of the passes (i outer, j inner).
  std::vector<std::array<std::size_t, 102>> count(static_cast<std::size_t>(parts), std::array<std::size_t, 102>{});
  if (nX > 1)
    OverColumns(parts,
                [&](int t, int i0, int i1) { MeasureColumns(s, i0, i1, lc, count[static_cast<std::size_t>(t)]); });
  lc.start[1] = 0;
  for (int l = 1; l <= nISO; ++l) {
    std::size_t all = 0;
    for (const auto& c : count) all += c[static_cast<std::size_t>(l)];
    lc.start[l + 1] = lc.start[l] + all;
  }
  lc.cell.resize(lc.start[nISO + 1]);
  std::vector<std::array<std::size_t, 102>> at(static_cast<std::size_t>(parts), lc.start);
  for (int l = 1; l <= nISO; ++l)
    for (std::size_t t = 1; t < at.size(); ++t)
      at[t][static_cast<std::size_t>(l)] =
          at[t - 1][static_cast<std::size_t>(l)] + count[t - 1][static_cast<std::size_t>(l)];
  if (nX > 1)
    OverColumns(parts, [&](int t, int i0, int i1) { FillColumns(s, i0, i1, lc, at[static_cast<std::size_t>(t)]); });
}
