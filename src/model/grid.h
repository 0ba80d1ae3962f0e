// The grid arrays and sizes shared by the loader and the picture passes.
// Node (i, j) is element (j-1)*nX+i; cell (i, j) of cell values is element
// (j-1)*(nX-1)+i. Elements are 1-based: index 0 is unused.
#pragma once

#include <array>
#include <concepts>
#include <string>

#include "core/rt.h"

inline constexpr int kMaxNodes = 16000;
using HFldType = std::array<Single, kMaxNodes + 1>;
using HPFldType = std::array<Integer, kMaxNodes + 1>;

struct GridState {
  HFldType* X = nullptr;
  HFldType* Y = nullptr;
  HFldType* F = nullptr;
  HPFldType* Xp = nullptr;
  HPFldType* Yp = nullptr;
  Integer nX = 0, nY = 0;
  Real DDXX = 0, DDYY = 0;
  std::string InfoStr, InfoStrF;  // at most 60 characters each
  // The most nodes the grid and function files are read for: a file larger
  // than such a grid's file can be is refused unread.
  long FileNodes = kMaxNodes;
};

extern GridState grd;

// The element of node (i, j) of a grid nX nodes wide, in the type the
// arguments compute in (int for int and Integer, long when one is long).
template <std::integral I, std::integral J, std::integral N>
constexpr auto NodeIndex(I i, J j, N nX) {
  return (j - 1) * nX + i;
}
// The element of cell (i, j) of a grid nX nodes wide (nX - 1 cells).
template <std::integral I, std::integral J, std::integral N>
constexpr auto CellIndex(I i, J j, N nX) {
  return (j - 1) * (nX - 1) + i;
}
// Element k of a grid array; outside 1..16000 is a range failure.
Single& At(HFldType* a, long k);

// Allocation at start-up and release at shut-down, in the order X, Y, F, Xp, Yp.
void AllocGrid();
void FreeGrid();
// Sizes, shift and descriptions back to "no grid"; the arrays stay (tests
// use this).
void ResetGrid();
