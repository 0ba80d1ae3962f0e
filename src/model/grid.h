// The grid arrays and sizes shared by the loader and the picture passes.
// Node (i, j) is element (j-1)*nX+i; cell (i, j) of cell values is element
// (j-1)*(nX-1)+i. Elements are 1-based: index 0 is unused.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <vector>

#include "core/rt.h"

// The most nodes of the grid format, and so of the menus (message 12).
inline constexpr int kMaxNodes = 16000;

// A grid array of elements 0..size()-1, room for kMaxNodes nodes to start
// with; the batch renderer makes room for larger grids (Fit).
template <typename T>
class GridArray {
 public:
  GridArray() : v_(kMaxNodes + 1) {}
  T& operator[](std::size_t k) { return v_[k]; }
  const T& operator[](std::size_t k) const { return v_[k]; }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::size_t size() const { return v_.size(); }
  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  void fill(T v) { v_.assign(v_.size(), v); }
  // Room for elements 1..nodes; more room is zero.
  void Fit(std::size_t nodes) {
    if (nodes + 1 > v_.size()) v_.resize(nodes + 1);
  }

 private:
  std::vector<T> v_;
};
using HFldType = GridArray<Single>;
using HPFldType = GridArray<Integer>;

struct GridState {
  HFldType* X = nullptr;
  HFldType* Y = nullptr;
  HFldType* F = nullptr;
  HPFldType* Xp = nullptr;
  HPFldType* Yp = nullptr;
  Integer nX = 0, nY = 0;
  // The most nodes a grid file may have: the format's own, unless the
  // batch renderer allows more (message 12 past it). A grid or function
  // file larger than such a grid's file can be is refused unread.
  long long MaxNodes = kMaxNodes;
  Real DDXX = 0, DDYY = 0;
  std::string InfoStr, InfoStrF;  // at most 60 characters each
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
// Element k of a grid array; outside 1..the array's room is a range failure.
Single& At(HFldType* a, long k);
// Room in a grid array for a grid of nodes nodes (no-op within the
// format's limit, or without the array); an exhausted heap is failure 203.
// Each array is given room where it is first filled, so that memory is
// taken as the load goes.
void FitGrid(HFldType* a, long long nodes);
void FitGrid(HPFldType* a, long long nodes);

// Allocation at start-up and release at shut-down, in the order X, Y, F, Xp, Yp.
void AllocGrid();
void FreeGrid();
// Sizes, shift and descriptions back to "no grid"; the arrays stay (tests
// use this).
void ResetGrid();
