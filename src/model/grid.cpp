/*
 * Holds the one grid that the loader and the picture passes share, and manages its arrays.
 * AllocGrid must run before At is used; FitGrid then enlarges single arrays for grids above the
 * format's limit.
 */
#include "model/grid.h"

#include <new>

#include "core/state_reset.h"

GridState grd;

namespace {

template <typename T>
T* Alloc() {
  T* p = new (std::nothrow) T{};
  if (p == nullptr) throw RunError{kErrHeap};
  return p;
}

}  // namespace

void AllocGrid() {
  grd.X = Alloc<HFldType>();
  grd.Y = Alloc<HFldType>();
  grd.F = Alloc<HFldType>();
  grd.Xp = Alloc<HPFldType>();
  grd.Yp = Alloc<HPFldType>();
}

// The pointers are cleared so that a second call does nothing.
void FreeGrid() {
  delete grd.X;
  grd.X = nullptr;
  delete grd.Y;
  grd.Y = nullptr;
  delete grd.F;
  grd.F = nullptr;
  delete grd.Xp;
  grd.Xp = nullptr;
  delete grd.Yp;
  grd.Yp = nullptr;
}

void ResetGrid() {
  grd.nX = 0;
  grd.nY = 0;
  grd.DDXX = 0;
  grd.DDYY = 0;
  grd.MaxNodes = kMaxNodes;
  grd.InfoStr.clear();
  grd.InfoStrF.clear();
}

// The bound is the array's room, not the current nX*nY, so an index past a small grid still
// passes.
Single& At(HFldType* a, long k) {
  if (k < 1 || static_cast<std::size_t>(k) >= a->size()) throw RunError{kErrRange};
  return (*a)[static_cast<std::size_t>(k)];
}

namespace {

template <typename A>
void Fit(A* a, long long nodes) {
  if (a == nullptr || nodes <= kMaxNodes) return;
  try {
    a->Fit(static_cast<std::size_t>(nodes));
  } catch (const std::bad_alloc&) {
    throw RunError{kErrHeap};
  }
}

// Exists for its initialiser, which registers ResetGrid at program start.
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankModel, ResetGrid);
}  // namespace

void FitGrid(HFldType* a, long long nodes) { Fit(a, nodes); }
void FitGrid(HPFldType* a, long long nodes) { Fit(a, nodes); }
