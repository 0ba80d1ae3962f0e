// Placement of the grid in the picture window and the screen transform.
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

// Checks how a grid is fitted into a 520 by 450 window and how world points then become pixels. A
// test builds a grid and sets trf.sf, then Place derives trf.Op and trf.sl from both, and Map
// sends world points through that same transform. The expected numbers follow from a picture that
// takes at most 80% of the window, starting 10% in from the left and the top. The last tests check
// rounding and the 16-bit range of the pixel coordinates.
constexpr ViewPortType kWnd{0, 0, 520, 450, true};

class PlacementTest : public GridTest {
 protected:
  PointType Map(float x, float y) {
    PointType p;
    GetPoint(p, trf.Op, x, y, trf.sl, trf.sf);
    return p;
  }
  // Reads the current grid and trf.sf, so both must be set before the call; trf.Op and trf.sl are
  // overwritten.
  void Place() { SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f); }
};

TEST_F(PlacementTest, SquareGridFitsTheHeight) {
  MakeGrid(2, 2, [](int i, int j) {
    return std::pair<float, float>{static_cast<float>(i - 1) * 100.f, static_cast<float>(j - 1) * 100.f};
  });
  trf.sf = 1.0;
  Place();
  // Both spans are 100: the height allows 450 * 0.8 / 100 = 3.6 and the width 4.16, and the
  // smaller scale wins.
  EXPECT_NEAR(trf.sl, 3.6, 1e-6);
  EXPECT_EQ(trf.Op.X, 52);
  // World y grows upwards and pixel y downwards, so the origin lies below the top margin: 45 + 3.6
  // * 100 = 405.
  EXPECT_EQ(trf.Op.Y, 405);
  EXPECT_EQ(Map(0, 0).X, 52);
  EXPECT_EQ(Map(0, 0).Y, 405);
  EXPECT_EQ(Map(100, 100).X, 412);
  EXPECT_EQ(Map(100, 100).Y, 45);
  EXPECT_EQ(trf.sf, 1.0);  // read only
}

TEST_F(PlacementTest, VerticalFactorMakesTheWidthLimit) {
  MakeGrid(2, 2, [](int i, int j) {
    return std::pair<float, float>{static_cast<float>(i - 1) * 100.f, static_cast<float>(j - 1) * 100.f};
  });
  trf.sf = 0.68;
  Place();
  // The factor shrinks the height on the screen, so the height would allow 360 / 68 = 5.29 and the
  // width now limits.
  EXPECT_NEAR(trf.sl, 4.16, 1e-6);
  // Op.Y is held before the vertical factor is applied: 45 / 0.68 + 416 = 482.2. Mapping
  // multiplies again, 0.68 * (482 - 416) = 44.9, which rounds to row 45.
  EXPECT_EQ(trf.Op.Y, 482);
  EXPECT_EQ(Map(0, 100).Y, 45);
  EXPECT_EQ(Map(100, 0).X, 468);  // 80% of the width from column 52
}

TEST_F(PlacementTest, LimitingDirectionFollowsTheShape) {
  trf.sf = 1.0;
  MakeGrid(3, 2, [](int i, int j) {
    return std::pair<float, float>{static_cast<float>(i - 1) * 100.f, static_cast<float>(j - 1) * 10.f};
  });
  Place();
  EXPECT_NEAR(trf.sl, 520 * 0.8 / 200, 1e-6);  // wide: slx
  MakeGrid(2, 3, [](int i, int j) {
    return std::pair<float, float>{static_cast<float>(i - 1) * 10.f, static_cast<float>(j - 1) * 100.f};
  });
  Place();
  EXPECT_NEAR(trf.sl, 450 * 0.8 / 200, 1e-6);  // high: sly
}

TEST_F(PlacementTest, NegativeCoordinatesStayInsideTheWindow) {
  // Node (1,1) is the origin; the others lie left of and below it.
  MakeGrid(2, 2, [](int i, int j) {
    return std::pair<float, float>{static_cast<float>(1 - i) * 50.f, static_cast<float>(1 - j) * 50.f};
  });
  trf.sf = 1.0;
  Place();
  // The leftmost node sets the margin, not the origin: with scale 7.2 Op.X is 52 + 360 = 412, and
  // 412 - 360 = 52.
  EXPECT_EQ(Map(-50, 0).X, 52);  // left edge at 10% of the width
  EXPECT_EQ(Map(0, 0).Y, 45);    // top edge at 10% of the height
}

