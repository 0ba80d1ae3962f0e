/*
 * Feeds scripted keystrokes to the line editor StrGEdit and the block editor TxtGEdit, then checks
 * the ending key, text, cursor, block size and screen pixels. Keys and ExtKey fill the emulated
 * keyboard's queue before the editor is called, so a script has to finish with a key that ends the
 * edit. When the queue runs dry the editor leaves with ProgramExit, which one test uses to look at
 * the screen in mid-edit. The parameterised classes run one table row per test; the plain fixtures
 * check beeps and pixels.
 */
#include "core/cp866.h"
#include "graph_fixture.h"
#include "graphics_toolkit/gedit.h"
#include "pc/fonts.h"
#include "pc/keys.h"

namespace {

using LineEdit = GraphScreen;

using key::kLeft, key::kRight, key::kHome, key::kEnd, key::kIns, key::kDel, key::kUp, key::kEnter, key::kEsc,
    key::kBackspace, key::kCtrlY, key::kCtrlZ;

const PointType kAt{100, 100};

// One scripted edit. Cursor positions count from 1, so a cursor after the last of three characters
// is 4.
struct EditCase {
  const char* start;
  int x;
  std::vector<int> keys;  // values above 255 are extended keys (value - 256)
  // True makes a plain Ctrl+Y end the edit after clearing the text; false clears and carries on.
  bool ctrl_y;
  const char* text;
  int x_after;
  int result;
};

class LineEditKeys : public GraphScreen, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditKeys, EditsTheText) {
  const EditCase& c = GetParam();
  for (int k : c.keys) {
    // The offset of 256 keeps apart keys that share a code: 'H' is typed as a letter, while 256 +
    // kUp arrives as the arrow.
    if (k > 255) {
      ExtKey(static_cast<key::Code>(k - 256));
    } else {
      Keys(std::string(1, static_cast<char>(k)));
    }
  }
  string80 st = c.start;
  Integer x = static_cast<Integer>(c.x);
  EXPECT_EQ(static_cast<unsigned char>(StrGEdit(kAt, st, x, key::Hot<kUp, key::kDown>, c.ctrl_y)), c.result);
  EXPECT_EQ(st, c.text);
  EXPECT_EQ(x, c.x_after);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

// In the row with Home and End, Home puts the cursor at 1 and Left stays there, 'x' gives "xabc",
// End goes to 5 and Right stays, and 'y' makes "xabcy" with the cursor at 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditKeys,
    ::testing::Values(EditCase{"", 1, {'a', 'b', 'c', kEnter}, false, "abc", 4, kEnter},
                      EditCase{"ac", 2, {'b', kEsc}, false, "abc", 3, kEsc},                        // insert
                      EditCase{"abc", 1, {256 + kIns, 'X', kCtrlZ}, false, "Xbc", 2, kCtrlZ},       // overwrite
                      EditCase{"ab", 3, {256 + kIns, 'c', 'd', kEnter}, false, "abcd", 5, kEnter},  // overwrite extends
                      EditCase{"abc", 1, {kBackspace, kEnter}, false, "abc", 1, kEnter},            // Backspace at 1
                      EditCase{"abc", 3, {kBackspace, kEnter}, false, "ac", 2, kEnter},
                      EditCase{"abc", 4, {256 + kDel, kEnter}, false, "abc", 4, kEnter},  // Del after the last
                      EditCase{"abc", 1, {256 + kDel, kEnter}, false, "bc", 1, kEnter},
                      EditCase{"abc",
                               2,
                               {256 + kHome, 256 + kLeft, 'x', 256 + kEnd, 256 + kRight, 'y', kEnter},
                               false,
                               "xabcy",
                               6,
                               kEnter},
                      EditCase{"abc", 3, {kCtrlY, 'z', kEnter}, false, "z", 2, kEnter},  // Ctrl+Y goes on
                      EditCase{"abc", 3, {kCtrlY}, true, "", 1, kCtrlY},                 // or ends the edit
                      EditCase{"ab", 2, {'H', 256 + kUp}, false, "aHb", 3, kUp},         // hot keys by code only
                      EditCase{"ab", 9, {'c', kEnter}, false, "abc", 4, kEnter},         // a cursor off the text
                      EditCase{"ab", 1, {1, 255, kEnter}, false, "ab", 1, kEnter},       // not printable
                      EditCase{"ab", 2, {256 + kEnter}, false, "ab", 2, kEnter},         // ends by the second code
                      EditCase{"ab", 2, {256 + kCtrlY}, true, "ab", 2, kCtrlY}));        // without clearing

