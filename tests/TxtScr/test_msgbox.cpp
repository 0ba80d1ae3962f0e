/*
 * Checks the message box through the screen, the key queue and the colours it leaves behind. Tests
 * that queue a key see the whole call, including the restoring. Those that queue none make the
 * wait throw NoMoreKeys, which skips the restoring and leaves the drawn box on the screen to be
 * read. Between such cases ResetMachine gives a fresh screen.
 */
#include "TxtScr/msgbox.h"
#include "platform/cp866.h"
#include "screen_fixture.h"

namespace {

using MsgBox = ScreenTest;

TEST_F(MsgBox, LeavesScreenAndColourPairAsTheyWere) {
  Scribble();
  SetTxtColor(1, 14, 11, 4);
  // Swapping first makes the current pair 11 and 4, so the box must bring back the swapped state,
  // not the one set above.
  InversColor();  // inside a menu
  auto before = Screen();
  Key('x');
  EXPECT_EQ(Error(8, 2), 'x');
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(ts.BkColor, 11);
  EXPECT_EQ(ts.TxtColor, 4);
  EXPECT_EQ(ts.IBkColor, 1);
  EXPECT_EQ(ts.ITxtColor, 14);
  // Background 11 keeps only its low three bits in the attribute, 3, beside text colour 4.
  EXPECT_EQ(TextAttr(), 0x34);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(MsgBox, ArrowKeyReturnsZeroAndLeavesItsCode) {
  Ext(72);
  EXPECT_EQ(Error(1, 1), 0);
  // The extended key takes two reads: the box consumed the zero, and the scan code is still there.
  EXPECT_EQ(ReadKey(), 72);
  Ext(80);
  EXPECT_EQ(ErrorT(1, 2), 0);
  EXPECT_EQ(ReadKey(), 80);
}

TEST_F(MsgBox, DrawsTheBoxInYellowOnRed) {
  EXPECT_THROW(Error(20, 2, 106), NoMoreKeys);  // inspect while it waits
  EXPECT_EQ(Row(13, 18, 49), "            Run-Time Error 106  ");
  EXPECT_EQ(Row(12, 18, 62), "   Возможно неверный формат граф. файлов     "_866);
  EXPECT_EQ(Row(10, 36, 44), " ОШИБКА! "_866);
  EXPECT_EQ(Ch(17, 10), '\xC9');
  EXPECT_EQ(Ch(63, 15), '\xBC');
  EXPECT_EQ(Row(15, 18, 62), std::string(45, '\xCD'));  // no bottom caption
  // Background 4 and text 14 (hex E); the corners of the cleared area have it, while the cells
  // just outside keep 0x07.
  EXPECT_EQ(Attr(15, 9), 0x4E);
  EXPECT_EQ(Attr(65, 16), 0x4E);
  EXPECT_EQ(Ch(15, 9), ' ');
  EXPECT_EQ(Attr(14, 9), 0x07);
  EXPECT_EQ(Attr(66, 16), 0x07);
}

TEST_F(MsgBox, CaptionsByKind) {
  struct Case {
    Integer pr;
    int top_col;
    std::string top, bottom;
  } cases[] = {
      {1, 32, std::string(" ПРЕДУПРЕЖДЕНИЕ! "_866), ""},
      {2, 36, std::string(" ОШИБКА! "_866), ""},
      {3, 32, std::string(" ПРЕДУПРЕЖДЕНИЕ! "_866),
       std::string(" [Esc]-отменить, [Enter]-продолжить "_866)},
  };
  for (const Case& c : cases) {
    pc::ResetMachine();
    EXPECT_THROW(Error(13, c.pr), NoMoreKeys);
    EXPECT_EQ(Row(10, c.top_col, c.top_col + static_cast<int>(c.top.size()) - 1), c.top);
    // The double edge right before the title shows that it starts exactly at top_col.
    EXPECT_EQ(Ch(c.top_col - 1, 10), '\xCD');
    if (!c.bottom.empty()) {
      EXPECT_EQ(Row(15, 24, 59), c.bottom);
    }
  }
  pc::ResetMachine();
  EXPECT_THROW(Error(13, 0), NoMoreKeys);  // no frame
  EXPECT_EQ(Ch(17, 10), ' ');
  EXPECT_EQ(Row(12, 18, 49), "           Отсутствуют PCT-файлы"_866);
}

TEST_F(MsgBox, WithoutFailureCodeAndTheToolkitTable) {
  EXPECT_THROW(Error(20, 2), NoMoreKeys);
  // ExitCode defaults to 0, and message 20 prints it at column 45 all the same.
  EXPECT_EQ(Row(13, 44, 48), " 0   ");
  pc::ResetMachine();
  EXPECT_THROW(ErrorT(2, 2), NoMoreKeys);
  EXPECT_EQ(Row(12, 18, 62), std::string(45, ' '));
  EXPECT_EQ(Row(13, 18, 62), std::string(45, ' '));
}

TEST_F(MsgBox, CodesOutsideTheTableAreRangeFailures) {
  Key('x');
  EXPECT_THROW(Error(0, 2), RunError);
  EXPECT_THROW(Error(21, 2), RunError);
  EXPECT_THROW(ErrorT(4, 2), RunError);
  // The code is checked before a key is read, so the queued one is left over.
  EXPECT_EQ(KeysLeft(), 1u);
}

}  // namespace
