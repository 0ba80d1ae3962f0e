#include "model/grid.h"

#include <new>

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

Single& At(HFldType* a, long k) {
  if (k < 1 || static_cast<std::size_t>(k) >= a->size()) throw RunError{kErrRange};
  return (*a)[static_cast<std::size_t>(k)];
}

void FitGrid(GridState& g, long long nodes) {
  if (nodes <= kMaxNodes) return;
  const auto n = static_cast<std::size_t>(nodes);
  try {
    for (HFldType* a : {g.X, g.Y, g.F})
      if (a != nullptr) a->Fit(n);
    for (HPFldType* a : {g.Xp, g.Yp})
      if (a != nullptr) a->Fit(n);
  } catch (const std::bad_alloc&) {
    throw RunError{kErrHeap};
  }
}
