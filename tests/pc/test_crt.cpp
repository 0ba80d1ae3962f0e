#include <gtest/gtest.h>

#include "fake_frontend.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "reset.h"

namespace {

using key::ExtendedKey;

// Keys for the console; waiting on an empty queue ends the call under test.

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
  }
  void TearDown() override { pc::SetFrontend(nullptr); }
  static char At(int x, int y) { return static_cast<char>(VideoMemory()[(y - 1) * 160 + (x - 1) * 2]); }
  static int AttrAt(int x, int y) { return VideoMemory()[(y - 1) * 160 + (x - 1) * 2 + 1]; }
  FakeFrontend* fe_ = nullptr;
};

TEST_F(Console, WritesInTheWindowWrapAndScroll) {
  TextBackground(11);  // mod 8 gives cyan
  TextColor(14);
  EXPECT_EQ(TextAttr(), 0x3E);
  Window(10, 5, 12, 6);
  ClrScr();
  Write("abcdefg");
  // Three columns, two rows: "abc" "def" then "g" scrolled the window up.
  EXPECT_EQ(At(10, 5), 'd');
  EXPECT_EQ(At(12, 5), 'f');
  EXPECT_EQ(At(10, 6), 'g');
  EXPECT_EQ(At(11, 6), ' ');
  EXPECT_EQ(AttrAt(11, 6), 0x3E);
  EXPECT_EQ(At(9, 5), ' ');
  EXPECT_EQ(AttrAt(9, 5), 0x07);
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(Console, WritingTheLastCellScrollsTheScreen) {
  GotoXY(1, 1);
  Write("top");
  GotoXY(80, 25);
  Write("x");
  EXPECT_EQ(At(80, 24), 'x');
  EXPECT_EQ(At(1, 1), ' ');
}

TEST_F(Console, InvalidWindowAndPositionsAreIgnored) {
  Window(5, 5, 4, 6);
  GotoXY(80, 25);
  Write("z");
  EXPECT_EQ(At(80, 24), 'z');  // the window stayed the whole screen
  Window(1, 1, 10, 10);
  GotoXY(3, 3);
  GotoXY(11, 1);
  EXPECT_EQ(WhereX(), 3);
}

TEST_F(Console, ExtendedKeysArriveAsZeroThenScan) {
  pc::M().kbd.queue.push_back(ExtendedKey(key::kUp));
  pc::M().kbd.queue.push_back({'a', 30});
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());  // the scan code waits
  EXPECT_EQ(ReadKey(), key::kUp);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
  EXPECT_THROW(ReadKey(), ProgramExit);
}

TEST_F(Console, ToneLastsForTheDelaysWhileItSounds) {
  Sound(220);
  Delay(60);
  Delay(40);
  NoSound();
  NoSound();
  ASSERT_EQ(fe_->tones.size(), 1u);
  EXPECT_EQ(fe_->tones[0], std::make_pair(220, 100));
}

TEST_F(Console, VgaColourRegistersAtStartUp) {
  Byte dac[768];
  GetRGB(0, 256, dac);
  EXPECT_EQ(dac[14 * 3 + 0], 63);  // yellow
  EXPECT_EQ(dac[14 * 3 + 2], 21);
  EXPECT_EQ(dac[6 * 3 + 1], 21);   // brown
  EXPECT_EQ(dac[31 * 3], 63);      // last grey
  EXPECT_EQ(dac[32 * 3 + 2], 63);  // first hue: blue
  EXPECT_EQ(dac[248 * 3], 0);
}

}  // namespace
