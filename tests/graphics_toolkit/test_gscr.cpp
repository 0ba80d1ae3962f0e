/*
 * Checks window frames, clearing, colours, key repeat and the opening of graphics modes by reading
 * back pixels, records and the emulated machine's state. Drawing tests first set a line colour or
 * flood the screen, so that pixels painted, cleared and left alone can be told apart. Pg both
 * draws a frame and shrinks the window record passed to it, so its tests check the two together.
 * OpenGraph takes its driver and mode from the shared record gs, which has to be filled in before
 * the call.
 */
#include <filesystem>

#include "graph_fixture.h"
#include "graphics_toolkit/gscr.h"
#include "pc/crt.h"
#include "pc/fonts.h"

namespace {

using Toolkit = GraphScreen;

void Fill(int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, GetMaxX(), GetMaxY());
}

TEST_F(Toolkit, PgWithoutTicksOrTitleFramesAndShrinks) {
  Fill(2);
  SetColor(14);
  ViewPortType w;
  SetGWnd(w, 0, 0, 519, 449, true);
  Pg(w, "", 0, 0);
  // Without ticks the record loses one pixel at the left, right and bottom and two at the top.
  EXPECT_EQ(w.x1, 1);
  EXPECT_EQ(w.y1, 2);
  EXPECT_EQ(w.x2, 518);
  EXPECT_EQ(w.y2, 448);
  for (int x = 0; x <= 519; ++x) {
    EXPECT_EQ(Px(x, 0), 14) << x;  // top edge: no ticks below it
    EXPECT_EQ(Px(x, 1), x == 0 || x == 519 ? 14 : 2) << x;
    // The title box starts at 519 - (0 + 5) * 8 = 479, and even an empty title clears one column
    // there.
    EXPECT_EQ(Px(x, 449), x == 479 ? 0 : 14) << x;  // the empty title's column
  }
  for (int y = 445; y <= 453; ++y) EXPECT_EQ(Px(479, y), 0) << y;
  EXPECT_EQ(Px(479, 444), 2);
  EXPECT_EQ(Px(479, 454), 2);
  // The strip under an earlier title is cleared, the frame drawn over it.
  EXPECT_EQ(Px(1, 446), 0);
  EXPECT_EQ(Px(478, 452), 0);
  EXPECT_EQ(Px(480, 452), 2);
  EXPECT_EQ(Px(1, 444), 2);
  EXPECT_EQ(GetColor(), 7);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x2, GetMaxX());
}

TEST_F(Toolkit, PgTicksRunDownFromTheTopAndRightFromTheLeft) {
  SetColor(15);
  ViewPortType w;
  SetGWnd(w, 10, 10, 110, 90, true);
  // Ticks start one spacing from the corner: 10 + 20 = 30 along the top and 10 + 40 = 50 down the
  // left. The series stop before 110 and 90, which are the far edges.
  Pg(w, "", 20, 40);
  // Top ticks five pixels long at x = 30, 50, 70, 90; none in between.
  for (int x : {30, 50, 70, 90}) {
    for (int y = 10; y <= 14; ++y) EXPECT_EQ(Px(x, y), 15) << x << "," << y;
    EXPECT_EQ(Px(x, 15), 0);
  }
  EXPECT_EQ(Px(40, 11), 0);
  // Left ticks four pixels long at y = 50 (a tick at 80 would lie on the far edge).
  for (int x = 10; x <= 13; ++x) EXPECT_EQ(Px(x, 50), 15) << x;
  EXPECT_EQ(Px(14, 50), 0);
  EXPECT_EQ(w.x1, 15);
  EXPECT_EQ(w.y1, 15);
  EXPECT_EQ(w.x2, 109);
  EXPECT_EQ(w.y2, 89);
}

TEST_F(Toolkit, PgTicksStopBeforeTheFarEdge) {
  // A spacing equal to the width (or the height) draws no tick at all.
  SetColor(15);
  ViewPortType w;
  SetGWnd(w, 10, 10, 110, 90, true);
  Pg(w, "", 100, 80);
  for (int x = 11; x <= 109; ++x)
    for (int y = 11; y <= 14; ++y) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
  for (int y = 11; y <= 89; ++y)
    for (int x = 11; x <= 13; ++x) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
  // The spacings still decide the shrinking.
  EXPECT_EQ(w.x1, 15);
  EXPECT_EQ(w.y1, 15);
}

