#include "graph_fixture.h"
#include "graphics_toolkit/gmenu.h"
#include "pc/fonts.h"
#include "pc/keys.h"

namespace {

using GraphMenu = GraphScreen;

using key::kUp, key::kDown, key::kLeft, key::kRight, key::kF4, key::kEnter, key::kEsc, key::kPgUp;

TEST(GraphMenuSetup, ReadsThreeCharactersOfEachCoordinate) {
  GMnuType m;
  SetGMenu(m, "0|84|1024|x", "0|0|12|5", "A|BB|CCC|D", "", 1, 100, 2);
  EXPECT_EQ(m.nMax, 4);
  EXPECT_EQ(m.n, 2);
  EXPECT_EQ(m.nm, "BB");
  EXPECT_EQ(m.x1[1], 1);
  EXPECT_EQ(m.x1[2], 85);
  EXPECT_EQ(m.x1[3], 103);  // 1024 counts as 102
  EXPECT_EQ(m.x1[4], 1);    // not a number: 0
  EXPECT_EQ(m.y1[3], 112);
  EXPECT_EQ(m.txt[3], "CCC");
  // The record is not cleared: an item without a coordinate keeps its own.
  SetGMenu(m, "7", "7", "P|Q", ">", 0, 0, 1);
  EXPECT_EQ(m.nMax, 2);
  EXPECT_EQ(m.x1[1], 7);
  EXPECT_EQ(m.x1[2], 85);
  EXPECT_EQ(m.hot, ">");
  EXPECT_EQ(m.nm, "P");
}

TEST(GraphMenuSetup, ItemTextsAreCutAndLimitsAreRangeFailures) {
  GMnuType m;
  SetGMenu(m, "0", "0", std::string(130, 'a'), "", 0, 0, 1);
  EXPECT_EQ(m.txt[1].size(), 126u);
  std::string many = "1";
  for (int i = 0; i < 70; ++i) many += "|1";  // 71 fields
  EXPECT_THROW(SetGMenu(m, many, "0", "a", "", 0, 0, 1), RunError);
  EXPECT_THROW(SetGMenu(m, "0", "0", many, "", 0, 0, 1), RunError);
  EXPECT_THROW(SetGMenu(m, "0", "0", "a", "", 0, 0, 0), RunError);
  EXPECT_THROW(SetGMenu(m, "0", "0", "a", "", 0, 0, 71), RunError);
}

struct KeyCase {
  int start;
  std::vector<int> keys;  // values above 255 are extended keys (value - 256)
  std::string_view hot;
  int result;
  int n;  // current item afterwards
  int beeps;
};

class GraphMenuKeys : public GraphScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GraphMenuKeys, MovesChoosesAndLeaves) {
  const KeyCase& c = GetParam();
  GMnuType m;
  SetGMenu(m, "0|100|200", "0|0|0", "ONE|TWO|THREE", c.hot, 10, 200, static_cast<Integer>(c.start));
  for (int k : c.keys) {
    if (k > 255) {
      ExtKey(static_cast<key::Code>(k - 256));
    } else {
      Keys(std::string(1, static_cast<char>(k)));
    }
  }
  EXPECT_EQ(static_cast<unsigned char>(GMenu(m)), c.result);
  EXPECT_EQ(m.n, c.n);
  EXPECT_EQ(m.nm, m.txt[m.n]);
  EXPECT_EQ(Beeps(), c.beeps);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GraphMenuKeys,
    ::testing::Values(KeyCase{1, {256 + kRight, kEnter}, "", kEnter, 2, 0},
                      KeyCase{1, {256 + kLeft, kEnter}, "", kEnter, 3, 0},  // first to last
                      KeyCase{3, {256 + kDown, kEnter}, "", kEnter, 1, 0},  // last to first
                      KeyCase{1, {256 + kUp, 256 + kUp, kEnter}, "", kEnter, 2, 0},
                      KeyCase{1, {'M', kEnter}, "", kEnter, 2, 0},  // "M" is the right arrow's value
                      KeyCase{1, {'P', 'P', 'P', kEnter}, "", kEnter, 1, 0},
                      KeyCase{2, {256 + kRight, kEsc}, "", kEsc, 2, 0},                 // Esc keeps n
                      KeyCase{1, {256 + kRight, 256 + kF4}, key::Hot<kF4>, kF4, 1, 0},  // F4 by its code
                      KeyCase{1, {'M'}, "M", 'M', 1, 0},                                // a hot key before the arrow
                      KeyCase{1, {'a', 256 + kPgUp, kEnter}, "", kEnter, 1, 2}));       // others beep