// Position 81, just past a full line, is a valid cursor; both letters typed there are dropped,
// with one beep each.
TEST_F(LineEdit, ACharacterBeyondEightyIsRefusedWithABeep) {
  string80 st(80, 'a');
  Integer x = 81;
  Keys("bc\r");
  EXPECT_EQ(StrGEdit(kAt, st, x, "", false), key::kEnter);
  EXPECT_EQ(st, std::string(80, 'a'));
  EXPECT_EQ(x, 81);
  EXPECT_EQ(Beeps(), 2);
  // Inserting into a full line is refused too; overwriting is not.
  x = 5;
  // 'b' meets insert mode and is refused; after Ins, 'c' replaces the fifth character and the
  // cursor moves to 6.
  Keys("b");
  ExtKey(kIns);
  Keys("c\r");
  EXPECT_EQ(StrGEdit(kAt, st, x, "", false), key::kEnter);
  EXPECT_EQ(st, std::string(4, 'a') + "c" + std::string(75, 'a'));
  EXPECT_EQ(x, 6);
  // The count runs on from the first edit: two beeps there and one here.
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(LineEdit, TheTextIsDrawnOnBlackCells) {
  SetFillStyle(SolidFill, 2);
  // The fills leave row 99 black above the cells, because the cursor toggle reads a corner pixel
  // there; painting it would leave a cell inverted at the end.
  Bar(0, 0, kAt.X - 2, 200);  // left of the cells, whose corners stay black
  Bar(0, kAt.Y + 8, 300, 200);
  string80 st;
  Integer x = 1;
  Keys("Ab\r");
  StrGEdit(kAt, st, x, "", false);
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        bool set = pc::kFont8x8[static_cast<unsigned char>(st[i])][r] & (0x80 >> b);
        ASSERT_EQ(Px(kAt.X + 8 * i + b, kAt.Y + r), set ? 7 : 0) << i << " " << r << " " << b;
      }
  EXPECT_EQ(Px(kAt.X - 1, kAt.Y - 1), 0);  // the cell box reaches one pixel up and left
  EXPECT_EQ(Px(kAt.X - 2, kAt.Y), 2);
}

TEST_F(LineEdit, TheCursorCellTogglesByItsCornerPixel) {
  // A plain start: shown inverted, hidden plain again.
  string80 st;
  Integer x = 1;
  Keys("\r");
  StrGEdit(kAt, st, x, "", false);
  // Showing and hiding cancel out, so this pixel inside the first cell is black again.
  EXPECT_EQ(Px(kAt.X + 3, kAt.Y + 3), 0);
  // A corner that is not colour 0 starts plain, so the end leaves it inverted.
  PutPixel(kAt.X + 7, kAt.Y - 1, 5);
  Keys("\r");
  StrGEdit(kAt, st, x, "", false);
  EXPECT_EQ(Px(kAt.X + 3, kAt.Y + 3), 7);
}

using BlockEdit = GraphScreen;

// Height is 12 times the number of the last line that holds text, or -1 when none does; width is 8
// times the longest line.
struct BlockCase {
  std::vector<int> keys;
  int width, height;
};

