// The level menu and isoline marking, and the tone legend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contour/legend.h"
#include "core/cp866.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "grid_fixture.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

constexpr ViewPortType kWnd{20, 10, 419, 309, true};

class Legend : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Running out of keys while waiting ends the test's call.
    InstallFakeFrontend();
    ResetGrphScr();
    SetCprc();
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    SetColor(7);
    cfg.Grd = std::string(words::kOff);
    cfg.Border = std::string(words::kOff);
    // F = x on a 5 by 5 grid: vertical isolines.
    MakeGrid(
        5, 5,
        [](int i, int j) {
          return std::pair<float, float>{static_cast<float>(i - 3), static_cast<float>(j - 3)};
        },
        [](int i, int) { return static_cast<float>(i - 3); });
    trf.sf = 1.0;
    SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
    lev.zeroF = 0.25F;
    lev.nISO = 3;
    lev.LevISO[1] = -0.5;
    lev.LevISO[2] = 0.25;
    lev.LevISO[3] = 0.5;
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    ScreenTest::TearDown();
  }
  static void Keys(std::string_view s) {
    for (char c : s) PushKey(key::Typed(static_cast<std::uint8_t>(c)));
  }
  static std::vector<std::uint8_t> Screen() { return pc::Frame().pixels; }
  static int CountAll(int c) { return Count(ViewPortType{0, 0, GetMaxX(), GetMaxY(), true}, c); }
};

TEST(LegendTexts, LevelItemAndBandLimit) {
  ResetGrphScr();
  SetCprc();
  EXPECT_EQ(LevelItemText(3, 0.5), " 3:  5.00E-01");
  EXPECT_EQ(LevelItemText(12, -1250), "12: -1.25E+03");
  EXPECT_EQ(BandLimitText(0.0F), " 0.00E+00");
}

TEST_F(Legend, EscAtOnceRemovesMenuAndPrompts) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto before = Screen();
  Keys("\x1b");
  LevelsL(kWnd);
  EXPECT_EQ(Screen(), before);
}

TEST_F(Legend, MarkedIsolineTurnsWhite) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  ASSERT_EQ(CountAll(ClrMrk), 0);
  const int red = CountAll(ClrLvP);
  // Level 2 (at zeroF: drawn in ClrLvP); the pointer of the text
  // placement then waits with the line marked.
  PushKey(key::ExtendedKey(key::kDown));
  Keys("\r");
  EXPECT_THROW(LevelsL(kWnd), ProgramExit);
  EXPECT_GT(CountAll(ClrMrk), 0);
  EXPECT_EQ(CountAll(ClrMrk) + CountAll(ClrLvP), red);
}

TEST_F(Legend, LevelBelowZeroTurnsWhiteFromItsOwnColour) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  const int blue = CountAll(ClrLvM), red = CountAll(ClrLvP);
  ASSERT_GT(blue, 0);
  // Level 1 (-0.5, below zeroF) at once; the pointer then waits.
  Keys("\r");
  EXPECT_THROW(LevelsL(kWnd), ProgramExit);
  EXPECT_GT(CountAll(ClrMrk), 0);
  EXPECT_EQ(CountAll(ClrMrk) + CountAll(ClrLvM), blue);
  EXPECT_EQ(CountAll(ClrLvP), red);
}

