/*
 * Checks how a menu is built from text descriptions and how it answers keys. DescFields splits a
 * description at the bars, DescCoord reads a coordinate, and SetMenu puts them together into a
 * record with item positions, texts, current item and hot keys. Menu then draws that record, moves
 * the highlight and returns the key that ended it. The record's current item and text change only
 * when Enter confirms the choice, so the highlight on the screen and the record may differ after
 * Esc or a hot key.
 */
#include <vector>

#include "core/cp866.h"
#include "pc/keys.h"
#include "screen_fixture.h"
#include "text_toolkit/menu.h"

namespace {

// Only the first keep characters count: "1024" with 3 gives 102. Leading blanks and a sign are
// accepted, while a trailing blank as in "5 ", a hexadecimal "$1" or an empty field gives 0.
TEST(DescCoord, ReadsTheFirstCharactersAsADecimalInteger) {
  struct Case {
    const char* field;
    std::size_t keep;
    long value;
  } cases[] = {
      {"123", 2, 12}, {"5 ", 2, 0}, {"", 2, 0},       {" 5", 2, 5}, {"-3", 2, -3},  {"+4", 2, 4},  {"-", 2, 0},
      {"$1", 2, 0},   {"x1", 2, 0}, {"1024", 3, 102}, {"7", 3, 7},  {" 12", 3, 12}, {"-$1", 3, 0}, {"", 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DescCoord(c.field, c.keep), c.value) << '"' << c.field << '"';
}

// There is one field more than there are bars, so an empty description still has one empty field
// and a final bar adds another.
TEST(DescFields, SplitsAtBars) {
  EXPECT_EQ(DescFields("a|bc||d"), (std::vector<std::string>{"a", "bc", "", "d"}));
  EXPECT_EQ(DescFields(""), (std::vector<std::string>{""}));
  EXPECT_EQ(DescFields("x|"), (std::vector<std::string>{"x", ""}));
}

// Offsets are added to the base column and row: 38 + 2 = 40, 38 + 12 = 50 and 38 + 29 = 67 on row
// 3 + 0. The name nm starts as the text of the current item.
TEST(SetMenu, PlacesItemsFromTheDescription) {
  MnuType mnu;
  SetMenu(mnu, "2|12|29", "0|0|0", "ИЗОЛИНИИ|ТОНОВЫЙ РИСУНОК|СЕТКА"_866, "", 38, 3, 1);
  EXPECT_EQ(mnu.nMax, 3);
  EXPECT_EQ(mnu.n, 1);
  EXPECT_EQ(mnu.x1[1], 40);
  EXPECT_EQ(mnu.x1[2], 50);
  EXPECT_EQ(mnu.x1[3], 67);
  EXPECT_EQ(mnu.y1[3], 3);
  EXPECT_EQ(mnu.txt[2], "ТОНОВЫЙ РИСУНОК"_866);
  EXPECT_EQ(mnu.nm, "ИЗОЛИНИИ"_866);
  EXPECT_EQ(mnu.hot, "");
}

TEST(SetMenu, CutsItemsAndRejectsTooManyFields) {
  MnuType mnu;
  std::string long_item(130, 'x');
  SetMenu(mnu, "0|0", "0|1", long_item + "|b", "<", 1, 1, 2);
  // An item that is too long is cut to 126 characters, whereas too many fields are a failure.
  EXPECT_EQ(mnu.txt[1].size(), 126u);
  EXPECT_EQ(mnu.nm, "b");
  EXPECT_EQ(mnu.hot, "<");
  std::string many = "0";
  for (int k = 0; k < 25; ++k) many += "|0";  // 26 fields
  EXPECT_THROW(SetMenu(mnu, "0", "0", many, "", 1, 1, 1), RunError);
  EXPECT_THROW(SetMenu(mnu, many, "0", "a", "", 1, 1, 1), RunError);
  EXPECT_THROW(SetMenu(mnu, "-2", "0", "a", "", 1, 1, 1), RunError);  // column below 0
}

class MenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A background gives its low three bits to the attribute, so 11 counts as 3 and the inverse
    // pair becomes 0x34.
    SetTxtColor(1, 14, 11, 4);  // normal 0x1E, inverse 0x34
    SetMenu(mnu_, "0|10|20", "0|0|1", "One|Two|Three", hot_, 5, 2, 1);
  }
  // 0x34 where item k is highlighted, 0x1E where it is shown normally.
  int ItemAttr(int k) const { return Attr(mnu_.x1[k], mnu_.y1[k]); }
  // Empty, so in these tests no key but Enter and Esc ends the menu unless a test sets mnu_.hot
  // itself.
  std::string hot_;
  MnuType mnu_;
};

TEST_F(MenuTest, DrawsItemsAndHighlightsTheCurrentOne) {
  Key(key::kEnter);
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kEnter);
  EXPECT_EQ(Row(2, 5, 7), "One");
  EXPECT_EQ(Row(2, 15, 17), "Two");
  EXPECT_EQ(Row(3, 25, 29), "Three");
  EXPECT_EQ(ItemAttr(1), 0x34);
  EXPECT_EQ(Attr(4, 2), 0x07);  // the highlight covers only the item's cells
  EXPECT_EQ(Attr(8, 2), 0x07);
  EXPECT_EQ(ItemAttr(2), 0x1E);
  EXPECT_EQ(TextAttr(), 0x1E);  // normal pair current again
  EXPECT_EQ(ts.BkColor, 1);
}