TEST_F(GraphMenu, TheHighlightIsBlackOnLightGrey) {
  GMnuType m;
  SetGMenu(m, "0|100", "0|0", "AB|CD", "", 10, 200, 1);
  ExtKey(kRight);
  Keys("\x1b");
  EXPECT_EQ(GMenu(m), key::kEsc);
  // Item 2 stays highlighted on the screen, item 1 is normal again.
  for (int i = 0; i < 2; ++i) {
    const int x = m.x1[i + 1], y = m.y1[i + 1];
    const bool lit = i == 1;
    EXPECT_EQ(Px(x - 1, y - 1), lit ? 7 : 0);
    EXPECT_EQ(Px(x + 17, y + 8), lit ? 7 : 0);  // box corner, two columns after the text
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        bool set = pc::kFont8x8[static_cast<unsigned char>(m.txt[i + 1][0])][r] & (0x80 >> b);
        ASSERT_EQ(Px(x + b, y + r), set == lit ? 0 : 7) << i << " " << r << " " << b;
      }
  }
  EXPECT_EQ(Px(m.x1[2] + 18, m.y1[2]), 0);  // outside the box
  EXPECT_EQ(GetColor(), 7);
}

TEST_F(GraphMenu, ItemsStartInTheCurrentLineColour) {
  SetColor(14);
  GMnuType m;
  SetGMenu(m, "0|100", "0|0", "AB|CD", "", 10, 200, 1);
  Keys("\x1b");
  EXPECT_EQ(GMenu(m), key::kEsc);
  // Item 2 was never toggled: its text keeps the colour the menu found.
  int lit = 0;
  for (int r = 0; r < 8; ++r)
    for (int b = 0; b < 16; ++b) {
      const int p = Px(m.x1[2] + b, m.y1[2] + r);
      ASSERT_TRUE(p == 0 || p == 14) << r << " " << b;
      lit += p == 14;
    }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(Px(m.x1[2] - 1, m.y1[2] - 1), 0);
}

TEST_F(GraphMenu, AOneItemMenuStaysHighlightedAfterAnArrow) {
  GMnuType m;
  SetGMenu(m, "0", "0", "X", "", 50, 50, 1);
  ExtKey(kRight);
  Keys("\r");
  EXPECT_EQ(GMenu(m), key::kEnter);
  EXPECT_EQ(Px(49, 49), 7);
  EXPECT_EQ(m.n, 1);
}

TEST_F(GraphMenu, AnInvalidRecordReturnsZeroWithoutDrawing) {
  GMnuType m;
  SetGMenu(m, "0|8", "0|0", "A|B", "", 50, 50, 3);  // n beyond the items
  EXPECT_EQ(GMenu(m), 0);
  EXPECT_EQ(m.nm, std::string(1, '\0'));
  EXPECT_EQ(Px(49, 49), 0);
  GMnuType empty;
  EXPECT_EQ(GMenu(empty), 0);
}

TEST_F(GraphMenu, SetAlterReturnsOnlyOnEnter) {
  SetColor(7);
  ExtKey(kRight);
  Keys("\x1b\r");  // Esc redraws with the first answer highlighted again
  EXPECT_EQ(SetAlter(1, 100, "Q?", "24|64", "0|0", "NO|YES"), 1);
  // The line is cleared, with the row above it where the item boxes begin.
  for (int y = 99; y <= 108; ++y)
    for (int x = 0; x <= GetMaxX(); ++x) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
  ExtKey(kRight);
  Keys("\r");
  EXPECT_EQ(SetAlter(1, 100, "Q?", "24|64", "0|0", "NO|YES"), 2);
}

struct AskCase {
  std::vector<std::string> answers;  // each typed and ended with Enter
  Real value;
  int beeps;
};

class AskReal : public GraphScreen, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AskReal, AsksUntilANumberReads) {
  for (const auto& a : GetParam().answers) Keys(a + "\r");
  EXPECT_EQ(AskRl(0, 300, "VALUE"), GetParam().value);
  EXPECT_EQ(Beeps(), GetParam().beeps);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  for (int x = 0; x <= GetMaxX(); ++x) ASSERT_EQ(Px(x, 303), 0) << x;
}

INSTANTIATE_TEST_SUITE_P(Answers, AskReal,
                         ::testing::Values(AskCase{{"2.5"}, 2.5, 0}, AskCase{{"1,5", "1.5"}, 1.5, 1},  // comma refused
                                           AskCase{{"1e39", "-3"}, -3, 1},  // beyond the real range
                                           AskCase{{"", "x", "7E2"}, 700, 2}));

TEST_F(GraphMenu, AskRlStartsAgainAfterAnotherEndingKey) {
  Keys(
      "12\x1b"
      "4\r");
  EXPECT_EQ(AskRl(0, 300, "VALUE"), 4);
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
