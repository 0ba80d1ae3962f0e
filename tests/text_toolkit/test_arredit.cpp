/*
 * Drives the list editor ArrEdit with scripted keys and checks the text screen, the cursor row and
 * the array it leaves behind. The fixture owns the window, the values, indexed from 1, and their
 * count; the editor changes values and count in place, so a second run within one test continues
 * from the result of the first. A test either ends the editor with Esc and looks at the data, or
 * lets the keys run out and inspects the screen of that wait. Between frame rows 5 and 24 lie 18
 * list rows, so in an unscrolled list entry k stands on row 5 + k.
 */
#include "core/cp866.h"
#include "pc/keys.h"
#include "screen_fixture.h"
#include "text_toolkit/arredit.h"

namespace {

class ArrEditTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetTxtColor(1, 14, 11, 4);
    // Slots beyond num_ are filled too, and a value equal to its index shows at once which entry
    // has been shifted or overwritten.
    for (int i = 1; i <= 100; ++i) s_[i] = i;
  }
  // nISOmax is the most entries the list may hold, and -1000 and 1000 bound a typed value. The
  // result is true after Esc.
  bool Run(Integer nISOmax = 60) {
    return ArrEdit(w_, s_, num_, nISOmax, 12, -1, " Уровни "_866, " Esc "_866, -1000, 1000);
  }
  // Runs until the editor waits for a key that was not given.
  void RunUntilIdle(Integer nISOmax = 60) { EXPECT_THROW(Run(nISOmax), NoMoreKeys); }
  // Row of the entry being edited (the console cursor is in its field).
  static int CursorRow() { return pc::M().con.cy; }
  // Two columns of number, then the bar in column 51.
  static std::string Label(int row) { return Row(row, 49, 51); }
  static std::string Value(int row) { return Row(row, 53, 71); }

  WndType w_{48, 5, 72, 24};
  TArray s_{};
  Integer num_ = 3;
};

TEST_F(ArrEditTest, LayoutOfTheFrameNumbersAndValues) {
  RunUntilIdle();
  EXPECT_EQ(Ch(48, 5), '\xC9');
  EXPECT_EQ(Ch(51, 5), '\xD1');   // ╤ over the bar
  EXPECT_EQ(Ch(51, 24), '\xCF');  // ╧ under it
  EXPECT_EQ(Ch(72, 24), '\xBC');
  EXPECT_EQ(Label(6), "1 \xB3");
  EXPECT_EQ(Ch(52, 6), ' ');
  EXPECT_EQ(Value(6), "1.000E+0000        ");
  EXPECT_EQ(Value(8), "3.000E+0000        ");
  EXPECT_EQ(Label(9), "  \xB3");
  EXPECT_EQ(Value(9), std::string(19, ' '));
  EXPECT_EQ(Label(23), "  \xB3");
  EXPECT_EQ(Ch(72, 23), '\xBA');
  EXPECT_EQ(Attr(53, 6), 0x1E);
  EXPECT_EQ(CursorRow(), 6);
  // Captions: the top one centred, the bottom one ending 4 columns from the corner.
  EXPECT_EQ(Row(5, 56, 63), " Уровни "_866);
  EXPECT_EQ(Row(24, 64, 68), " Esc ");
}

TEST_F(ArrEditTest, EscRestoresTheScreen) {
  Scribble();
  auto before = Screen();
  Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(num_, 3);
}

// A page is 18 - 1 = 17 entries: PgDn from entry 1 puts entry 18 on top, and entries 18 to 30 then
// take rows 6 to 18.
TEST_F(ArrEditTest, PagingByTheNumberOfRowsLessOne) {
  num_ = 30;
  Ext(key::kPgDn);
  RunUntilIdle();
  EXPECT_EQ(Label(6), "18\xB3");
  EXPECT_EQ(CursorRow(), 6);  // entry 18 current
  EXPECT_EQ(Label(18), "30\xB3");
  for (int row = 19; row <= 23; ++row) EXPECT_EQ(Label(row), "  \xB3") << row;
  pc::M().kbd.queue.clear();
  // Another 17 entries would lead to 35, past the last one. The second PgDn must leave the view
  // alone, or PgUp would not get back to entry 1.
  Ext(key::kPgDn);
  Ext(key::kPgUp);
  RunUntilIdle();
  EXPECT_EQ(Label(6), "1 \xB3");
  EXPECT_EQ(CursorRow(), 6);
}

TEST_F(ArrEditTest, MovesStopAtTheFirstAndTheLastEntry) {
  for (int k = 0; k < 5; ++k) Ext(key::kDown);
  RunUntilIdle();
  EXPECT_EQ(CursorRow(), 8);
  pc::M().kbd.queue.clear();
  Ext(key::kUp);
  RunUntilIdle();
  EXPECT_EQ(CursorRow(), 6);
  num_ = 40;
  pc::M().kbd.queue.clear();
  // Twenty moves lead to entry 21, which stands on the last of the 18 rows when the view starts at
  // 21 - 17 = 4.
  for (int k = 0; k < 20; ++k) Ext(key::kDown);  // scrolls one row past the page
  RunUntilIdle();
  EXPECT_EQ(Label(6), "4 \xB3");
  EXPECT_EQ(CursorRow(), 23);
}

