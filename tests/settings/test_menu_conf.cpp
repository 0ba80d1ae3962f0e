/*
 * Runs the configuration pull-down from a key script and checks what it leaves in the settings.
 * Each test queues its keys first, then calls Config, which takes one key at each wait. The script
 * has to end with the Esc that closes the menu, because a wait with no key left throws
 * RunawayWaits.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "model/state.h"
#include "settings/menu_conf.h"

namespace {

std::string S(std::string_view v) { return std::string(v); }

using ConfigTest = DialogTest;

// Choice boxes open on a fixed entry, not on the stored value, so Enter alone turns EGA into
// SVGAMED, while the text prompts keep 2.5 and the directory. Twelve Enters open and confirm the
// six items; the thirteenth opens item 6 again.
TEST_F(ConfigTest, EnterAloneWalksTheSixItemsAndStaysOnTheLast) {
  cfg.dir = "  c:\\data ";
  cfg.BMPcolor = S(words::kBmpScreen);
  cfg.Drv = "EGA";
  cfg.ScPr = S(words::kPrinter);
  cfg.Scl = 2.5;
  cfg.Border = S(words::kOff);
  // Items 1 to 6 with Enter in each box, then item 6 once more with its
  // other entry.
  Keys({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kRight,
        kEnter, kEsc});
  next_ = Config(Item(2));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.dir, "C:\\DATA");  // unchanged text, still trimmed and upper-cased
  EXPECT_EQ(cfg.BMPcolor, S(words::kBmpBW));
  EXPECT_EQ(cfg.Drv, "SVGAMED");
  EXPECT_EQ(lev.nISOmax, 46);
  EXPECT_EQ(cfg.ScPr, S(words::kScreenOnly));
  EXPECT_EQ(cfg.Scl, 2.5);
  EXPECT_EQ(cfg.Border, S(words::kOff));
  EXPECT_EQ(next_, 3);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(ConfigTest, EscInAChoiceStoresTheEntryCurrentAtTheStart) {
  cfg.BMPcolor = S(words::kBmpScreen);
  cfg.Drv = "EGA";
  cfg.ScPr = S(words::kPrinter);
  cfg.Border = S(words::kOff);
  // Esc in a box also moves the bar on: the next Enter opens item 3 without a Down. The single
  // Down after item 4 steps over the stretch, item 5.
  Keys({kDown, kEnter, kLeft, kEsc,           // item 2: moved, then Esc
        kEnter, kLeft, kLeft, kLeft, kEsc,    // item 3: to EGA, then Esc
        kEnter, kRight, kEsc,                 // item 4: to the printer, then Esc
        kDown, kEnter, kRight, kEsc, kEsc});  // item 6: to "ВЫКЛ.", then Esc
  next_ = Config(Item(2));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.BMPcolor, S(words::kBmpBW));
  EXPECT_EQ(cfg.Drv, "SVGAMED");
  EXPECT_EQ(lev.nISOmax, 46);
  EXPECT_EQ(cfg.ScPr, S(words::kScreenOnly));
  EXPECT_EQ(cfg.Border, S(words::kOn));
}

TEST_F(ConfigTest, DriverDecidesTheMostLevels) {
  struct Case {
    int lefts;  // from "SVGAMED"
    const char* drv;
    int max;
  } cases[] = {{3, "EGA", 26}, {2, "VGA", 36}, {1, "SVGALO", 46}, {-1, "SVGAHI", 60}};
  for (const Case& c : cases) {
    Keys({kDown, kDown, kEnter});
    // With -1 this loop does nothing and the single Right below is sent instead. Each pass counts
    // from SVGAMED again, whatever driver the last one stored.
    for (int i = 0; i < c.lefts; ++i) Keys({kLeft});
    if (c.lefts < 0) Keys({kRight});
    Keys({kEnter, kEsc});
    next_ = Config(Item(2));
    EXPECT_EQ(cfg.Drv, c.drv);
    EXPECT_EQ(lev.nISOmax, c.max) << c.drv;
  }
}

TEST_F(ConfigTest, OutputChoiceStoresTheExactBytes) {
  Keys({kDown, kDown, kDown, kEnter, kRight, kEnter, kEsc});
  next_ = Config(Item(2));
  EXPECT_EQ(cfg.ScPr, S(words::kPrinter));
  // The printer is stored by now, yet Enter alone gives the screen, the entry the box starts on.
  Keys({kDown, kDown, kDown, kEnter, kEnter, kEsc});
  next_ = Config(Item(2));
  EXPECT_EQ(cfg.ScPr, S(words::kScreenOnly));
}

TEST_F(ConfigTest, EscInTheDirectoryPromptKeepsWhatWasTyped) {
  cfg.dir = "OLD";
  Keys({kEnter, kCtrlY});
  Type("  c:\\new ");
  Keys({kEsc, kEsc});
  next_ = Config(Item(2));
  EXPECT_EQ(cfg.dir, "C:\\NEW");
}

TEST_F(ConfigTest, StretchOutOfBoundsOrMalformedIsRefused) {
  cfg.Scl = 1.0;
  Keys({kDown, kDown, kDown, kDown, kEnter, kCtrlY});
  // 0 and values too small for a 6-byte real (read as 0) have no picture.
  for (const char* refused : {"1001", "-1", "1,5", "0", "0.00", "1e-45"}) {
    Type(refused);
    Keys({kEnter});
  }
  // Only the first text needed Ctrl-Y. After a refusal typing starts afresh, otherwise 0.75 would
  // be joined to the refused text.
  Type("0.75");
  Keys({kEnter, kEsc});
  next_ = Config(Item(2));
  EXPECT_EQ(Beeps(), 6);
  EXPECT_EQ(cfg.Scl, 0.75);
}

TEST_F(ConfigTest, EscInTheStretchPromptKeepsTheValue) {
  cfg.Scl = 2.5;
  Keys({kDown, kDown, kDown, kDown, kEnter, kCtrlY});
  Type("7");
  Keys({kEsc, kEsc});
  next_ = Config(Item(2));
  EXPECT_EQ(cfg.Scl, 2.5);
}

}  // namespace