TEST_F(Toolkit, PgWritesTheTitleAcrossTheLowerEdge) {
  SetColor(14);
  ViewPortType w;
  SetGWnd(w, 0, 0, 519, 449, true);
  const std::string title = "AB";
  Pg(w, title, 0, 0);
  // tx is 519 - 7 * 8 = 463 and ty is 445, so the 8-pixel glyphs straddle the frame line at 449.
  const int tx = 519 - (2 + 5) * 8, ty = 449 - 4;
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        bool set = pc::kFont8x8[static_cast<unsigned char>(title[i])][r] & (0x80 >> b);
        ASSERT_EQ(Px(tx + 8 * i + b, ty + r), set ? 7 : 0) << i << " " << r << " " << b;
      }
  EXPECT_EQ(Px(tx + 16, 449), 0);    // the box column after the title
  EXPECT_EQ(Px(tx - 1, 449), 14);    // the frame line left of the box
  EXPECT_EQ(Px(519 - 39, 449), 14);  // and right of it
  EXPECT_EQ(w.y2, 444);
}

TEST_F(Toolkit, ASecondPgWorksOnTheShrunkRecord) {
  SetColor(15);
  ViewPortType w;
  SetGWnd(w, 0, 0, 200, 100, true);
  Pg(w, "", 0, 0);
  // The record now holds (1, 2, 199, 99), so this frame nests inside the first; redrawing the same
  // frame needs a fresh SetGWnd.
  Pg(w, "", 0, 0);  // in colour 7, which the first one left
  EXPECT_EQ(Px(0, 0), 15);
  EXPECT_EQ(Px(1, 2), 7);  // corner of the second frame
  EXPECT_EQ(Px(1, 50), 7);
  EXPECT_EQ(Px(2, 50), 0);
  EXPECT_EQ(w.x1, 2);
  EXPECT_EQ(w.y1, 4);
}

TEST_F(Toolkit, ClsGWndClearsAndLeavesTheWholeScreen) {
  Fill(3);
  ViewPortType w;
  SetGWnd(w, 10, 20, 30, 40, false);
  // The small viewport must not limit or shift the clearing, nor survive it.
  SetViewPort(5, 5, 50, 50, true);
  ClsGWnd(w);
  EXPECT_EQ(Px(10, 20), 0);
  EXPECT_EQ(Px(30, 40), 0);
  EXPECT_EQ(Px(31, 40), 3);
  EXPECT_EQ(Px(10, 19), 3);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.y2, GetMaxY());
  EXPECT_TRUE(vp.Clip);
}

TEST_F(Toolkit, ClearRectClearsItsScreenRectangleEdgesIncluded) {
  Fill(3);
  // With this viewport active, coordinates taken relative to it would clear from (15, 25) instead
  // of (10, 20).
  SetViewPort(5, 5, 50, 50, true);
  ClearRect(10, 20, 30, 40);
  for (int x = 9; x <= 31; ++x)
    for (int y = 19; y <= 41; ++y) {
      const bool inside = x >= 10 && x <= 30 && y >= 20 && y <= 40;
      ASSERT_EQ(Px(x, y), inside ? 0 : 3) << x << "," << y;
    }
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.x2, GetMaxX());
  // Corners beyond the 16-bit coordinates are a range failure, not a wrap.
  try {
    // Cut to 16 bits, 70000 would become 4464 and a real rectangle would be cleared.
    ClearRect(0, 0, 70000, 10);
    ADD_FAILURE() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kErrRange);
  }
  EXPECT_EQ(Px(0, 0), 3);
}

TEST_F(Toolkit, SetGColorSetsTheDrawingColours) {
  SetGColor(0, 7, 11);
  EXPECT_EQ(gs.GBkClr, 0);
  EXPECT_EQ(gs.GLClr, 7);
  EXPECT_EQ(gs.GFClr, 11);
  EXPECT_EQ(GetColor(), 7);
  Bar(0, 0, 3, 3);
  EXPECT_EQ(Px(2, 2), 11);
}

