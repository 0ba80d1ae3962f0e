/*
 * Runs the style dialog from key scripts, together with its two helpers: the level text check
 * IsLevelText and the number prompt LoadNm. A script first picks a style, then walks the menu of
 * that style, and the tests check the levels, the edited mark and the colour pairs left behind.
 * The keys must match the waits exactly: too few throw RunawayWaits, and leftovers fail
 * AllKeysRead.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "model/state.h"
#include "pc/keys.h"
#include "settings/menu_style.h"

namespace {

std::string S(std::string_view v) { return std::string(v); }

TEST(IsLevelText, AcceptsAutoAndNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"AUTO", true},   {"0", true},     {"-1.5", true},  {"1E3", true},
      {".5", true},     {"  2", true},   {"auto", false},  // the caller upper-cases first
      {"1,5", false},   {"", false},     {"?", false},    {"1E", false},
      {"AUTO1", false}, {"1e50", false},  // beyond the 6-byte real
  };
  for (const Case& c : cases) EXPECT_EQ(IsLevelText(c.text), c.ok) << '"' << c.text << '"';
}

// The style dialog over a directory with the grid A.XY chosen.
class StyleTest : public DialogTest {
 protected:
  // The base set-up goes first, since it installs the front-end that Keys fills. With a grid and a
  // function file chosen, a test can go straight to the style menu.
  void SetUp() override {
    DialogTest::SetUp();
    PutGridA();
    cfg.XYfile = "A.XY";
    cfg.Ffile = "FA.F2D";
  }
};

TEST_F(StyleTest, GridFileThatFailsItsCheckPointsTheMainMenuAtFiles) {
  cfg.XYfile = "NONE.XY";
  SetTxtColor(1, 14, 11, 4);
  Keys({kEnter});  // the message box
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(next_, 3);
  // The check leaves (11, 4, 1, 15); the dialog swaps the pair once.
  EXPECT_EQ(ts.BkColor, 1);
  // The test began with 14; the 15 comes from the check, and the swap brings it to the front.
  EXPECT_EQ(ts.TxtColor, 15);
  EXPECT_EQ(ts.IBkColor, 11);
  EXPECT_EQ(ts.ITxtColor, 4);
  EXPECT_EQ(cfg.XYfile, "?");
}

// Unlike the choice boxes of the configuration menu, Esc here stores nothing.
TEST_F(StyleTest, EscInTheStyleMenuKeepsTheStyle) {
  cfg.Stl = S(words::kTone);
  cfg.grdOn = 1;
  Keys({kRight, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(cfg.Stl, S(words::kTone));
  EXPECT_EQ(cfg.grdOn, 1);
  EXPECT_EQ(next_, 5);
  EXPECT_EQ(ts.BkColor, 1);
  EXPECT_EQ(ts.TxtColor, 14);
}

TEST_F(StyleTest, GridAloneStoresOnlyTheStyle) {
  cfg.grdOn = 1;
  lev.mnLv = "7";
  // One Left from the starting entry reaches the grid style. It has no menu of its own, so the
  // dialog ends without an Esc.
  Keys({kLeft, kEnter});
  next_ = Style(Item(4), Item(5));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.Stl, S(words::kGrid));
  EXPECT_EQ(cfg.grdOn, 0);
  EXPECT_EQ(lev.mnLv, "7");
  EXPECT_EQ(next_, 5);
}

TEST_F(StyleTest, EscInTheGridChoiceGivesOn) {
  cfg.Grd = S(words::kOff);
  // The box starts on the "on" entry and Esc stores that one, although Right had moved to "off".
  // Starting from "off" shows that a value was really written.
  Keys({kEnter, kEnter, kRight, kEsc, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(cfg.Grd, S(words::kOn));
  Keys({kEnter, kEnter, kRight, kEnter, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(cfg.Grd, S(words::kOff));
}

TEST_F(StyleTest, LevelTextIsAutoOrANumber) {
  lev.EditIso = S(words::kEdited);
  // minimum: «auto»; maximum: «1,5» is refused, then «-2.5»; zero: «0.5».
  Keys({kEnter, kDown, kEnter, kCtrlY});
  Type("auto");
  Keys({kEnter, kEnter, kCtrlY});
  Type("1,5");
  Keys({kEnter});
  Keys({kEnter});  // the "?" shown again, refused again
  Keys({kCtrlY});
  Type(" -2.5 ");
  // The first Enter accepts -2.5 and moves the bar on; the second opens the zero level.
  Keys({kEnter, kEnter, kCtrlY});
  Type("0.5");
  Keys({kEnter, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(lev.mnLv, "AUTO");
  EXPECT_EQ(lev.mxLv, "-2.5");
  EXPECT_EQ(lev.zrLv, "0.5");
  EXPECT_EQ(lev.zeroF, 0.5f);
  // This comes from the minimum and maximum; the zero level alone would leave the table marked as
  // edited.
  EXPECT_EQ(lev.EditIso, S(words::kNotEdited));
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(StyleTest, RefusedLevelShowsAQuestionMark) {
  Keys({kEnter, kDown, kEnter, kCtrlY});
  Type("1,5");
  Keys({kEnter, kEsc, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(Beeps(), 1);
  // The prompt under "Мин. уровень" (43, 6) opens again with "?" at the
  // start of its field, column 48; the box ends at column 67.
  std::string shown = "║    ?" + std::string(18, ' ') + "║";
  // The screen is saved at each wait, before the key is taken. The last one is the menu waiting
  // for the final Esc, so the one before it shows the reopened prompt.
  EXPECT_NE(dfe_->screens[dfe_->screens.size() - 2].find(shown), std::string::npos);
  // Esc leaves the text unchecked: the "?" stays.
  EXPECT_EQ(lev.mnLv, "?");
}

// Esc skips both the check and the upper-casing, but the table is marked unedited however the
// prompt was closed.
TEST_F(StyleTest, EscInAMinimumPromptStillMarksTheTableUnedited) {
  lev.EditIso = S(words::kEdited);
  lev.mnLv = "AUTO";
  Keys({kEnter, kDown, kEnter, kCtrlY});
  Type("abc");
  Keys({kEsc, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(lev.mnLv, "abc");  // as edited, unchecked
  EXPECT_EQ(lev.EditIso, S(words::kNotEdited));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(StyleTest, ZeroLevelAutoGivesZero) {
  lev.zeroF = 3;
  lev.EditIso = S(words::kEdited);
  // Up wraps from the first item to the end of the menu: one Up reaches the table, two the count,
  // three the zero level.
  Keys({kEnter, kUp, kUp, kUp, kEnter, kCtrlY});
  Type("auto");
  Keys({kEnter, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(lev.zrLv, "AUTO");
  EXPECT_EQ(lev.zeroF, 0.0f);
  EXPECT_EQ(lev.EditIso, S(words::kEdited));  // the zero level keeps the table
}

TEST_F(StyleTest, CountPromptNamesTheLimitAndRefusesMore) {
  lev.nISOmax = 26;  // driver EGA
  cfg.Drv = "EGA";
  lev.nISO = 10;
  lev.EditIso = S(words::kEdited);
  Keys({kEnter, kUp, kUp, kEnter, kCtrlY});
  // 27 is one above the limit and is refused with a beep; 26, the limit itself, is accepted. The
  // second number needs no Ctrl-Y, as typing after the refusal starts afresh.
  Type("27");
  Keys({kEnter});
  Type("26");
  Keys({kEnter, kEsc});
  next_ = Style(Item(4), Item(5));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(lev.nISO, 26);
  EXPECT_EQ(lev.EditIso, S(words::kNotEdited));
  bool caption = false;
  for (const std::string& s : dfe_->screens)
    if (s.find("══ Введите число <=26══╗") != std::string::npos) caption = true;
  EXPECT_TRUE(caption);
}

TEST_F(StyleTest, ToneMaximumClosesTheDialog) {
  // The tone menu starts at the minimum, so no Down is needed. There is no closing Esc either: if
  // accepting the maximum did not end the dialog, the next wait would throw.
  Keys({kRight, kEnter, kEnter, kCtrlY});
  Type("1");
  Keys({kEnter, kEnter, kCtrlY});
  Type("2");
  Keys({kEnter});
  next_ = Style(Item(4), Item(5));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.Stl, S(words::kTone));
  EXPECT_EQ(lev.mnLv, "1");
  EXPECT_EQ(lev.mxLv, "2");
  EXPECT_EQ(next_, 5);
}

TEST_F(StyleTest, TableTooLongForTheDriverIsNotEdited) {
  lev.nISOmax = 26;
  cfg.Drv = "EGA";
  lev.nISO = 30;
  lev.EditIso = S(words::kNotEdited);
  // Up goes to the table item. With 30 levels against a limit of 26 it shows the message instead
  // of the editor, and the second Enter closes that.
  Keys({kEnter, kUp, kEnter, kEnter, kEsc});  // message 17, then Esc
  next_ = Style(Item(4), Item(5));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(lev.nISO, 30);
  EXPECT_EQ(lev.EditIso, S(words::kNotEdited));
}

// LoadNm in integer mode under item 1 of a one-item menu.
class LoadNmTest : public DialogTest {};

TEST_F(LoadNmTest, IntegerBoundsAreTheRealBoundsRounded) {
  struct Case {
    const char* typed;
    bool ok;
  } cases[] = {{"1", true}, {"60", true}, {"0", false}, {"61", false}, {"30", true}};
  MnuType m;
  SetMenu(m, "0", "0", "item", "", 10, 5, 1);
  for (const Case& c : cases) {
    std::string nm = "keep";
    Real rl = 7;
    Integer in = 5;
    // The prompt opens with the current number, 5, which has to be cleared or "60" would be added
    // to it.
    Keys({kCtrlY});
    Type(c.typed);
    Keys({kEnter});
    // A refused number keeps the prompt open, so it takes an Esc to leave, and the integer stays
    // 5.
    if (!c.ok) Keys({kEsc});
    char k = LoadNm(nm, rl, in, m, " n ", 1.0, 60.0, 1, 24, 5, kNmInt, 0, 0);
    EXPECT_EQ(k, c.ok ? key::kEnter : key::kEsc) << c.typed;
    EXPECT_EQ(in, c.ok ? std::stoi(c.typed) : 5) << c.typed;
    // Integer mode writes only the integer; the text and the real passed along must come back
    // untouched.
    EXPECT_EQ(nm, "keep");
    EXPECT_EQ(rl, 7);
  }
}

TEST_F(LoadNmTest, LeavesTheScreenAsItFoundIt) {
  MnuType m;
  SetMenu(m, "0", "0", "item", "", 10, 5, 1);
  std::string before = pc::TextScreenUtf8();
  std::string nm = "abc";
  Real rl = 0;
  Integer in = 0;
  Keys({kEsc});
  LoadNm(nm, rl, in, m, " Введите уровень "_866, 0, 0, 1, 24, 5, kNmText, 0, 0);
  EXPECT_EQ(pc::TextScreenUtf8(), before);
  EXPECT_EQ(ts.BkColor, 7);  // the box colours stay for the caller
  EXPECT_EQ(ts.TxtColor, 0);
}

}  // namespace
