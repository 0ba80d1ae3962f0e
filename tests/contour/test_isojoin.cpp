// Joined isolines: lines across cells, closed once where they close, ending
// at the boundary, made of the cells' own crossing points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "contour/isojoin.h"
#include "grid_fixture.h"

namespace {

using Seg = std::tuple<int, int, int, int>;

// A segment with its ends in a fixed order, so that direction does not count.
Seg Norm(const LnType& l) {
  Seg a{l.x1, l.y1, l.x2, l.y2}, b{l.x2, l.y2, l.x1, l.y1};
  return std::min(a, b);
}

// Every cell segment of every level, as Get1234 gives them.
std::map<Seg, int> CellSegments() {
  std::map<Seg, int> m;
  SLnType ln;
  for (int l = 1; l <= lev.nISO; ++l)
    for (int i = 1; i < grd.nX; ++i)
      for (int j = 1; j < grd.nY; ++j) {
        const Byte k =
            Get1234(static_cast<Integer>(i), static_cast<Integer>(j), static_cast<Single>(lev.LevISO[l]), ln);
        for (int s = 1; s <= k; ++s) ++m[Norm(ln[s])];
      }
  return m;
}

std::map<Seg, int> JoinedSegments(const IsoLinesType& lines) {
  std::map<Seg, int> m;
  std::vector<LnType> segs;
  for (const IsoLineType& line : lines.lines) IsoPixelSegments(lines, line, segs);
  for (const LnType& s : segs) ++m[Norm(s)];
  return m;
}

struct JoinCase {
  const char* name;
  int nx, ny;
  std::function<float(int, int)> f;
  std::vector<double> levels;
  // Per joined line in order: closed, number of points.
  std::vector<std::pair<bool, int>> lines;
};

const JoinCase kCases[] = {
    // A peak in the middle of a 3x3 grid: the level rings it through the
    // four cells; four points, closed, the first not repeated.
    {"PeakGivesOneClosedRing", 3, 3, [](int i, int j) { return i == 2 && j == 2 ? 2.0f : 0.0f; }, {1.0}, {{true, 4}}},
    // A slope along i: the level runs from the lower boundary to the upper
    // one through every row of cells; open, one point per grid row.
    {"SlopeRunsBoundaryToBoundary", 4, 5, [](int i, int) { return static_cast<float>(i); }, {2.5}, {{false, 5}}},
    // Two levels of the slope: one line each, in the order of the table.
    {"OneLinePerLevelInTableOrder",
     4,
     3,
     [](int i, int) { return static_cast<float>(i); },
     {3.5, 1.5},
     {{false, 3}, {false, 3}}},
    // A level no cell holds gives no line.
    {"LevelOutsideTheDataGivesNoLine", 3, 3, [](int i, int) { return static_cast<float>(i); }, {7.0}, {}},
    // A level equal to the values along a grid line crosses no edge.
    {"LevelOnAGridLineGivesNoLine", 3, 3, [](int i, int) { return static_cast<float>(i); }, {2.0}, {}},
    // A single saddle cell: its four points each have two segments in the
    // cell and one more nowhere, so the quadrilateral is one closed ring.
    {"SaddleCellAloneIsOneRing", 2, 2, [](int i, int j) { return (i + j) % 2 == 0 ? 1.0f : 0.0f; }, {0.5}, {{true, 4}}},
    // A saddle in the middle of a 3x3 field: four lines come in from the
    // boundary. The two lines from the boundary run through the saddle on
    // one side each of its quadrilateral; its other two sides are left as
    // lines of their own. Every segment is used once.
    {"SaddleInsideAField",
     4,
     4,
     [](int i, int j) { return static_cast<float>((i - 2.5) * (j - 2.5)); },
     {0.1},
     {{false, 4}, {false, 4}, {false, 2}, {false, 2}}},
};

class JoinTest : public GridTest, public ::testing::WithParamInterface<JoinCase> {
 protected:
  void SetUpCase(const JoinCase& c) {
    MakeRegular(c.nx, c.ny, 1.0f, c.f);
    lev.nISO = static_cast<Integer>(c.levels.size());
    for (std::size_t k = 0; k < c.levels.size(); ++k) lev.LevISO[k + 1] = c.levels[k];
    // Node pixels 10 apart, world Y up, window rows down.
    for (int i = 1; i <= c.nx; ++i)
      for (int j = 1; j <= c.ny; ++j) {
        const int k = (j - 1) * c.nx + i;
        (*grd.Xp)[k] = static_cast<Integer>(10 * i);
        (*grd.Yp)[k] = static_cast<Integer>(100 - 10 * j);
      }
  }
};

TEST_P(JoinTest, LinesAndTheirSegments) {
  const JoinCase& c = GetParam();
  SetUpCase(c);
  IsoLinesType out;
  JoinIsolines(out);
  ASSERT_EQ(out.lines.size(), c.lines.size());
  for (std::size_t k = 0; k < c.lines.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(out.lines[k].closed, c.lines[k].first);
    EXPECT_EQ(out.lines[k].count, static_cast<std::uint32_t>(c.lines[k].second));
    // A closed line names each of its points once.
    std::vector<std::pair<int, int>> edges;
    for (std::uint32_t p = 0; p < out.lines[k].count; ++p) {
      const IsoPointType& pt = out.points[out.lines[k].first + p];
      edges.emplace_back(pt.p, pt.q);
    }
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(std::unique(edges.begin(), edges.end()), edges.end());
  }
  // Together the lines are exactly the cells' segments, each once.
  EXPECT_EQ(JoinedSegments(out), CellSegments());
}

INSTANTIATE_TEST_SUITE_P(JoinIsolines, JoinTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The levels in their table order: the line of level 2 comes after level 1.
TEST_F(GridTest, LinesCarryTheirLevelNumberAndValue) {
  MakeRegular(4, 3, 1.0f, [](int i, int) { return static_cast<float>(i); });
  lev.nISO = 2;
  lev.LevISO[1] = 3.25;
  lev.LevISO[2] = 1.5;
  IsoLinesType out;
  JoinIsolines(out);
  ASSERT_EQ(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[0].level, 1);
  EXPECT_EQ(out.lines[0].ff, 3.25f);
  EXPECT_EQ(out.lines[1].level, 2);
}

// The points lie on the grid's cell edges in world coordinates, at the
// cells' own fraction.
TEST_F(GridTest, WorldPointsLieOnTheirEdges) {
  // A sheared grid, so that X and Y both move along every edge.
  MakeGrid(
      5, 4,
      [](int i, int j) {
        const float x = static_cast<float>(i), y = static_cast<float>(j);
        return std::pair<float, float>{x * 2.0f + y * 0.5f, y * 1.5f + x * 0.25f};
      },
      [](int i, int j) { return static_cast<float>(std::sin(i * 0.9) + std::cos(j * 1.3)); });
  lev.nISO = 3;
  lev.LevISO[1] = -0.5;
  lev.LevISO[2] = 0.2;
  lev.LevISO[3] = 0.9;
  IsoLinesType out;
  JoinIsolines(out);
  ASSERT_FALSE(out.points.empty());
  const auto& X = *grd.X;
  const auto& Y = *grd.Y;
  const auto& F = *grd.F;
  for (const IsoLineType& line : out.lines) {
    for (std::uint32_t k = 0; k < line.count; ++k) {
      const IsoPointType& pt = out.points[line.first + k];
      ASSERT_TRUE(pt.q == pt.p + 1 || pt.q == pt.p + grd.nX);
      // The level lies between the edge's two values.
      EXPECT_LT(std::min(F[pt.p], F[pt.q]), line.ff);
      EXPECT_GT(std::max(F[pt.p], F[pt.q]), line.ff);
      double x, y;
      IsoWorld(pt, x, y);
      const double ex = X[pt.q] - X[pt.p], ey = Y[pt.q] - Y[pt.p];
      const double cross = (x - X[pt.p]) * ey - (y - Y[pt.p]) * ex;
      EXPECT_NEAR(cross, 0.0, 1e-5);
      const double t = ((x - X[pt.p]) * ex + (y - Y[pt.p]) * ey) / (ex * ex + ey * ey);
      EXPECT_GT(t, 0.0);
      EXPECT_LT(t, 1.0);
    }
  }
}

// The two cells of an edge compute its crossing from opposite ends, and in
// single precision the two fractions need not add up to 1: near a half the
// pixels then differ. Each segment keeps its own cell's pixel.
TEST_F(GridTest, SegmentsTakeTheirOwnCellsPixels) {
  const float fp = -0x1.a1fe78p+0f, fq = 0x1.5a478p+0f;
  MakeRegular(3, 2, 1.0f, [&](int, int j) { return j == 1 ? fp : fq; });
  lev.nISO = 1;
  lev.LevISO[1] = 0x1.ba84cp-1f;
  for (int k = 1; k <= 6; ++k) {
    (*grd.Xp)[k] = static_cast<Integer>(10 * ((k - 1) % 3));
    (*grd.Yp)[k] = static_cast<Integer>(k <= 3 ? 0 : 162);
  }
  // The shared edge of cells (1, 1) and (2, 1) runs from node 2 to node 5.
  SLnType left, right;
  ASSERT_EQ(Get1234(1, 1, static_cast<Single>(lev.LevISO[1]), left), 1);
  ASSERT_EQ(Get1234(2, 1, static_cast<Single>(lev.LevISO[1]), right), 1);
  ASSERT_NE(left[1].y1, right[1].y2) << "the case no longer splits a half";
  IsoLinesType out;
  JoinIsolines(out);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0].count, 3u);
  EXPECT_EQ(JoinedSegments(out), CellSegments());
}

TEST_F(GridTest, NoCellsNoLines) {
  MakeRegular(5, 1, 1.0f, [](int i, int) { return static_cast<float>(i); });
  lev.nISO = 1;
  lev.LevISO[1] = 2.5;
  IsoLinesType out;
  out.lines.push_back({});
  JoinIsolines(out);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_TRUE(out.points.empty());
}

}  // namespace
