#include "graph_fixture.h"
#include "graphics_toolkit/block.h"
#include "pc/keys.h"

namespace {

using key::kDown, key::kRight, key::kIns;

class Block : public GraphScreen {
 protected:
  void SetUp() override {
    GraphScreen::SetUp();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    // A 4x2 block: colour 3 on the top row, 0 below.
    bitmap_ = {3, 0, 1, 0, 3, 3, 3, 3, 0, 0, 0, 0};
    // The picture: colour 5 over (120..199, 100..199).
    SetFillStyle(SolidFill, 5);
    Bar(120, 100, 199, 199);
  }
  char Move(PointType& r, Word& put, bool chng = true) {
    return MoveBitMap(r, PointType{4, 2}, bitmap_, put, chng, w_, 1, "", 0, 460);
  }
  const ViewPortType w_{100, 100, 199, 199, true};
  std::vector<Byte> bitmap_;
};

TEST_F(Block, CopyDropHidesThePicture) {
  ExtKey(kRight);
  Keys("\r");
  PointType r{130, 150};
  Word put = 0;
  EXPECT_EQ(Move(r, put), key::kEnter);
  EXPECT_EQ(r.X, 131);
  EXPECT_EQ(Px(131, 150), 3);
  EXPECT_EQ(Px(131, 151), 0);
  EXPECT_EQ(Px(130, 150), 5);  // the first place is restored
}

TEST_F(Block, InsDropsByXor) {
  ExtKey(kIns);
  Keys("\r");
  PointType r{130, 150};
  Word put = 0;
  Move(r, put);
  EXPECT_EQ(put, 1);
  EXPECT_EQ(Px(130, 150), 5 ^ 3);
  EXPECT_EQ(Px(130, 151), 5);
}

TEST_F(Block, InsIgnoredWithoutChngPut) {
  ExtKey(kIns);
  Keys("\r");
  PointType r{130, 150};
  Word put = 0;
  Move(r, put, false);
  EXPECT_EQ(put, 0);
  EXPECT_EQ(Px(130, 150), 3);
}

TEST_F(Block, EscLeavesThePictureAsItWas) {
  ExtKey(kDown);
  ExtKey(kIns);
  ExtKey(kRight);
  Keys("\x1b");
  PointType r{130, 150};
  Word put = 0;
  EXPECT_EQ(Move(r, put), key::kEsc);
  for (int y = 150; y <= 155; ++y)
    for (int x = 130; x <= 136; ++x) EXPECT_EQ(Px(x, y), 5) << x << "," << y;
}

TEST_F(Block, StopsAtTheRightAndBottomEdges) {
  Keys("9");
  ExtKey(key::kPgDn);
  Keys("\r");
  PointType r{130, 150};
  Word put = 0;
  Move(r, put);
  EXPECT_EQ(r.X, 196);
  EXPECT_EQ(r.Y, 198);
}

TEST_F(Block, WiderThanTheWindowSticksOutLeft) {
  // 120 by 1 pixels in a window 100 wide: the right-edge rule wins.
  std::vector<Byte> img(4 + 120, 1);
  img[0] = 119;
  img[1] = img[2] = img[3] = 0;
  ExtKey(kRight);
  Keys("\r");
  PointType r{150, 150};
  Word put = 1;
  MoveBitMap(r, PointType{120, 1}, img, put, false, w_, 3, "", 0, 460);
  EXPECT_EQ(r.X, 199 - 120 + 1);
}

TEST_F(Block, FirstStepIsTwentyPixelsForStepThree) {
  ExtKey(kDown);
  Keys("\r");
  PointType r{130, 120};
  Word put = 0;
  MoveBitMap(r, PointType{4, 2}, bitmap_, put, true, w_, 3, "", 0, 460);
  EXPECT_EQ(r.Y, 140);
}

TEST_F(Block, NegativeHeightReturnsAtOnce) {
  PointType r{130, 150};
  Word put = 0;
  EXPECT_EQ(MoveBitMap(r, PointType{0, -1}, bitmap_, put, true, w_, 3, "", 0, 460), 0);
}

TEST_F(Block, ScriptPlacesTypedText) {
  // Point with Enter at (110, 110), type "A", end the block, drop it 20
  // pixels lower, leave.
  Keys(
      "\r"
      "A\x1a");
  ExtKey(kDown);
  Keys("\r\x1b");
  Script(w_, 0, 460);
  int lit_low = 0, lit_top = 0;
  for (int y = 110; y < 122; ++y)
    for (int x = 110; x < 118; ++x) lit_top += Px(x, y) != 0;
  for (int y = 130; y < 142; ++y)
    for (int x = 110; x < 118; ++x) lit_low += Px(x, y) == 7;
  EXPECT_EQ(lit_top, 0);  // the place where it was typed is cleared
  EXPECT_GT(lit_low, 0);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

TEST_F(Block, ScriptSkipsTheMoveWhenNothingIsTyped) {
  // Enter at the pointer, Ctrl+Z at once: no block, back to the pointer,
  // which Esc leaves; the picture is as it was.
  std::vector<Byte> before;
  GetImage(0, 0, GetMaxX(), GetMaxY(), before);
  Keys("\r\x1a\x1b");
  Script(w_, 0, 460);
  std::vector<Byte> after;
  GetImage(0, 0, GetMaxX(), GetMaxY(), after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

TEST_F(Block, ScriptEscDuringTheMoveLeavesTheTypedRectangleBlack) {
  // The pointer moves 20 pixels right and down onto the picture, "AB" is
  // typed at (130, 130) and the move is cancelled: no text anywhere, the
  // 16x12 block rectangle stays colour 0 and the picture under the moved
  // block comes back.
  Keys("3");
  ExtKey(key::kPgDn);
  Keys(
      "\r"
      "AB\x1a");
  ExtKey(kRight);
  Keys("\x1b\x1b");
  Script(w_, 0, 460);
  for (int y = 130; y <= 141; ++y)
    for (int x = 130; x <= 145; ++x) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
  EXPECT_EQ(Px(135, 142), 5);
  // Where the block was moved to, right of the editor's last cell.
  for (int x = 154; x <= 165; ++x) EXPECT_EQ(Px(x, 135), 5) << x;
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

}  // namespace
