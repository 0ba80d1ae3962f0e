/*
 * Checks the one-line editors: StrCursEdit and StrEdit for text, IntEdit and RlEdit for numbers.
 * Keys are queued first, then the editor runs until Enter, Esc or a hot key ends it and is
 * returned; the tests compare the text, the cursor position and the cells of the field. The cursor
 * position x goes in and comes out counted from 1 in the text, not in the field, so it may exceed
 * the field's width once the view has scrolled. The number editors accept a value on Enter only if
 * it can be read and lies within the bounds; otherwise they beep and wait on.
 */
#include "pc/keys.h"
#include "screen_fixture.h"
#include "text_toolkit/edit.h"

namespace {

using key::ExtendedKey;
using key::Typed;

class EditTest : public ScreenTest {
 protected:
  // A 10-column field at columns 11..20 of row 5.
  WndType field_{11, 5, 20, 5};
  std::string Shown() const { return Row(5, 11, 20); }
  static int CursorColumn() { return pc::M().con.cx; }
};

// Position 16, just after the 15 characters, does not fit a view that starts at the first one. The
// cursor is held at position 10, the last column, and the text is not scrolled.
TEST_F(EditTest, LongTextStartsWithTheCursorInTheLastColumn) {
  std::string st = "abcdefghijklmno";
  Integer x = 16;
  Key(key::kEnter);
  EXPECT_EQ(StrCursEdit(st, field_, "", x), key::kEnter);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(Shown(), "abcdefghij");
  EXPECT_EQ(CursorColumn(), 20);
  EXPECT_EQ(st, "abcdefghijklmno");
}

// After 12 characters the cursor is at position 13. The view is moved just far enough to hold it:
// positions 4 to 13, the last one blank.
TEST_F(EditTest, TypingIntoAFullFieldScrollsAndHomeShowsTheStart) {
  std::string st;
  Integer x = 1;
  Type("abcdefghijkl");
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(st, "abcdefghijkl");
  EXPECT_EQ(x, 13);
  EXPECT_EQ(Shown(), "defghijkl ");
  EXPECT_EQ(CursorColumn(), 20);
  x = 13;
  Ext(key::kHome);
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(Shown(), "abcdefghij");
  EXPECT_EQ(CursorColumn(), 11);
}

// The view starts at 1 plus a multiple of 10 - 1 = 9. For position 21 that is 1 + 2 * 9 = 19,
// which puts the cursor in column 11 + 2 = 13.
TEST_F(EditTest, EndScrollsByMultiplesOfTheFieldWidthLessOne) {
  std::string st = "abcdefghijklmnopqrst";  // 20 characters
  Integer x = 1;
  Ext(key::kEnd);
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(x, 21);
  EXPECT_EQ(Shown(), "st        ");  // positions 19..28
  EXPECT_EQ(CursorColumn(), 13);

  st = "abc";
  x = 1;
  // Right may run past the end of the text into blanks; End then returns to position 4, just after
  // "abc".
  for (int k = 0; k < 30; ++k) Ext(key::kRight);
  Ext(key::kEnd);
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(Shown(), "abc       ");
  EXPECT_EQ(CursorColumn(), 14);
}

// The rows hold edge cases of single keys. Up and Down are hot keys here, so the row with "H",
// whose code equals that of Up, also proves that a typed letter is not taken for an arrow. The two
// rows with Ins prove that a call starts in insert mode whatever the one before it left. The blank
// rows show that x is not adjusted when the text is trimmed: " q " comes back as "q" with x at 4.
TEST_F(EditTest, KeyTable) {
  constexpr pc::KeyStroke kIns = ExtendedKey(key::kIns), kLeft = ExtendedKey(key::kLeft);
  struct Case {
    const char* name;
    std::string text;
    Integer x;
    std::vector<pc::KeyStroke> keys;  // Enter is appended
    std::string result;
    Integer x_after;
  } cases[] = {
      {"backspace at 1 deletes the first", "abc", 1, {Typed(key::kBackspace)}, "bc", 1},
      {"backspace after the text", "abcd", 5, {Typed(key::kBackspace)}, "abc", 4},
      {"backspace inside", "abcd", 3, {Typed(key::kBackspace), Typed(key::kBackspace)}, "cd", 1},
      {"insert in the middle", "ace", 2, {Typed('b')}, "abce", 3},
      {"overwrite after Ins", "abcd", 2, {kIns, Typed('x'), Typed('y')}, "axyd", 4},
      {"Ins twice inserts again", "ab", 2, {kIns, kIns, Typed('x')}, "axb", 3},
      {"Del at the cursor", "abcd", 2, {ExtendedKey(key::kDel)}, "acd", 2},
      {"Ctrl+Y clears", "abcd", 3, {Typed(key::kCtrlY), Typed('z')}, "z", 2},
      {"left stops at 1", "ab", 2, {kLeft, kLeft, kLeft}, "ab", 1},
      {"right beyond the text types after blanks", "ab", 3, {ExtendedKey(key::kRight), Typed('c')}, "ab c", 5},
      {"blanks come back empty", "", 1, {Typed(' '), Typed(' ')}, "", 3},
      {"trimmed at both ends", "", 1, {Typed(' '), Typed('q'), Typed(' ')}, "q", 4},
      {"capital H is typed", "", 1, {Typed('H')}, "H", 2},
      {"unknown scan code ignored", "ab", 1, {ExtendedKey(key::kF1)}, "ab", 1},
  };
  for (const Case& c : cases) {
    for (const auto& k : c.keys) pc::M().kbd.queue.push_back(k);
    Key(key::kEnter);
    std::string st = c.text;
    Integer x = c.x;
    EXPECT_EQ(StrCursEdit(st, field_, key::Hot<key::kUp, key::kDown>, x), key::kEnter) << c.name;
    EXPECT_EQ(st, c.result) << c.name;
    EXPECT_EQ(x, c.x_after) << c.name;
    // Keys left over would mean the editor ended before Enter and would spill into the next row.
    EXPECT_EQ(KeysLeft(), 0u) << c.name;
  }
}

TEST_F(EditTest, HotKeysEndTheEditor) {
  std::string st = "ab";
  Integer x = 1;
  Type("H");
  Ext(key::kUp);
  EXPECT_EQ(StrCursEdit(st, field_, key::Hot<key::kUp>, x), key::kUp);
  EXPECT_EQ(st, "Hab");
  // Control characters of the hot keys end it; others do not.
  x = 1;
  // A hot Ctrl+Y ends the editor instead of clearing the text, which therefore comes back
  // unchanged.
  Key(key::kCtrlY);
  EXPECT_EQ(StrCursEdit(st, field_, key::Hot<key::kCtrlY>, x), key::kCtrlY);
  EXPECT_EQ(st, "Hab");
  Key(key::kEsc);
  EXPECT_EQ(StrEdit(st, field_, ""), key::kEsc);
  EXPECT_EQ(st, "Hab");
}

// End puts the cursor at 253, "b" is stored there and moves it to 254. From then on neither typing
// nor Right goes further, so "c" and "d" are lost.
TEST_F(EditTest, TypingStopsAtPosition254) {
  std::string st(252, 'a');
  Integer x = 1;
  Ext(key::kEnd);
  Type("bcd");
  Ext(key::kRight);
  Ext(key::kRight);
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(st.size(), 253u);
  EXPECT_EQ(st.back(), 'b');
  EXPECT_EQ(x, 254);
}

// Inserting at the front of a full text of 255 keeps the length and drops the final "z". End may
// stand at 256, beyond the limit for typing; the view then starts at 1 + 28 * 9 = 253 and shows
// three letters.
TEST_F(EditTest, FullTextPushesItsLastCharactersOffAndEndStaysInTheText) {
  std::string st(255, 'a');
  st.back() = 'z';
  Integer x = 1;
  Key('b');
  Ext(key::kEnd);
  Key(key::kEnter);
  StrCursEdit(st, field_, "", x);
  EXPECT_EQ(st.size(), 255u);
  EXPECT_EQ(st.front(), 'b');
  EXPECT_EQ(st.back(), 'a');
  EXPECT_EQ(x, 256);
  // The view reaches past the last position: blanks are shown there.
  EXPECT_EQ(Shown(), "aaa       ");
  EXPECT_EQ(CursorColumn(), 14);
}

// End divides by the field's width less one, here 1 - 1 = 0, and the failure is reported as a
// RunError with code 200.
TEST_F(EditTest, EndOnAOneColumnFieldIsADivisionFailure) {
  std::string st = "abc";
  Integer x = 1;
  Ext(key::kEnd);
  try {
    StrCursEdit(st, WndType{11, 5, 11, 5}, "", x);
    ADD_FAILURE() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, 200);
  }
}