// Right and Down step forward, Left and Up step back, whatever the layout of the items. Four times
// Down from item 1 passes 2, 3 and 1 and ends at 2.
TEST_F(MenuTest, ArrowsWrapAround) {
  using key::kRight, key::kLeft, key::kUp, key::kDown;
  struct Case {
    std::vector<key::Code> arrows;
    int item;
  } cases[] = {
      {{kRight}, 2}, {{kRight, kRight, kRight}, 1}, {{kDown, kDown, kDown, kDown}, 2},
      {{kUp}, 3},    {{kLeft, kLeft}, 2},           {{kRight, kLeft}, 1},
  };
  for (const Case& c : cases) {
    mnu_.n = 1;
    for (key::Code a : c.arrows) Ext(a);
    Key(key::kEnter);
    EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kEnter);
    EXPECT_EQ(mnu_.n, c.item);
    EXPECT_EQ(mnu_.nm, mnu_.txt[c.item]);
    // The old highlight must be taken off when the new one is drawn.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ItemAttr(k), k == c.item ? 0x34 : 0x1E);
  }
}

TEST_F(MenuTest, CapitalLettersActLikeTheArrowsWithTheSameCode) {
  Type("P");  // 80, Down
  Key(key::kEnter);
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kEnter);
  EXPECT_EQ(mnu_.n, 2);
  EXPECT_EQ(Beeps(), 0);
}

// "<" has the code of F2, yet it only beeps, as the record names no hot keys.
TEST_F(MenuTest, OtherKeysOnlyBeep) {
  Ext(key::kPgUp);
  Ext(key::kHome);
  Ext(key::kEnd);
  Type("a<");
  Key(key::kEnter);
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kEnter);
  EXPECT_EQ(mnu_.n, 1);
  EXPECT_EQ(Beeps(), 5);
}

// Right moves the highlight to item 3 on the screen, but without Enter the record still says item
// 2.
TEST_F(MenuTest, EscKeepsTheCurrentItemAndItsText) {
  mnu_.n = 2;
  mnu_.nm = "last";
  Ext(key::kRight);
  Key(key::kEsc);
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kEsc);
  EXPECT_EQ(mnu_.n, 2);
  EXPECT_EQ(mnu_.nm, "last");
  EXPECT_EQ(ItemAttr(3), 0x34);  // the highlight stays drawn
  EXPECT_EQ(TextAttr(), 0x1E);
}

// Hot keys are compared by code before the arrows are looked at. With "M" among them Right ends
// the menu and no longer moves; Down before F2 moves only the highlight, so n stays 1.
TEST_F(MenuTest, HotKeysEndTheMenuBeforeArrows) {
  mnu_.hot = "<M";
  Ext(key::kDown);
  Ext(key::kF2);  // F2
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kF2);
  EXPECT_EQ(mnu_.n, 1);
  Ext(key::kRight);  // Right has the code of the hot key "M"
  EXPECT_EQ(Menu(mnu_, 0, Hlp00, ts.wnd00), key::kRight);
  EXPECT_EQ(mnu_.n, 1);
  EXPECT_EQ(KeysLeft(), 0u);
}

// A current item outside 1 to the number of items ends the call before a key is read. The name
// becomes one zero character, by which it differs from an empty text, and the waiting Enter is
// removed by hand for the next round.
TEST_F(MenuTest, InvalidRecordReturnsZeroWithoutDrawing) {
  MnuType cases[3];
  cases[0] = mnu_;
  cases[0].n = 4;
  cases[1] = mnu_;
  cases[1].n = 0;
  cases[2].n = 1;  // no items
  for (MnuType& m : cases) {
    Key(key::kEnter);
    EXPECT_EQ(Menu(m, 0, Hlp00, ts.wnd00), 0);
    EXPECT_EQ(m.nm, std::string(1, '\0'));
    EXPECT_EQ(KeysLeft(), 1u);
    pc::M().kbd.queue.clear();
  }
  EXPECT_EQ(Row(2, 5, 7), "   ");
}

// Kept outside the fixture because the callback is a plain function without access to it; a test
// must clear it first.
std::vector<int> g_help_calls;
void RecordHelp(Byte n, WndType wnd) {
  g_help_calls.push_back(n);
  EXPECT_EQ(wnd.x1, 40);
}

TEST_F(MenuTest, HelpWindowIsFramedCalledForEveryItemAndRestored) {
  Scribble();
  auto before = Screen();
  g_help_calls.clear();
  WndType help{40, 10, 60, 14};
  Ext(key::kRight);
  Ext(key::kRight);
  Ext(key::kLeft);
  // Inspect the help window while the menu waits for its last key.
  EXPECT_THROW(Menu(mnu_, 1, RecordHelp, help), NoMoreKeys);
  // Help is called once on opening for item 1, then after each move: 2, 3 and back to 2.
  EXPECT_EQ(g_help_calls, (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(Ch(40, 10), '\xC9');
  EXPECT_EQ(Attr(40, 10), 0x34);  // framed in the inverse pair
  EXPECT_EQ(Attr(50, 12), 0x34);

  // The run above was broken off with its window open. Toolkit and machine start afresh, and the
  // comparison copy is taken only after the new Scribble.
  ResetTxtScr();
  SetTxtColor(1, 14, 11, 4);
  pc::ResetMachine();
  Scribble();
  before = Screen();
  Ext(key::kRight);
  Key(key::kEnter);
  EXPECT_EQ(Menu(mnu_, 1, RecordHelp, help), key::kEnter);
  for (int y = 10; y <= 14; ++y)
    for (int x = 40; x <= 60; ++x) {
      // Two bytes a cell, character then attribute: column 40 of row 10 starts at (9 * 80 + 39) *
      // 2 = 1518. Only the window is compared, as the items themselves stay on the screen.
      int i = ((y - 1) * 80 + (x - 1)) * 2;
      EXPECT_EQ(Screen()[i], before[i]);
      EXPECT_EQ(Screen()[i + 1], before[i + 1]);
    }
}

}  // namespace