TEST_F(Legend, PromptsAndLevelListWhileChoosing) {
  SetCprc();
  PaintLImage(cfg.Grd.Value(), kWnd);
  EXPECT_THROW(LevelsL(kWnd), ProgramExit);
  // The title above the first item, the items 12 pixels apart from
  // (x2 + 16, y1 + 12), the first one highlighted; the prompts in the strip.
  const int x = kWnd.x2 + 16;
  std::vector<Byte> shown, want;
  GetImage(x - 1, kWnd.y1, GetMaxX(), kWnd.y1 + 12 * 3 + 8, shown);
  GetImage(0, GetMaxY() - 20, GetMaxX(), GetMaxY(), want);
  const std::vector<Byte> strip = want;
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, GetMaxX(), GetMaxY());
  SetColor(7);
  OutTextXY(x, kWnd.y1, " Уровни:"_866);
  SetFillStyle(SolidFill, 7);
  Bar(x - 1, kWnd.y1 + 11, x + 8 * 13 + 1, kWnd.y1 + 20);
  SetColor(0);
  OutTextXY(x, kWnd.y1 + 12, " 1: -5.00E-01");
  SetColor(7);
  OutTextXY(x, kWnd.y1 + 24, " 2:  2.50E-01");
  OutTextXY(x, kWnd.y1 + 36, " 3:  5.00E-01");
  OutTextXY(0, GetMaxY() - 20, "            ВЫБЕРЕТЕ УРОВЕНЬ И НАЖМИТЕ [Enter]"_866);
  OutTextXY(0, GetMaxY() - 8, "Активируется режим маркировки изолиний. ДЛЯ ВЫХОДА - [Esc]."_866);
  std::vector<Byte> list;
  GetImage(x - 1, kWnd.y1, GetMaxX(), kWnd.y1 + 12 * 3 + 8, list);
  EXPECT_EQ(shown, list);
  GetImage(0, GetMaxY() - 20, GetMaxX(), GetMaxY(), want);
  EXPECT_EQ(strip, want);
}

TEST_F(Legend, MarkIsTakenBackAfterThePlacement) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto before = Screen();
  // Level 2, Esc in the pointer, Esc in the menu.
  PushKey(key::ExtendedKey(key::kDown));
  Keys("\r\x1b\x1b");
  LevelsL(kWnd);
  EXPECT_EQ(Screen(), before);
}

TEST_F(Legend, ToneLegendIsDrawnAndRemoved) {
  for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s);
  PaintLImage(cfg.Grd.Value(), kWnd);
  // The legend is on the screen while the pointer waits: the script runs out
  // of keys there.
  EXPECT_THROW(LevelsS(kWnd), ProgramExit);
  // Swatch frame of band 1 at columns x2+11..x2+30, rows y1-2..y1+13.
  EXPECT_EQ(Pixel(kWnd.x2 + 11, kWnd.y1 - 2), 7);
  EXPECT_EQ(Pixel(kWnd.x2 + 20, kWnd.y1 + 5), 0);  // empty pattern inside
  // Band 8 is solid colour 11 inside its frame.
  EXPECT_EQ(Pixel(kWnd.x2 + 20, kWnd.y1 + 5 + 42 * 7), 11);
}

TEST_F(Legend, ToneLegendTextsOfTheBands) {
  SetCprc();
  for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s) / 4;
  EXPECT_THROW(LevelsS(kWnd), ProgramExit);
  // Band m: "- m", then its lower and upper limit, at column x2 + 43 and
  // rows y1 + 6, 16, 26 below the band's offset 42 (m - 1).
  const int x = kWnd.x2 + 43;
  std::vector<Byte> shown, want;
  GetImage(x, kWnd.y1, GetMaxX(), GetMaxY() - 21, shown);
  SetFillStyle(SolidFill, 0);
  Bar(x, kWnd.y1, GetMaxX(), GetMaxY() - 21);
  SetColor(7);
  const char* limits[] = {" 0.00E+00", " 2.50E-01", " 5.00E-01", " 7.50E-01", " 1.00E+00",
                          " 1.25E+00", " 1.50E+00", " 1.75E+00", " 2.00E+00"};
  for (int m = 1; m <= 8; ++m) {
    const int r = 42 * (m - 1);
    OutTextXY(x, kWnd.y1 + 6 + r, "- " + std::to_string(m));
    OutTextXY(x, kWnd.y1 + 16 + r, limits[m - 1]);
    OutTextXY(x, kWnd.y1 + 26 + r, limits[m]);
  }
  GetImage(x, kWnd.y1, GetMaxX(), GetMaxY() - 21, want);
  EXPECT_EQ(shown, want);
}

TEST_F(Legend, ToneLegendIsRemovedAfterThePlacement) {
  for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s);
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto before = Screen();
  Keys("\x1b");
  LevelsS(kWnd);
  EXPECT_EQ(Screen(), before);
}

}  // namespace
