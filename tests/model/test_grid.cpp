// The grid arrays: nodes 1 to 16000.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "core/rt.h"
#include "model/grid.h"

namespace {

int FailureCode(HFldType* a, long k) {
  try {
    At(a, k);
  } catch (const RunError& e) {
    return e.code;
  }
  return 0;
}

// Node 16001 and beyond, or below 1, is a range failure and never an
// element past either end of the array.
TEST(GridArrays, NodesOutsideOneTo16000AreARangeFailure) {
  auto a = std::make_unique<HFldType>();
  At(a.get(), 1) = 1.5f;
  At(a.get(), 16000) = 2.5f;
  EXPECT_EQ((*a)[1], 1.5f);
  EXPECT_EQ((*a)[16000], 2.5f);
  for (long k : {0L, -1L, 16001L, 16002L, 40000L}) EXPECT_EQ(FailureCode(a.get(), k), kErrRange) << k;
}

// Nodes run along i first, one row of nX after another; the cells of a row
// are one fewer. Elements count from 1.
TEST(GridIndex, NodesAndCellsRowByRow) {
  struct Case {
    int i, j, nX, node, cell;
  } cases[] = {
      {1, 1, 5, 1, 1}, {5, 1, 5, 5, 5}, {1, 2, 5, 6, 5}, {4, 2, 5, 9, 8}, {3, 4, 5, 18, 15}, {1, 3, 2, 5, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeIndex(c.i, c.j, c.nX), c.node) << c.i << "," << c.j << " of " << c.nX;
    EXPECT_EQ(CellIndex(c.i, c.j, c.nX), c.cell) << c.i << "," << c.j << " of " << c.nX;
  }
  // The largest grid's last node, with sizes stored as Integer.
  EXPECT_EQ(NodeIndex(Integer{160}, Integer{100}, Integer{160}), kMaxNodes);
}

TEST(GridIndex, ComputesInTheArgumentsType) {
  static_assert(std::is_same_v<decltype(NodeIndex(1, 1, Integer{2})), int>);
  static_assert(std::is_same_v<decltype(CellIndex(1L, 1, 2)), long>);
  static_assert(NodeIndex(2L, 3L, 4L) == 10L);
}

}  // namespace