TEST_F(Toolkit, FastKeyTogglesTheRepeatRate) {
  FastKey(On);
  EXPECT_EQ(pc::M().kbd.typematic_rate, 4);
  EXPECT_EQ(pc::M().kbd.typematic_delay, 0);
  FastKey(Off);
  EXPECT_EQ(pc::M().kbd.typematic_rate, 0x0C);
  EXPECT_EQ(pc::M().kbd.typematic_delay, 1);
  // A value other than On and Off leaves the rate as it was.
  FastKey(7);
  EXPECT_EQ(pc::M().kbd.typematic_rate, 0x0C);
}

TEST_F(Toolkit, GetRGBReadsTheColourRegisters) {
  TRGBSet rgb;
  GetRGB(rgb);
  // The index is a register number: colour 6 reaches register 20 through the palette.
  EXPECT_EQ(rgb[20].r, 42);  // brown, behind colour 6
  EXPECT_EQ(rgb[20].g, 21);
  EXPECT_EQ(rgb[20].b, 0);
  EXPECT_EQ(rgb[63].r, 63);
}

TEST_F(Toolkit, OpenGraphOpensTheInstalledDrivers) {
  CloseGraph();
  gs.grDriver = VESA;
  gs.grMode = 3;
  OpenGraph("title");
  EXPECT_EQ(GetMaxX(), 799);
  EXPECT_EQ(GetMaxColorCount(), 16);
  gs.grDriver = SVGA;
  gs.grMode = SVGAHi;
  OpenGraph("title");
  EXPECT_EQ(GetMaxX(), 1023);
  EXPECT_EQ(GetMaxColorCount(), 256);
}

TEST_F(Toolkit, OpenGraphReportsAModeThatCannotBeOpenedAndEnds) {
  CloseGraph();
  auto empty = std::filesystem::temp_directory_path() / ("zerk_gs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  // The first case finds no driver file; the other two have the files but ask for a mode 9 that
  // cannot be opened.
  struct Case {
    Integer driver, mode;
    std::string path;
  } cases[] = {{kDrvVGA, 2, empty.string()}, {kDrvEGA, 9, ZERK_DRIVER_DIR}, {SVGA, 9, ZERK_DRIVER_DIR}};
  for (const auto& c : cases) {
    // Each case starts on a cleared text screen, since the message lines are read from the top.
    TextMode(3);
    gs.grDriver = c.driver;
    gs.grMode = c.mode;
    gs.bgiPath = c.path;
    // Answers the message's wait for a key; OpenGraph then ends the program with code 0 even
    // though the mode failed.
    Keys("x");
    try {
      OpenGraph("TITLE LINE");
      ADD_FAILURE() << "no exit";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(pc::M().kbd.queue.empty());
    std::string screen = pc::TextScreenUtf8();
    std::string lines[4];
    std::size_t at = 0;
    for (auto& line : lines) {
      std::size_t end = screen.find('\n', at);
      line = screen.substr(at, end - at);
      at = end + 1;
    }
    // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    auto trimmed = [](const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); };
    EXPECT_EQ(trimmed(lines[0]), "");
    EXPECT_EQ(trimmed(lines[1]), "TITLE LINE");
    EXPECT_EQ(trimmed(lines[2]), "    ОШИБКА! Возможно неверно задан тип граф. драйвера");
    EXPECT_EQ(trimmed(lines[3]), "    Конец работы. Нажми любую клавишу...");
    EXPECT_EQ(pc::M().mode, pc::DisplayMode::kText);
  }
  std::filesystem::remove_all(empty);
}

TEST(FillPatterns, SetPixelsGrowFromEmptyToSolid) {
  const int want[8] = {0, 1, 4, 10, 16, 32, 48, 64};
  for (int k = 0; k < 8; ++k) {
    int n = 0;
    // Each byte is one row of eight pixels, so a solid pattern counts 8 * 8 = 64.
    for (Byte row : Fpt[k]) n += __builtin_popcount(row);
    EXPECT_EQ(n, want[k]) << k;
  }
}

}  // namespace
