/*
 * Drives the text-screen routines on an emulated machine and reads the result back from video
 * memory, cell by cell or as row strings. Colours live in the shared state ts, so a test sets them
 * before the drawing call that should use them. Tests that draw several cases on the same cells
 * reset the machine between them, so that an earlier picture cannot satisfy a later check.
 */
#include "core/cp866.h"
#include "screen_fixture.h"
#include "text_toolkit/txtscr.h"

namespace {

using TxtScr = ScreenTest;

TEST_F(TxtScr, SaveAndViewRestoreTheRectangleAndFreeTheBuffer) {
  Scribble();
  auto before = Screen();
  WndType w{10, 5, 40, 12};
  BufType buf;
  SaveWnd(w, buf, true);
  // Both corners belong to the window: rows 5 to 12 are 8, columns 10 to 40 are 31, and a cell
  // takes a character and an attribute byte, 496 bytes in all.
  EXPECT_EQ(buf.size(), 8u * 31u * 2u);
  SetTxtColor(4, 14, 1, 15);
  ClsWnd(w);
  WndType f = w;
  PutRmk(f, 2, " a ", " b ", true);
  PutTxt(f, MakeTxtBlock({"xyz"}, 5), 5);
  // Without a visible change here, the comparison after ViewWnd would pass even if nothing were
  // restored.
  ASSERT_NE(Screen(), before);
  ViewWnd(w, buf, true);
  EXPECT_EQ(Screen(), before);
  EXPECT_TRUE(buf.empty());
  // An emptied vector may keep its storage, so the capacity shows that the memory itself was given
  // up.
  EXPECT_EQ(buf.capacity(), 0u);
}

TEST_F(TxtScr, SaveBufferHoldsTheRowsOfCellsAndCanBeReused) {
  Scribble();
  WndType w{79, 24, 80, 25};
  BufType buf;
  SaveWnd(w, buf, true);
  const std::uint8_t* v = VideoMemory();
  // A screen row is 80 cells of 2 bytes, 160 in all. Column 79 of row 24 is therefore at 23 * 160
  // + 78 * 2, which is 23 * 160 + 156.
  std::vector<std::uint8_t> expect = {v[23 * 160 + 156], v[23 * 160 + 157], v[23 * 160 + 158], v[23 * 160 + 159],
                                      v[24 * 160 + 156], v[24 * 160 + 157], v[24 * 160 + 158], v[24 * 160 + 159]};
  EXPECT_EQ(buf, expect);
  // A smaller window saved into the same buffer.
  SaveWnd(WndType{1, 1, 1, 1}, buf, false);
  EXPECT_EQ(buf[0], v[0]);
  // With false the buffer keeps its size: the one-cell window needs 2 bytes, yet all 8 remain.
  EXPECT_EQ(buf.size(), 8u);
  // The window needs 8 bytes. With false a 2-byte buffer is not enlarged, and the call throws.
  BufType small(2);
  EXPECT_THROW(SaveWnd(w, small, false), RunError);
}

TEST_F(TxtScr, WindowsOffTheScreenAreRangeFailures) {
  // A menu record never filled in gives row and column 0.
  const WndType off[] = {{0, 0, 10, 3}, {5, 0, 10, 3}, {75, 24, 81, 25}, {1, 20, 10, 26}, {10, 5, 9, 6}};
  for (const WndType& w : off) {
    // 4000 bytes hold the full 80 by 25 screen, so a short buffer cannot be what makes ViewWnd
    // throw.
    BufType buf(4000);
    EXPECT_THROW(SaveWnd(w, buf, true), RunError) << int(w.x1) << "," << int(w.y1);
    EXPECT_THROW(ViewWnd(w, buf, false), RunError) << int(w.x1) << "," << int(w.y1);
    EXPECT_THROW(PutTxt(w, std::vector<Byte>(300), 10, 1), RunError) << int(w.x1) << "," << int(w.y1);
  }
}

TEST_F(TxtScr, ClsWndClearsOnlyTheWindowAndResetsTheConsoleWindow) {
  Scribble();
  SetTxtColor(1, 14, 11, 4);
  ClsWnd(WndType{5, 3, 7, 4});
  EXPECT_EQ(Row(3, 4, 8), std::string("") + Ch(4, 3) + "   " + Ch(8, 3));
  // The attribute is background * 16 + text colour: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(Attr(5, 3), 0x1E);
  EXPECT_EQ(Attr(7, 4), 0x1E);
  EXPECT_NE(Ch(5, 5), ' ');
  const auto& c = pc::M().con;
  EXPECT_EQ(c.wx1, 1);
  EXPECT_EQ(c.wy1, 1);
  EXPECT_EQ(c.wx2, 80);
  EXPECT_EQ(c.wy2, 25);
}

TEST_F(TxtScr, PutRmkDrawsTheDoubleFrame) {
  WndType w{2, 3, 8, 6};
  PutRmk(w, 2, "", "", false);
  EXPECT_EQ(Row(3, 2, 8), "\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Row(4, 2, 8), "\xBA     \xBA");
  EXPECT_EQ(Row(5, 2, 8), "\xBA     \xBA");
  EXPECT_EQ(Row(6, 2, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
  // The window is left as it was.
  EXPECT_EQ(w.x1, 2);
  EXPECT_EQ(w.y2, 6);
}

TEST_F(TxtScr, PutRmkStylesOutsideOneToSevenGiveSingleLines) {
  for (int z : {0, 1, 8, 255}) {
    // The three frames share one rectangle, so a leftover frame would hide a style that draws
    // nothing.
    pc::ResetMachine();
    WndType w{10, 10, 14, 12};
    PutRmk(w, static_cast<Byte>(z), "", "", false);
    EXPECT_EQ(Row(10, 10, 14), "\xDA\xC4\xC4\xC4\xBF") << z;
    EXPECT_EQ(Row(11, 10, 14), "\xB3   \xB3") << z;
    EXPECT_EQ(Row(12, 10, 14), "\xC0\xC4\xC4\xC4\xD9") << z;
  }
}

TEST_F(TxtScr, PutRmkShadedStylesHaveTwoColumnSidesAndBlankStyleUsesTheColours) {
  WndType w{10, 10, 15, 12};
  PutRmk(w, 4, "", "", false);
  EXPECT_EQ(Row(10, 10, 15), std::string(6, '\xB1'));
  // Sides two columns wide leave only 2 of the 6 columns for the interior.
  EXPECT_EQ(Row(11, 10, 15), "\xB1\xB1  \xB1\xB1");
  pc::ResetMachine();
  // Style 7 draws its frame with spaces, so only the attribute, 2 * 16 + 15 = 0x2F, makes it
  // visible.
  SetTxtColor(2, 15, 0, 7);
  PutRmk(w, 7, "", "", false);
  for (int x = 10; x <= 15; ++x) {
    EXPECT_EQ(Ch(x, 10), ' ');
    EXPECT_EQ(Attr(x, 10), 0x2F);
    EXPECT_EQ(Attr(x, 12), 0x2F);
  }
  EXPECT_EQ(Attr(11, 11), 0x07);  // interior untouched; style 7 has one-column sides
  EXPECT_EQ(Attr(10, 11), 0x2F);
}

TEST_F(TxtScr, PutRmkCaptionColumns) {
  WndType w{17, 10, 63, 15};
  std::string_view top = " ОШИБКА! "_866;
  std::string_view bottom = " [Esc]-отменить, [Enter]-продолжить "_866;
  ASSERT_EQ(top.size(), 9u);
  ASSERT_EQ(bottom.size(), 36u);
  // The bottom caption is passed before the top one. The top one starts at (17 + 63 - 9) / 2 =
  // 35.5, which goes to the even column 36.
  PutRmk(w, 2, bottom, top, false);
  EXPECT_EQ(Row(10, 35, 45), "\xCD" + std::string(top) + "\xCD");
  EXPECT_EQ(Row(15, 23, 60), "\xCD" + std::string(bottom) + "\xCD");
  // An even sum rounds to the exact middle; a half goes to the even column.
  pc::ResetMachine();
  WndType v{1, 1, 10, 3};
  PutRmk(v, 1, "", "ab", false);  // (1 + 10 - 2) / 2 = 4.5 -> 4
  EXPECT_EQ(Row(1, 3, 6),
            "\xC4"
            "ab\xC4");
  pc::ResetMachine();
  WndType u{1, 1, 12, 3};
  PutRmk(u, 1, "", "abc", false);  // (1 + 12 - 3) / 2 = 5
  EXPECT_EQ(Row(1, 4, 8),
            "\xC4"
            "abc\xC4");
}

TEST_F(TxtScr, PutRmkInterior) {
  struct Case {
    Byte z;
    WndType in;
  } cases[] = {
      {1, {3, 15, 44, 23}}, {2, {3, 15, 44, 23}}, {3, {4, 15, 43, 23}}, {6, {4, 15, 43, 23}}, {7, {4, 15, 43, 23}}};
  for (const Case& c : cases) {
    // A fresh window for each style, because true makes PutRmk shrink its argument to the
    // interior. Styles 1 and 2 take one column off each side, styles 3, 6 and 7 take two; the rows
    // always move in by one.
    WndType w{2, 14, 45, 24};
    PutRmk(w, c.z, "", "", true);
    EXPECT_EQ(w.x1, c.in.x1) << int(c.z);
    EXPECT_EQ(w.y1, c.in.y1) << int(c.z);
    EXPECT_EQ(w.x2, c.in.x2) << int(c.z);
    EXPECT_EQ(w.y2, c.in.y2) << int(c.z);
  }
}

TEST_F(TxtScr, PutTxtStoresRecordCharactersAndKeepsAttributes) {
  SetTxtColor(1, 14, 0, 7);
  WndType w{5, 2, 10, 4};
  ClsWnd(w);
  auto block = MakeTxtBlock({"abcdefgh", "xy", "123456"}, 8);
  // A record is a length byte plus 8 characters, so three records take 27 bytes and the second
  // begins at index 9.
  ASSERT_EQ(block.size(), 27u);
  EXPECT_EQ(block[9], 2);  // length byte of record 2
  // A colour other than that of ClsWnd, so the 0x1E checks below prove that PutTxt writes
  // characters alone.
  SetTxtColor(4, 15, 0, 7);
  PutTxt(w, block.data(), 8);
  EXPECT_EQ(Row(2, 5, 10), "abcdef");
  // The zero bytes after "xy" in the record are copied too; the length byte does not stop the
  // copy.
  EXPECT_EQ(Row(3, 5, 10), std::string("xy\0\0\0\0", 6));  // shown as blanks
  EXPECT_EQ(Row(4, 5, 10), "123456");
  EXPECT_EQ(Attr(5, 2), 0x1E);
  EXPECT_EQ(Attr(10, 4), 0x1E);
  EXPECT_EQ(Ch(11, 2), ' ');
  // From a later record on.
  PutTxt(WndType{5, 2, 10, 2}, TxtRecord(block, 8, 3), 8);
  EXPECT_EQ(Row(2, 5, 10), "123456");
  // The owning form reads nothing beyond the block.
  PutTxt(WndType{5, 2, 12, 4}, block, 8, 2);
  // Starting at record 2, the window's three rows get records 2 and 3 and then zeros. The columns
  // past the 8 characters of a record would not exist here, as the window is exactly 8 wide.
  EXPECT_EQ(Row(2, 5, 12), std::string("xy\0\0\0\0\0\0", 8));
  EXPECT_EQ(Row(3, 5, 12), std::string("123456\0\0", 8));
  EXPECT_EQ(Row(4, 5, 12), std::string(8, '\0'));
}

TEST_F(TxtScr, ColourPairs) {
  SetTxtColor(11, 4, 1, 14);
  EXPECT_EQ(TextAttr(), 0x34);  // background 11 takes effect as 3
  // The swap works on the stored pairs, which keep 11 unreduced, so a second swap brings back the
  // first state exactly.
  InversColor();
  EXPECT_EQ(ts.BkColor, 1);
  EXPECT_EQ(ts.TxtColor, 14);
  EXPECT_EQ(ts.IBkColor, 11);
  EXPECT_EQ(ts.ITxtColor, 4);
  EXPECT_EQ(TextAttr(), 0x1E);
  InversColor();
  EXPECT_EQ(ts.BkColor, 11);
  EXPECT_EQ(ts.ITxtColor, 14);
  EXPECT_EQ(TextAttr(), 0x34);
}

TEST_F(TxtScr, CursorShapeFromStartUp) {
  ResetTxtScr();
  SetCursorShape(11, 12);
  // The shape must be set before this call, which remembers it as the one to bring back.
  InitTxtScr();
  EXPECT_EQ(ts.VidMem, 0xB800);
  SetCursorShape(3, 4);
  CursorOnOff(0);
  Byte s = 0, e = 0;
  GetCursorShape(s, e);
  EXPECT_EQ(s, 16);
  EXPECT_EQ(e, 0);
  // The value 2 leaves the cursor hidden. Only the 1 below restores a shape, and it is the 11 and
  // 12 seen at start-up, not the later 3 and 4.
  CursorOnOff(2);
  GetCursorShape(s, e);
  EXPECT_EQ(s, 16);
  CursorOnOff(1);
  GetCursorShape(s, e);
  EXPECT_EQ(s, 11);
  EXPECT_EQ(e, 12);
}

TEST_F(TxtScr, BeepIsOneToneOf220HzFor100ms) {
  Beep();
  ASSERT_EQ(fe_->tones.size(), 1u);
  EXPECT_EQ(fe_->tones[0], std::make_pair(220, 100));
}

}  // namespace