class BlockSizes : public GraphScreen, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockSizes, ReportsTheTypedBlock) {
  for (int k : GetParam().keys) {
    if (k > 255) {
      ExtKey(static_cast<key::Code>(k - 256));
    } else {
      Keys(std::string(1, static_cast<char>(k)));
    }
  }
  PointType R{50, 50}, dL{0, 0};
  TxtGEdit(R, dL, 12, false, 0, 0);
  EXPECT_EQ(dL.X, GetParam().width);
  EXPECT_EQ(dL.Y, GetParam().height);
  EXPECT_TRUE(pc::M().kbd.queue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockSizes,
    ::testing::Values(BlockCase{{kCtrlZ}, 0, -1},                                                 // nothing typed
                      BlockCase{{'a', 'b', kEnter, kEnter, 'a', 'b', 'c', 'd', kCtrlZ}, 32, 36},  // 2, 0, 4
                      BlockCase{{'a', 'b', kEnter, kCtrlZ}, 16, 12},                              // trailing empty line
                      BlockCase{{'a', kEnter, 'b', 'c', 'd', 256 + kUp, kCtrlY, kCtrlZ}, 24, 12},  // Ctrl+Y moves up
                      BlockCase{{kEnter, kEnter, kCtrlZ}, 0, -1},
                      BlockCase{{'a', kEsc, 'b', kCtrlZ}, 16, 12}));  // Esc goes on

TEST_F(BlockEdit, EnterOnTheLastLineDoesNothing) {
  Keys("a");
  for (int i = 0; i < 30; ++i) Keys("\r");
  Keys("b\x1a");
  PointType R{10, 10}, dL{0, 0};
  TxtGEdit(R, dL, 12, false, 0, 0);
  EXPECT_EQ(dL.Y, 300);
  EXPECT_EQ(dL.X, 8);
}

TEST_F(BlockEdit, CtrlYMovesTheLinesBelowUpOnTheScreen) {
  Keys("a\rbcd");
  ExtKey(kUp);
  Keys("\x19\x1a");
  PointType R{50, 50}, dL{0, 0};
  TxtGEdit(R, dL, 12, false, 0, 0);
  // "bcd" now shows on line 1 (text at y 52); line 2 (text at y 64) is empty.
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        bool set = pc::kFont8x8[static_cast<unsigned char>("bcd"[i])][r] & (0x80 >> b);
        ASSERT_EQ(Px(50 + 8 * i + b, 52 + r), set ? 7 : 0) << i << " " << r << " " << b;
      }
  for (int y = 63; y <= 71; ++y)
    for (int x = 49; x <= 74; ++x) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
}

TEST_F(BlockEdit, ThePromptIsShownWhileTheBlockIsTyped) {
  PointType R{50, 50}, dL{0, 0};
  SetColor(5);
  // The keys run out while the block is edited: the screen shows the prompt,
  // in the line colour found.
  EXPECT_THROW(TxtGEdit(R, dL, 12, true, 0, 400), ProgramExit);
  // In code page 866 each character is one byte, so the index gives both the glyph and its 8-pixel
  // cell.
  const std::string_view prompt = "ВВОД БЛОКА ТЕКСТА.  [Ctrl+Z]-конец ввода. "_866;
  for (std::size_t i = 0; i < prompt.size(); ++i)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        bool set = pc::kFont8x8[static_cast<unsigned char>(prompt[i])][r] & (0x80 >> b);
        ASSERT_EQ(Px(8 * static_cast<int>(i) + b, 400 + r), set ? 5 : 0) << i << " " << r;
      }
}

TEST_F(BlockEdit, ThePromptIsShownAndClearedAgain) {
  Keys("\x1a");
  PointType R{50, 50}, dL{0, 0};
  TxtGEdit(R, dL, 12, true, 0, 400);
  // The prompt's 42 characters take 336 columns, well inside the area checked.
  for (int y = 400; y <= 408; ++y)
    for (int x = 0; x <= 400; ++x) ASSERT_EQ(Px(x, y), 0);
}

}  // namespace
