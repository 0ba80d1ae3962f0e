// Cell contouring: the segments of a level in one cell, as a table.
#include <gtest/gtest.h>

#include <vector>

#include "grid_fixture.h"

namespace {

struct Seg {
  int x1, y1, x2, y2;
};

struct CellCase {
  const char* name;
  float a, b, c, d;  // corner values A (i,j), B (i+1,j), C (i+1,j+1), D (i,j+1)
  float ff;
  std::vector<Seg> segs;
};

// Corners in pixels: A (0,100), B (100,100), C (100,0), D (0,0). The
// crossing on edge 1 (A-B) lies on row 100, edge 2 (B-C) on column 100,
// edge 3 (C-D) on row 0, edge 4 (D-A) on column 0.
const CellCase kCases[] = {
    {"TwoEdgesAtMidpoints", 0, 2, 2, 0, 1, {{50, 100, 50, 0}}},
    {"SaddleDrawsAClosedQuadrilateral",
     1,
     0,
     1,
     0,
     0.5f,
     {{50, 100, 100, 50}, {100, 50, 50, 0}, {50, 0, 0, 50}, {0, 50, 50, 100}}},
    {"FirstEndOnTheLowerEdge", 1, 0, 0, 0, 0.5f, {{50, 100, 0, 50}}},
    {"InterpolatedFromTheFirstCorner", 0, 4, 2, 0, 1, {{25, 100, 50, 0}}},
    {"LevelAtACornerValueCountsNeitherEdge", 0, 1, 2, 1, 1, {}},
    {"LevelAlongAGridLineDrawsNothing", 1, 1, 2, 2, 1, {}},
    {"EqualCornersGiveNoCrossing", 3, 3, 3, 3, 3, {}},
    {"EqualCornersOtherLevel", 3, 3, 3, 3, 2, {}},
    {"LevelAboveTheCorners", 0, 2, 2, 0, 5, {}},
    {"LevelBelowTheCorners", 0, 2, 2, 0, -1, {}},
    // A corner within the threshold of the level drops one of its edges:
    // edges 2, 3 and 4 give two segments sharing the point on edge 3.
    {"ThreeCrossingsGiveTwoSegments", 1e-42f, -1, 1, -1000, 0, {{100, 50, 100, 0}, {100, 0, 0, 100}}},
};

class CellTest : public GridTest, public ::testing::WithParamInterface<CellCase> {
 protected:
  void SetCorners(const CellCase& c) {
    grd.nX = 2;
    grd.nY = 2;
    const float f[5] = {0, c.a, c.b, c.d, c.c};  // elements 1..4: A, B, D, C
    const int px[5] = {0, 0, 100, 0, 100};
    const int py[5] = {0, 100, 100, 0, 0};
    for (int k = 1; k <= 4; ++k) {
      (*grd.F)[k] = f[k];
      (*grd.Xp)[k] = static_cast<Integer>(px[k]);
      (*grd.Yp)[k] = static_cast<Integer>(py[k]);
    }
  }
};

TEST_P(CellTest, Segments) {
  const CellCase& c = GetParam();
  SetCorners(c);
  SLnType ln;
  for (auto& s : ln) s = LnType{-7, -7, -7, -7};
  const Byte k = Get1234(1, 1, c.ff, ln);
  ASSERT_EQ(k, c.segs.size());
  for (std::size_t s = 0; s < c.segs.size(); ++s) {
    SCOPED_TRACE(s + 1);
    EXPECT_EQ(ln[s + 1].x1, c.segs[s].x1);
    EXPECT_EQ(ln[s + 1].y1, c.segs[s].y1);
    EXPECT_EQ(ln[s + 1].x2, c.segs[s].x2);
    EXPECT_EQ(ln[s + 1].y2, c.segs[s].y2);
  }
  for (std::size_t s = c.segs.size() + 1; s <= 4; ++s) EXPECT_EQ(ln[s].x1, -7);  // untouched
}

INSTANTIATE_TEST_SUITE_P(Get1234, CellTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Halves of the interpolated pixel go to the even neighbour.
TEST_F(GridTest, CrossingPixelRoundsHalvesToEven) {
  grd.nX = 2;
  grd.nY = 2;
  const float f[5] = {0, 0, 2, 0, 2};  // A, B, D, C: edges 1 and 3 at a = 0.5
  for (int k = 1; k <= 4; ++k) (*grd.F)[k] = f[k];
  SLnType ln;
  auto run = [&](int bx, int cx) {
    (*grd.Xp)[1] = 10, (*grd.Yp)[1] = 10;                        // A
    (*grd.Xp)[2] = static_cast<Integer>(bx), (*grd.Yp)[2] = 10;  // B
    (*grd.Xp)[4] = static_cast<Integer>(cx), (*grd.Yp)[4] = 0;   // C
    (*grd.Xp)[3] = 10, (*grd.Yp)[3] = 0;                         // D
    EXPECT_EQ(Get1234(1, 1, 1.0f, ln), 1);
  };
  run(13, 13);
  EXPECT_EQ(ln[1].x1, 12);  // 11.5
  run(11, 11);
  EXPECT_EQ(ln[1].x1, 10);  // 10.5
}

// The cell's corners are found through nX in a larger grid.
TEST_F(GridTest, CellOfALargerGrid) {
  MakeRegular(4, 3, 1.0f, [](int i, int j) { return i == 3 && j == 2 ? 1.0f : 0.0f; });
  for (int k = 1; k <= 12; ++k) {
    (*grd.Xp)[k] = static_cast<Integer>(((k - 1) % 4) * 10);
    (*grd.Yp)[k] = static_cast<Integer>(100 - ((k - 1) / 4) * 10);
  }
  SLnType ln;
  // Cell (2, 2): node (3, 2) is its corner B; edges 1 and 2 are crossed.
  ASSERT_EQ(Get1234(2, 2, 0.5f, ln), 1);
  EXPECT_EQ(ln[1].x1, 15);
  EXPECT_EQ(ln[1].y1, 90);
  EXPECT_EQ(ln[1].x2, 20);
  EXPECT_EQ(ln[1].y2, 85);
  EXPECT_EQ(Get1234(1, 1, 0.5f, ln), 0);
}

}  // namespace