// Leaving an entry reads its shown text back into the array: 12.3456 is shown as 1.235E+0001, so
// 12.35 is stored.
TEST_F(ArrEditTest, PassingAnEntryRoundsItToTheShownDigits) {
  s_[1] = 12.3456;
  Ext(key::kDown);
  Key(key::kEsc);
  Run();
  EXPECT_DOUBLE_EQ(s_[1], 12.35);
  EXPECT_EQ(s_[2], 2);
}

TEST_F(ArrEditTest, InsertBeforeGivesAnEmptyCurrentEntry) {
  num_ = 5;
  Ext(key::kDown);
  Ext(key::kDown);
  Key(key::kCtrlEnter);
  RunUntilIdle();
  EXPECT_EQ(num_, 6);
  // An entry not yet filled holds the marker pswrd in the array and is shown as blanks. The old
  // entries 3 to 5 have moved up to 4 to 6.
  EXPECT_EQ(s_[3], pswrd);
  EXPECT_EQ(s_[4], 3);
  EXPECT_EQ(s_[6], 5);
  EXPECT_EQ(CursorRow(), 8);
  EXPECT_EQ(Value(8), std::string(19, ' '));
  EXPECT_EQ(Value(9), "3.000E+0000        ");
  EXPECT_EQ(Label(11), "6 \xB3");
}

TEST_F(ArrEditTest, InsertAfterAndTheNewEntryMustBeFilled) {
  Key(key::kEnter);
  Key(key::kEsc);  // empty text: beep, stays open
  Type("-7.5");
  Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(num_, 4);
  EXPECT_EQ(s_[1], 1);
  EXPECT_EQ(s_[2], -7.5);
  EXPECT_EQ(s_[3], 2);
  EXPECT_EQ(Beeps(), 1);
}

// Text that is no number costs the user the key: Down is not carried out, and the old value
// returns to the field. Contrast the next test, where the number is readable but too large.
TEST_F(ArrEditTest, UnreadableTextDropsTheKeyAndKeepsTheOldValue) {
  for (int k = 0; k < 12; ++k) Key(key::kBackspace);  // at position 1 each deletes the first
  Type("abc");
  Ext(key::kDown);  // dropped
  Key(key::kEsc);   // the old value is shown again: accepted
  EXPECT_TRUE(Run());
  EXPECT_EQ(s_[1], 1);
  EXPECT_EQ(Beeps(), 1);
}

// 5000 exceeds the bound of 1000, so entry 1 keeps its value, yet Down still moves on to row 7.
TEST_F(ArrEditTest, OutOfBoundsValueBeepsButTheKeyIsCarriedOut) {
  for (int k = 0; k < 12; ++k) Key(key::kBackspace);
  Type("5000");
  Ext(key::kDown);
  RunUntilIdle();
  EXPECT_EQ(s_[1], 1);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(CursorRow(), 7);
}

TEST_F(ArrEditTest, InsertionAtTheLimitShowsTheMessageAndInsertsNothing) {
  Key(key::kEnter);
  RunUntilIdle(3);  // waits in the message box
  EXPECT_EQ(Row(10, 36, 44), " ОШИБКА! "_866);
  std::string l1(" Кол-во изолиний превышает максимально   "_866),
      l2(" допустимое для установленного видеорежима "_866);
  l1 = " " + l1;
  l1.resize(45, ' ');
  l2.resize(45, ' ');
  EXPECT_EQ(Row(12, 18, 62), l1);
  EXPECT_EQ(Row(13, 18, 62), l2);
  pc::M().kbd.queue.clear();
  Key(key::kEnter);
  // Closes the message box. Were no box waiting, this key would go into the entry's text.
  Key('x');
  Key(key::kCtrlEnter);
  Key('x');
  Key(key::kEsc);
  EXPECT_TRUE(Run(3));
  EXPECT_EQ(num_, 3);
  EXPECT_EQ(s_[4], 4);
}

TEST_F(ArrEditTest, DeletionMovesTheRestDownAndKeepsTheOnlyEntry) {
  Ext(key::kDown);
  // Removes entry 2; the old entry 3 takes its slot and the cursor stays within the list.
  Key(key::kCtrlY);
  Key(key::kEsc);
  Run();
  EXPECT_EQ(num_, 2);
  EXPECT_EQ(s_[1], 1);
  EXPECT_EQ(s_[2], 3);
  EXPECT_EQ(Beeps(), 0);

  // Down to one entry, then twice more: each beeps, the entry stays.
  Key(key::kCtrlY);
  Key(key::kCtrlY);
  Key(key::kCtrlY);
  Key(key::kEsc);
  Run();
  EXPECT_EQ(num_, 1);
  EXPECT_EQ(s_[1], 3);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(ArrEditTest, InsertIntoAnEmptyTableStartsTheList) {
  num_ = 0;  // a PCT file may bring a table of no levels
  // A leftover in the unused first slot, which must not show up in the new entry.
  s_[1] = 42;
  Key(key::kEnter);
  Type("5");
  Key(key::kEsc);
  Run();
  EXPECT_EQ(num_, 1);
  EXPECT_EQ(s_[1], 5);
  EXPECT_EQ(Beeps(), 0);
}

// Ctrl+Y is exempt from the rule that a new entry must be filled, so an insertion made by mistake
// can be taken back without a beep.
TEST_F(ArrEditTest, NewEntryCanBeDeletedUnfilled) {
  Key(key::kEnter);
  Key(key::kCtrlY);
  Key(key::kEsc);
  Run();
  EXPECT_EQ(num_, 3);
  EXPECT_EQ(s_[2], 2);
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
