#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graph_fixture.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/keys.h"

namespace {

using key::kDown, key::kLeft, key::kRight, key::kF3, key::kF4, key::kF5;

TEST(CursorSteps, DigitTable) {
  const int want[] = {1, 8, 20, 37, 58, 84, 115, 150, 191};
  for (int d = 1; d <= 9; ++d) EXPECT_EQ(StepOf(d), want[d - 1]) << d;
}

TEST(NearestNodeScan, FirstOfEqualNodesInScanOrder) {
  // A 2x2 grid: nodes 1 (0,0), 2 (2,0), 3 (0,2), 4 (2,2).
  const Single X[] = {0, 0, 2, 0, 2}, Y[] = {0, 0, 0, 2, 2};
  EXPECT_EQ(NearestNode(X, Y, 2, 2, 0.1, 0.2), 1);
  EXPECT_EQ(NearestNode(X, Y, 2, 2, 1.9, 1.7), 4);
  // Centre: all four at the same distance; i = 1, j = 1 is scanned first.
  EXPECT_EQ(NearestNode(X, Y, 2, 2, 1, 1), 1);
  // Between nodes 2 and 3 only: i outer scans node 3 (i=1, j=2) before 2.
  const Single X2[] = {0, 9, 1, 0, 9}, Y2[] = {0, 9, 0, 1, 9};
  EXPECT_EQ(NearestNode(X2, Y2, 2, 2, 0.5, 0.5), 3);
  EXPECT_EQ(NearestNode(X, Y, 0, 0, 1, 1), 0);
}

TEST(NearestNodeScan, DistanceTakesTheOffsetAfterTheDifference) {
  // X[k] - Xcr + DDXX from left to right: node 2 lies 2 - 2^-50 away and
  // node 1 2 + 2^-50; taking Xcr - DDXX first rounds both to 2, and the
  // first node would win the tie.
  const Single X[] = {0, 1027, 1023}, Y[] = {0, 0, 0};
  const double DDXX = -1 + std::ldexp(1.0, -50);
  EXPECT_EQ(NearestNode(X, Y, 2, 1, 1024, 0, DDXX, 0), 2);
  EXPECT_EQ(NearestNode(Y, X, 1, 2, 0, 1024, 0, DDXX), 2);
}

class Cursor : public GraphScreen {
 protected:
  void SetUp() override {
    GraphScreen::SetUp();
    SetGColor(0, 7, 11);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  }
  const ViewPortType w_{100, 100, 300, 250, true};
  int Count(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Px(x, y) == colour;
    return n;
  }
};

TEST_F(Cursor, PointerStopsAtTheEdgeAndLeavesNoTrace) {
  Keys("9");
  for (int k = 0; k < 3; ++k) ExtKey(kLeft);
  Keys("\r");
  PointType c{200, 200};
  Word put = 1;
  Integer dl = 4;
  EXPECT_EQ(GCursor(c, put, 0, dl, w_, "", "", 0, 460, false, 0, 0, false), key::kEnter);
  EXPECT_EQ(c.X, w_.x1 + 7);
  EXPECT_EQ(c.Y, 200);
  EXPECT_EQ(dl, 191);
  EXPECT_EQ(Count(0, 0, 0, GetMaxX(), GetMaxY()), (GetMaxX() + 1) * (GetMaxY() + 1));
}

TEST_F(Cursor, StepOnePaintsAContinuousStroke) {
  for (int k = 0; k < 5; ++k) ExtKey(kRight);
  Keys("\x1b");
  PointType c{200, 200};
  Word put = 0;
  Integer dl = 1;
  GCursor(c, put, 1, dl, w_, "", "", 0, 460, false, 0, 0, false);
  // Positions 200..205 stamped, the last one at Esc.
  EXPECT_EQ(Count(7, 0, 0, GetMaxX(), GetMaxY()), 6);
  for (int x = 200; x <= 205; ++x) EXPECT_EQ(Px(x, 200), 7) << x;
}

TEST_F(Cursor, LargerStepLeavesSeparateSquares) {
  Keys("2");
  ExtKey(kDown);
  Keys("\r");
  PointType c{200, 200};
  Word put = 0;
  Integer dl = 1;
  GCursor(c, put, 3, dl, w_, "", "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Count(7, 198, 198, 202, 202), 25);
  EXPECT_EQ(Count(7, 198, 206, 202, 210), 25);
  EXPECT_EQ(Count(7, 0, 203, GetMaxX(), 205), 0);
}

TEST_F(Cursor, EraseClearsASquare) {
  SetFillStyle(SolidFill, 5);
  Bar(150, 150, 250, 240);
  SetFillStyle(SolidFill, 11);
  Keys("\r");
  PointType c{200, 200};
  Word put = 2;
  Integer dl = 1;
  GCursor(c, put, 3, dl, w_, "", "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Count(0, 150, 150, 250, 240), 25);
  EXPECT_EQ(Count(0, 198, 198, 202, 202), 25);
}

TEST_F(Cursor, AltSizeThatDoesNotFitIsRefused) {
  // Half size 19 does not fit 10 pixels from the left edge; the square just
  // stamped is XORed away all the same.
  ExtKey(key::kAlt9);
  Keys("\x1b");
  PointType c{110, 200};
  Word put = 0;
  Integer dl = 1;
  GCursor(c, put, 1, dl, w_, "", "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Px(110, 200), 7);  // stamped again at the end
  EXPECT_EQ(Count(7, 0, 0, GetMaxX(), GetMaxY()), 1);
}

TEST_F(Cursor, AltSizeInPointerModeChangesNothing) {
  ExtKey(key::kAlt9);
  Keys("\r");
  PointType c{110, 200};
  Word put = 1;
  Integer dl = 1;
  GCursor(c, put, 0, dl, w_, "", "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Count(0, 0, 0, GetMaxX(), GetMaxY()), (GetMaxX() + 1) * (GetMaxY() + 1));
}

TEST_F(Cursor, AltSizeGrowsTheBrush) {
  ExtKey(key::Alt(3));  // Alt+3: half size 2
  Keys("\r");
  PointType c{200, 200};
  Word put = 0;
  Integer dl = 1;
  GCursor(c, put, 1, dl, w_, "", "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Count(7, 0, 0, GetMaxX(), GetMaxY()), 25);
}

// Whatever key ends a painting or erasing run, the brush is stamped at the
// last place once more.
struct EndingKey {
  Word put;
  int ext;  // 0: the plain key below
  char key;
  int want;  // colour of the 5x5 square at the end
};
class CursorEnding : public Cursor, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(CursorEnding, StampsTheBrushAtTheLastPlace) {
  const EndingKey& e = GetParam();
  SetFillStyle(SolidFill, 5);
  Bar(150, 150, 250, 240);
  SetFillStyle(SolidFill, 11);
  if (e.ext != 0) {
    ExtKey(static_cast<key::Code>(e.ext));
  } else {
    Keys(std::string(1, e.key));
  }
  PointType c{200, 200};
  Word put = e.put;
  Integer dl = 1;
  GCursor(c, put, 3, dl, w_, key::Hot<kF3, kF5, kF4>, "", 0, 460, false, 0, 0, false);
  EXPECT_EQ(Count(e.want, 198, 198, 202, 202), 25);
  EXPECT_EQ(Count(5, 150, 150, 250, 240), 101 * 91 - 25);
}

INSTANTIATE_TEST_SUITE_P(Keys, CursorEnding,
                         ::testing::Values(EndingKey{0, 0, '\r', 7}, EndingKey{0, 0, '\x1b', 7},
                                           EndingKey{0, kF3, 0, 7}, EndingKey{0, kF5, 0, 7}, EndingKey{2, 0, '\r', 0},
                                           EndingKey{2, 0, '\x1b', 0}, EndingKey{2, kF3, 0, 0},
                                           EndingKey{2, kF4, 0, 0}));

TEST_F(Cursor, HotKeyEndsTheRun) {
  ExtKey(kF4);
  PointType c{200, 200};
  Word put = 1;
  Integer dl = 1;
  EXPECT_EQ(GCursor(c, put, 0, dl, w_, key::Hot<kF4, kF5>, "", 0, 460, false, 0, 0, false), kF4);
}

TEST_F(Cursor, DrawSwitchesBetweenPaintingAndErasing) {
  // Paint a stroke of five pixels, erase its end with the 5x5 eraser, then
  // back to pointing and leave.
  ExtKey(kF4);
  for (int k = 0; k < 4; ++k) ExtKey(kRight);
  ExtKey(kF5);
  ExtKey(kF3);
  Keys("\x1b");
  Draw(w_, 0, 460, false, 0, 0, false);
  // Painted 200..204 at y 200; the eraser stamped 5x5 at (204, 200).
  EXPECT_EQ(Px(200, 200), 7);
  EXPECT_EQ(Px(201, 200), 7);
  for (int x = 202; x <= 206; ++x) EXPECT_EQ(Px(x, 200), 0) << x;
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

// A 3 by 2 grid of unit spacing, offset (100, 50), F = 10*k at node k;
// origin (0, 100), scale 10.
class Readout : public Cursor {
 protected:
  void SetUp() override {
    Cursor::SetUp();
    x_ = std::make_unique<HFldType>();
    y_ = std::make_unique<HFldType>();
    f_ = std::make_unique<HFldType>();
    for (int k = 1; k <= 6; ++k) {
      const int column = (k - 1) % 3, row = (k - 1) / 3;
      (*x_)[k] = static_cast<Single>(column);
      (*y_)[k] = static_cast<Single>(row);
      (*f_)[k] = static_cast<Single>(10 * k);
    }
    saved_ = grd;
    grd.X = x_.get();
    grd.Y = y_.get();
    grd.F = f_.get();
    op_ = PointType{0, 100};
    sl_ = 10, sf_ = 1, ddxx_ = 100, ddyy_ = 50;
    nx_ = 3, ny_ = 2;
  }
  void TearDown() override {
    grd = saved_;
    trf = TransformState{};
    Cursor::TearDown();
  }
  std::unique_ptr<HFldType> x_, y_, f_;
  GridState saved_;
  // The picture state the read-out reads.
  PointType& op_ = trf.Op;
  Real &sl_ = trf.sl, &sf_ = trf.sf, &ddxx_ = grd.DDXX, &ddyy_ = grd.DDYY;
  Integer &nx_ = grd.nX, &ny_ = grd.nY;
};

TEST_F(Readout, CoordinatesAndNearestValue) {
  Keys("\r");
  // Window pixel (21, 88): X = 21/10 = 2.1, Y = (100 - 88)/10 = 1.2.
  PointType c{ToInt(w_.x1 + 21), ToInt(w_.y1 + 88)};
  Word put = 1;
  Integer dl = 1;
  GCursor(c, put, 0, dl, w_, "", "", 0, 460, true, 400, 100, true);
  EXPECT_FLOAT_EQ(gs.Xcr, 102.1F);
  EXPECT_FLOAT_EQ(gs.Ycr, 51.2F);
  EXPECT_FLOAT_EQ(gs.Fcr, 60.0F);  // node (3, 2)
  // The readout window is cleared at the end.
  EXPECT_EQ(Count(0, 400, 100, 492, 180), 93 * 81);
}

TEST_F(Readout, TextsOfTheReadoutWindow) {
  SetCprc();
  // No key left: the run stops while it waits, with the readout shown.
  PointType c{ToInt(w_.x1 + 21), ToInt(w_.y1 + 88)};
  Word put = 1;
  Integer dl = 1;
  EXPECT_THROW(GCursor(c, put, 0, dl, w_, "", "", 0, 460, true, 400, 100, true), ProgramExit);
  std::vector<Byte> shown;
  GetImage(400, 100, 492, 180, shown);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetFillStyle(SolidFill, 0);
  Bar(400, 100, 492, 180);
  SetColor(7);
  OutTextXY(402, 100, "X=121");
  OutTextXY(402, 112, "( 1.02E+02)");
  OutTextXY(402, 128, "Y=188");
  OutTextXY(402, 140, "( 5.12E+01)");
  OutTextXY(402, 165, "F= 6.00E+01");
  std::vector<Byte> want;
  GetImage(400, 100, 492, 180, want);
  EXPECT_EQ(shown, want);
}

TEST_F(Readout, NoFunctionValueWithoutGetFnc) {
  SetCprc();
  PointType c{ToInt(w_.x1 + 21), ToInt(w_.y1 + 88)};
  Word put = 1;
  Integer dl = 1;
  gs.Fcr = 5;
  EXPECT_THROW(GCursor(c, put, 0, dl, w_, "", "", 0, 460, true, 400, 100, false), ProgramExit);
  EXPECT_EQ(Count(0, 400, 160, 492, 180), 93 * 21);
  EXPECT_GT(Count(7, 400, 140, 492, 147), 0);
  EXPECT_FLOAT_EQ(gs.Fcr, 5.0F);
}

TEST_F(Readout, NearestValueTakesTheOffsetAfterTheDifference) {
  // Two nodes at 1027 and 1023 (relative), DDXX = -1 + 2^-50, the cursor
  // read as X = 1024: the second node is the nearer by 2^-49.
  (*x_)[1] = 1027;
  (*x_)[2] = 1023;
  (*y_)[1] = (*y_)[2] = 0;
  (*f_)[1] = 10;
  (*f_)[2] = 20;
  nx_ = 2;
  ny_ = 1;
  sl_ = 1;
  ddxx_ = -1 + std::ldexp(1.0, -50);
  ddyy_ = 0;
  PointType c{200, 150};
  op_ = PointType{ToInt(c.X - w_.x1 - 1025), ToInt(c.Y - w_.y1)};
  Keys("\r");
  Word put = 1;
  Integer dl = 1;
  GCursor(c, put, 0, dl, w_, "", "", 0, 460, true, 400, 100, true);
  ASSERT_EQ(gs.Xcr, 1024.0F);
  ASSERT_EQ(gs.Ycr, 0.0F);
  EXPECT_EQ(gs.Fcr, 20.0F);
}

TEST_F(Readout, FollowsTheArraysAfterTheyAreReplaced) {
  // The read-out takes the arrays the grid state holds now.
  auto other = std::make_unique<HFldType>();
  *other = *f_;
  (*other)[6] = -1;
  grd.F = other.get();
  Keys("\r");
  PointType c{ToInt(w_.x1 + 21), ToInt(w_.y1 + 88)};
  Word put = 1;
  Integer dl = 1;
  GCursor(c, put, 0, dl, w_, "", "", 0, 460, true, 400, 100, true);
  EXPECT_FLOAT_EQ(gs.Fcr, -1.0F);
}

}  // namespace