// A grid on one vertical or one horizontal line is placed by the other
// direction alone; a grid of one point gets the scale 1.
TEST_F(PlacementTest, ZeroSpanDoesNotLimitTheScale) {
  trf.sf = 1.0;
  MakeGrid(1, 3, [](int, int j) { return std::pair<float, float>{0.f, static_cast<float>(j - 1) * 50.f}; });
  Place();
  EXPECT_NEAR(trf.sl, 3.6, 1e-6);
  EXPECT_EQ(trf.Op.X, 52);
  EXPECT_EQ(trf.Op.Y, 405);

  MakeGrid(3, 1, [](int i, int) { return std::pair<float, float>{static_cast<float>(i - 1) * 50.f, 0.f}; });
  Place();
  EXPECT_NEAR(trf.sl, 4.16, 1e-6);
  EXPECT_EQ(trf.Op.Y, 45);

  MakeGrid(2, 2, [](int, int) { return std::pair<float, float>{0.f, 0.f}; });
  Place();
  EXPECT_EQ(trf.sl, 1.0);
  EXPECT_EQ(trf.Op.X, 52);
  EXPECT_EQ(trf.Op.Y, 45);
}

TEST_F(PlacementTest, EmptyGridGetsScaleOne) {
  grd.nX = 0;
  grd.nY = 0;
  trf.sf = 1.0;
  Place();
  EXPECT_EQ(trf.sl, 1.0);
  EXPECT_EQ(trf.Op.X, 52);
  EXPECT_EQ(trf.Op.Y, 45);
}

TEST_F(PlacementTest, LongGridsArePlaced) {
  trf.sf = 1.0;
  MakeRegular(400, 40, 1.0f);
  ASSERT_NO_THROW(Place());
  // The span is one less than the node count, 399 for 400 nodes.
  EXPECT_NEAR(trf.sl, 416.0 / 399, 1e-6);
  EXPECT_TRUE(PositionMappable(trf.Op, trf.sl, trf.sf));
  MakeRegular(1, 16000, 1.0f);
  ASSERT_NO_THROW(Place());
  EXPECT_NEAR(trf.sl, 360.0 / 15999, 1e-9);
}

TEST(GetPointTest, RoundsHalvesToEvenAndChecksTheRange) {
  PointType p;
  const PointType op{10, 20};
  GetPoint(p, op, 0.5f, 0.0f, 1.0, 1.0);
  EXPECT_EQ(p.X, 10);  // 10.5
  GetPoint(p, op, 1.5f, 0.0f, 1.0, 1.0);
  EXPECT_EQ(p.X, 12);  // 11.5
  GetPoint(p, op, 0.0f, 0.5f, 1.0, 0.5);
  EXPECT_EQ(p.Y, 10);  // 0.5 * 19.5 = 9.75
  EXPECT_THROW(GetPoint(p, op, 40000.f, 0.f, 1.0, 1.0), RunError);
  // Starts from the (10, 10) of the last successful call, so the call that threw must have left p
  // alone.
  GetPoint(p, p, 1.f, 1.f, 1.0, 1.0);  // Rp and Op the same record
  EXPECT_EQ(p.X, 11);
  EXPECT_EQ(p.Y, 9);
}

TEST_F(PlacementTest, MappableOnlyInsideTheSixteenBitRange) {
  MakeRegular(3, 3, 100.f);
  EXPECT_TRUE(PositionMappable(PointType{0, 0}, 1.0, 1.0));
  // The farthest node is 200 from the origin, so 32567 + 200 just reaches 32767.
  EXPECT_TRUE(PositionMappable(PointType{32567, 0}, 1.0, 1.0));   // x up to 32767
  EXPECT_FALSE(PositionMappable(PointType{32568, 0}, 1.0, 1.0));  // 32768
  EXPECT_TRUE(PositionMappable(PointType{0, -32568}, 1.0, 1.0));  // y down to -32768
  EXPECT_FALSE(PositionMappable(PointType{0, -32569}, 1.0, 1.0));
  EXPECT_FALSE(PositionMappable(PointType{0, 0}, 200.0, 1.0));  // 200*200 pixels
  EXPECT_FALSE(PositionMappable(PointType{0, 0}, 0.0, 1.0));
  EXPECT_FALSE(PositionMappable(PointType{0, 0}, 1.0, 0.0));
  EXPECT_FALSE(PositionMappable(PointType{0, 0}, 1e39, 1.0));
  // Every node would still land in range here; the scale itself is refused, being below the
  // smallest normal single, about 1.18e-38.
  EXPECT_FALSE(PositionMappable(PointType{0, 0}, 1e-39, 1.0));
}

}  // namespace