TEST_F(EditTest, WritesOnlyTheCharacterBytes) {
  SetTxtColor(2, 15, 0, 7);
  ClsWnd(field_);
  // The pair is changed after the field was cleared. Had the editor written colours as well, the
  // cells would no longer hold 0x2F.
  SetTxtColor(4, 1, 0, 7);
  std::string st = "xy";
  Key(key::kEnter);
  StrEdit(st, field_, "");
  EXPECT_EQ(Shown(), "xy        ");
  EXPECT_EQ(Attr(11, 5), 0x2F);
  EXPECT_EQ(Attr(20, 5), 0x2F);
  EXPECT_EQ(Ch(21, 5), ' ');
}

TEST_F(EditTest, IntEditAcceptsOnlyIntegersWithinBounds) {
  Integer f = 5;
  Key(key::kCtrlY);
  Type("0");
  Key(key::kEnter);  // below 1: beep, empty field
  Type("40000");
  Key(key::kEnter);  // beyond 16 bits
  Type("1.0");
  Key(key::kEnter);
  Key(key::kEnter);  // empty
  // A dollar sign introduces a hexadecimal number: 1 * 16 + 10 = 26, within 1 to 36.
  Type("$1A");
  Key(key::kEnter);
  EXPECT_EQ(IntEdit(f, 1, 36, "", field_), key::kEnter);
  EXPECT_EQ(f, 26);
  EXPECT_EQ(Beeps(), 4);
}

