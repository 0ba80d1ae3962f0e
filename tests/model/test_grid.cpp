// The grid arrays: nodes 1 to 16000.
#include "model/grid.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/rt.h"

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

}  // namespace