TEST_F(EditTest, IntEditLeavesTheValueOnOtherKeys) {
  Integer f = 7;
  // The cursor starts behind the old value, so "9" makes 79. After the rejection the field is
  // empty, and the "3" that follows is given up with Esc.
  Type("9");
  Key(key::kEnter);  // "79" out of bounds
  Type("3");
  Key(key::kEsc);
  EXPECT_EQ(IntEdit(f, 1, 36, "", field_), key::kEsc);
  EXPECT_EQ(f, 7);
  Ext(key::kF2);
  EXPECT_EQ(IntEdit(f, 1, 36, key::Hot<key::kF2>, field_), key::kF2);
  EXPECT_EQ(f, 7);
  // Out of bounds on entry: the field starts empty.
  f = 50;
  Type("-7");
  Key(key::kEnter);
  EXPECT_EQ(IntEdit(f, -10, 10, "", field_), key::kEnter);
  EXPECT_EQ(f, -7);
  // The lowest 16-bit value must survive the way to text and back.
  f = -32768;
  Key(key::kEnter);
  EXPECT_EQ(IntEdit(f, -32768, 32767, "", field_), key::kEnter);
  EXPECT_EQ(f, -32768);
}

TEST_F(EditTest, RlEditNumberSyntaxAndRange) {
  Real f = 1;
  Key(key::kCtrlY);
  Type("1e50");
  Key(key::kEnter);
  Type("1E");
  Key(key::kEnter);
  // A comma is no decimal point, and an exponent letter without digits is no number; both are
  // refused.
  Type("1,5");
  Key(key::kEnter);
  Type(".5");
  Key(key::kEnter);
  EXPECT_EQ(RlEdit(f, -100, 100, "", field_, 12, 2), key::kEnter);
  EXPECT_EQ(f, 0.5);
  EXPECT_EQ(Beeps(), 3);
  f = 3;
  Key(key::kCtrlY);
  Type("2e2");
  Key(key::kEnter);  // beyond the bounds
  Key(key::kEsc);
  EXPECT_EQ(RlEdit(f, -100, 100, "", field_, 12, 2), key::kEsc);
  EXPECT_EQ(f, 3);
}

TEST_F(EditTest, RlEditStartsFromTheFormattedValue) {
  // Twelve characters of formatted text would not fit the 10-column field.
  WndType wide{11, 5, 30, 5};
  Real f = 12.3456;
  Key(key::kEnter);
  EXPECT_EQ(RlEdit(f, -100, 100, "", wide, 12, -1), key::kEnter);
  EXPECT_EQ(Row(5, 11, 22), " 1.235E+0001");
  // Enter without typing still reads the shown text, so the value is rounded to its four digits.
  EXPECT_DOUBLE_EQ(f, 12.35);
  f = -2.5;
  Key(key::kEnter);
  RlEdit(f, -100, 100, "", wide, 8, 3);
  EXPECT_EQ(Row(5, 11, 18), "  -2.500");
  f = 500;  // out of bounds: empty field
  Type("4");
  Key(key::kEnter);
  RlEdit(f, -100, 100, "", wide, 8, 3);
  EXPECT_EQ(f, 4);
}

}  // namespace
