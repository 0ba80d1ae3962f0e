/*
 * Draws through the graphics calls and checks what is left in the frame buffer, in the list of
 * characters remembered beside it, and in the palette and colour registers. The Graph fixture
 * resets the state and installs a fake front-end, and a test opens a mode with Open before it
 * draws. Drawing goes through viewport coordinates, while Px and CountNonZero read pc::Frame() in
 * screen coordinates, so offsets and clipping are judged independently of the calls that apply
 * them. FillPolyTest and Images derive from the fixture and repeat their tests for each polygon or
 * number of colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "fake_frontend.h"
#include "pc/crt.h"
#include "pc/fonts.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "reset.h"

namespace {

class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
  }
  void TearDown() override {
    // The front-end is detached first, so the graphics reset runs with none installed.
    pc::SetFrontend(nullptr);
    pc::ResetGraphics();
  }
  // Opens a mode from the bundled driver files; true on success.
  static bool Open(Integer driver, Integer mode) {
    // InitGraph takes driver and mode by reference and overwrites the driver on failure. The
    // by-value parameters serve as scratch copies, so callers can pass constants.
    InitGraph(driver, mode, ZERK_DRIVER_DIR);
    // Reading GraphResult resets it, so after a failed Open the error code is no longer there to
    // be read.
    return GraphResult() == grOk;
  }
  // Takes screen coordinates, whatever the viewport, and does not check them. Rows follow each
  // other without padding: on a 640 wide screen (5, 7) is at 7 * 640 + 5 = 4485.
  static int Px(int x, int y) { return pc::Frame().pixels[static_cast<std::size_t>(y) * pc::Frame().width + x]; }
  // Covers the whole screen, so an exact count also proves that nothing was drawn elsewhere.
  // Pixels painted in colour 0 do not show up in it.
  static int CountNonZero() {
    int n = 0;
    for (auto p : pc::Frame().pixels) n += p != 0;
    return n;
  }
  // Kept for its record of mode changes; not to be used once TearDown has removed the front-end.
  FakeFrontend* fe_ = nullptr;
};

// --- driver files and modes ----------------------------------------------------

TEST(DriverTable, ParsesOnlyWellFormedTables) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"ZERK graphics driver 1\nVGA 2 640 480 16\n", true},
      {"ZERK graphics driver 1\r\n# comment\r\n\r\nSVGA256 4 1024 768 256\r\n", true},
      {"ZERK graphics driver 2\nVGA 2 640 480 16\n", false},    // wrong magic
      {"ZERK graphics driver 1\n", false},                      // no modes
      {"ZERK graphics driver 1\nVGA 2 640 480\n", false},       // short line
      {"ZERK graphics driver 1\nVGA 2 640 480 16 x\n", false},  // trailing field
      {"ZERK graphics driver 1\nVGA 2 640 480 8\n", false},     // colours
      {"ZERK graphics driver 1\nVGA 2 0 480 16\n", false},      // width
      {"", false},
  };
  for (const auto& c : cases) {
    std::vector<pc::DriverMode> modes;
    EXPECT_EQ(pc::ParseDriverTable(c.text, modes), c.ok) << c.text;
  }
  // The cases above check only the verdict; this parse checks that each field lands in its own
  // member.
  std::vector<pc::DriverMode> modes;
  ASSERT_TRUE(pc::ParseDriverTable("ZERK graphics driver 1\nSVGA256 4 1024 768 256\n", modes));
  // Must stop the test on failure, because modes[0] is read next.
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].name, "SVGA256");
  EXPECT_EQ(modes[0].mode, 4);
  EXPECT_EQ(modes[0].width, 1024);
  EXPECT_EQ(modes[0].height, 768);
  EXPECT_EQ(modes[0].colours, 256);
}

TEST_F(Graph, OpensTheFiveModesOfTheProgram) {
  struct Case {
    const char* user;  // installed driver, or nullptr
    Integer driver, mode;
    int width, height, colours;
  } cases[] = {
      {nullptr, kDrvEGA, 1, 640, 350, 16}, {nullptr, kDrvVGA, 2, 640, 480, 16}, {"VESA16", 0, 3, 800, 600, 16},
      {"SVGA256", 0, 3, 800, 600, 256},    {"SVGA256", 0, 4, 1024, 768, 256},
  };
  for (const auto& c : cases) {
    // SVGA256 is installed twice in this loop, and its second installation must give a number that
    // still opens the driver.
    Integer driver = c.user ? InstallUserDriver(c.user) : c.driver;
    ASSERT_TRUE(Open(driver, c.mode)) << c.width;
    EXPECT_EQ(pc::M().mode, pc::DisplayMode::kGraphics);
    EXPECT_EQ(GetMaxX(), c.width - 1);
    EXPECT_EQ(GetMaxY(), c.height - 1);
    EXPECT_EQ(GetMaxColorCount(), c.colours);
    // One byte a pixel whatever the number of colours: 640 x 350 in 16 colours takes 224000 bytes.
    EXPECT_EQ(pc::Frame().pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    CloseGraph();
    EXPECT_EQ(pc::M().mode, pc::DisplayMode::kText);
  }
  // Five modes, each with one change into graphics and one back to text.
  EXPECT_EQ(fe_->modes.size(), 10u);
}

TEST_F(Graph, InstalledDriversKeepTheirNumbersUntilTheTableIsFull) {
  EXPECT_EQ(InstallUserDriver("SVGA256"), 33);
  EXPECT_EQ(InstallUserDriver("VESA16"), 34);
  EXPECT_EQ(InstallUserDriver("svga256"), 33);  // installed again on every entry
  // With the two drivers above these eight fill the table at ten entries. Only the range of their
  // numbers is checked.
  for (int k = 0; k < 8; ++k) EXPECT_GT(InstallUserDriver(std::string("X") + std::to_string(k)), 34);
  EXPECT_EQ(InstallUserDriver("ONEMORE"), grError);
  // A full table refuses new names only; a known one is still found.
  EXPECT_EQ(InstallUserDriver("VESA16"), 34);
}

TEST_F(Graph, InitGraphFailuresReportTheirCode) {
  // The process id keeps test programs running side by side out of each other's directory.
  auto empty = std::filesystem::temp_directory_path() / ("zerk_nodrv_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  struct Case {
    Integer driver, mode;
    std::string path;
    Integer result;
  } cases[] = {
      {kDrvVGA, 2, empty.string(), grFileNotFound},
      {kDrvEGA, 1, empty.string() + "\\", grFileNotFound},
      {kDrvEGA, 7, ZERK_DRIVER_DIR, grInvalidMode},
      {kDrvSVGA256, 3, ZERK_DRIVER_DIR, grInvalidDriver},  // not installed
      {5, 0, ZERK_DRIVER_DIR, grInvalidDriver},
  };
  for (const auto& c : cases) {
    // Copies, because a failing InitGraph stores the error code in driver, and c.driver is still
    // needed for the message.
    Integer driver = c.driver, mode = c.mode;
    InitGraph(driver, mode, c.path);
    EXPECT_EQ(GraphResult(), c.result) << c.driver << " " << c.path;
    EXPECT_EQ(driver, c.result);
    EXPECT_EQ(GraphResult(), grOk);  // reading resets it
    EXPECT_FALSE(GraphActive());
    EXPECT_EQ(pc::M().mode, pc::DisplayMode::kText);
  }
  // A refused InitGraph must not reach the front-end at all, so no mode change is recorded.
  EXPECT_EQ(fe_->modes.size(), 0u);
  std::filesystem::remove_all(empty);
}

// --- lines -------------------------------------------------------------------

TEST_F(Graph, LinesIncludeBothEndsAndDoNotDependOnDirection) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{10, 10, 10, 10}, {10, 10, 20, 10},     {10, 10, 10, 30}, {5, 5, 25, 15},
               {5, 40, 25, 30},  {100, 100, 103, 140}, {50, 50, 40, 55}, {0, 0, 639, 479}};
  for (const auto& c : cases) {
    ClearDevice();
    SetColor(12);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Px(c.x1, c.y1), 12);
    EXPECT_EQ(Px(c.x2, c.y2), 12);
    // One pixel for each step along the longer axis, without gaps or doubled pixels: (5,5)-(25,15)
    // gives max(20, 10) + 1 = 21.
    EXPECT_EQ(CountNonZero(), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    // A copy, since the frame buffer itself is cleared and drawn over next.
    std::vector<std::uint8_t> forward = pc::Frame().pixels;
    ClearDevice();
    Line(c.x2, c.y2, c.x1, c.y1);
    // Ties in rounding show a dependence on direction: (5,5)-(25,15) climbs half a row a column,
    // so every second column lies exactly between two rows and must go to the same one both ways.
    EXPECT_EQ(pc::Frame().pixels, forward) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

// Each line is drawn once on the full screen as the reference and once through the viewport.
// Inside it the two must agree exactly, which a line restarted from its rounded clipping points
// would not ensure, as its slope could change.
TEST_F(Graph, LinesAreClippedToTheViewportPixelForPixel) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  const int vx1 = 100, vy1 = 80, vx2 = 199, vy2 = 159;
  // Among them are lines with both ends outside that still cross the viewport, one that misses it
  // (row 300) and one wholly inside.
  struct Case {
    int x1, y1, x2, y2;  // screen pixels
  } cases[] = {{50, 120, 300, 120}, {150, 0, 150, 479}, {0, 0, 639, 479},    {90, 70, 250, 100},
               {210, 60, 80, 200},  {0, 300, 600, 300}, {120, 100, 130, 110}};
  for (const auto& c : cases) {
    // The previous case left the small viewport set, and the reference line must not be clipped by
    // it.
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    ClearDevice();
    SetColor(9);
    Line(c.x1, c.y1, c.x2, c.y2);
    std::vector<std::uint8_t> full = pc::Frame().pixels;
    ClearDevice();
    SetViewPort(vx1, vy1, vx2, vy2, true);
    // The same screen line in viewport coordinates: (50, 120) becomes (-50, 40).
    Line(c.x1 - vx1, c.y1 - vy1, c.x2 - vx1, c.y2 - vy1);
    for (int y = 0; y <= GetMaxY(); ++y)
      for (int x = 0; x <= GetMaxX(); ++x) {
        bool inside = x >= vx1 && x <= vx2 && y >= vy1 && y <= vy2;
        // 640 is the width of the mode opened above. Outside the viewport nothing may be drawn,
        // even where the reference has the line.
        int want = inside ? full[static_cast<std::size_t>(y) * 640 + x] : 0;
        ASSERT_EQ(Px(x, y), want) << x << "," << y << " line " << c.x1 << "," << c.y1;
      }
  }
}

TEST_F(Graph, PixelsAndClearsUseTheViewport) {
  ASSERT_TRUE(Open(kDrvEGA, 1));
  // Both corners belong to the viewport, so it is 10 x 10 pixels and (9, 9) is its last one.
  SetViewPort(10, 20, 19, 29, true);
  PutPixel(0, 0, 5);
  PutPixel(9, 9, 6);
  PutPixel(10, 0, 7);  // outside: clipped
  PutPixel(-1, 0, 7);
  EXPECT_EQ(Px(10, 20), 5);
  EXPECT_EQ(Px(19, 29), 6);
  EXPECT_EQ(CountNonZero(), 2);
  EXPECT_EQ(GetPixel(0, 0), 5);
  // Screen (0, 0), left and above of the viewport, where nothing was drawn.
  EXPECT_EQ(GetPixel(-10, -20), 0);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  // Planted outside the small viewport, so that a clear that goes too far would wipe it.
  PutPixel(5, 5, 3);
  SetViewPort(10, 20, 19, 29, true);
  ClearViewPort();
  EXPECT_EQ(CountNonZero(), 1);
  EXPECT_EQ(Px(5, 5), 3);
}

TEST_F(Graph, ViewportsOffTheScreenKeepTheirOriginOrAreRefused) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  SetViewPort(-5, 10, 20, 30, true);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, -5);
  PutPixel(5, 0, 4);  // screen (0, 10)
  PutPixel(4, 0, 4);  // off the screen
  EXPECT_EQ(Px(0, 10), 4);
  EXPECT_EQ(CountNonZero(), 1);
  // A refusal sets grError and leaves the earlier viewport in force, origin -5 included.
  SetViewPort(30, 10, 20, 30, true);  // reversed: refused
  EXPECT_EQ(GraphResult(), grError);
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, -5);
}

// --- fills -----------------------------------------------------------------------

TEST_F(Graph, PatternFillsAreAlignedToTheScreen) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  const FillPatternType pat = {0x08, 0x80, 0x24, 0x01, 0x80, 0x24, 0x01, 0x10};
  SetFillPattern(pat, 11);
  // An origin that is no multiple of 8 either way, so a pattern aligned to the viewport or to the
  // bar would differ from one aligned to the screen.
  SetViewPort(3, 5, 200, 200, true);
  Bar(0, 0, 20, 13);   // screen 3..23 x 5..18
  Bar(21, 0, 40, 13);  // its right neighbour
  for (int y = 5; y <= 18; ++y)
    for (int x = 3; x <= 43; ++x) {
      // The row comes from the screen y and the bit from the screen x, leftmost bit first. At (12,
      // 8) that is pat[0] = 0x08 and 0x80 >> 4 = 0x08, so the pixel is lit.
      bool set = pat[y & 7] & (0x80 >> (x & 7));
      ASSERT_EQ(Px(x, y), set ? 11 : 0) << x << "," << y;
    }
  EXPECT_EQ(Px(44, 5), 0);
  // Row 5 of the pattern is 0x24, whose bit for column 2 is set, so a bar starting one column
  // early would light this pixel.
  EXPECT_EQ(Px(2, 5), 0);
}

TEST_F(Graph, PatternClearBitsPaintColourZero) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  // Colour 2 lies underneath, so a clear bit that left the pixel alone would show 2 instead of 0.
  SetFillStyle(SolidFill, 2);
  Bar(0, 0, 15, 7);
  // Columns 0 to 3 of each eight are set and 4 to 7 clear; x = 12 is column 4 of the second eight.
  SetFillPattern({0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}, 14);
  Bar(0, 0, 15, 7);
  EXPECT_EQ(Px(0, 0), 14);
  EXPECT_EQ(Px(4, 0), 0);
  EXPECT_EQ(Px(12, 7), 0);
}

TEST_F(Graph, FillPolyDrawsTheOutlineInTheLineColourAndFillsInside) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  SetColor(15);
  SetFillStyle(SolidFill, 4);
  SetViewPort(100, 100, 300, 300, true);
  // The first corner is not repeated at the end: FillPoly must draw the closing side itself.
  PointType square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  FillPoly(4, square);
  for (int y = 105; y <= 125; ++y)
    for (int x = 105; x <= 125; ++x) {
      int want = 0;
      // The viewport moves the square to 110..120 both ways. Its border carries the line colour,
      // and the fill begins one pixel further in.
      if (x >= 110 && x <= 120 && y >= 110 && y <= 120) want = (x == 110 || x == 120 || y == 110 || y == 120) ? 15 : 4;
      ASSERT_EQ(Px(x, y), want) << x << "," << y;
    }
  // A triangle: inside filled, outside the hypotenuse untouched.
  ClearDevice();
  // The hypotenuse is x + y = 40, so (20, 20) lies on it and (25, 25) is beyond it.
  PointType tri[3] = {{0, 0}, {40, 0}, {0, 40}};
  FillPoly(3, tri);
  EXPECT_EQ(Px(110, 110), 4);
  EXPECT_EQ(Px(100, 100), 15);
  EXPECT_EQ(Px(120, 120), 15);  // on the hypotenuse
  EXPECT_EQ(Px(125, 125), 0);
  // Patterned cells sharing an edge show no seam inside.
  ClearDevice();
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 11);
  PointType q1[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  PointType q2[4] = {{16, 0}, {32, 0}, {32, 16}, {16, 16}};
  FillPoly(4, q1);
  FillPoly(4, q2);
  for (int x = 101; x < 132; ++x) {
    if (x == 116) continue;               // the shared outline
    // For x = 101 the bit is 0x80 >> 5 = 0x04, which 0x55 contains, so the pixel is lit. Both
    // cells must follow this one rule, or a seam would appear between them.
    bool set = 0x55 & (0x80 >> (x & 7));  // row 105: pattern row 1
    EXPECT_EQ(Px(x, 105), set ? 11 : 0) << x;
  }
}

// Polygons with vertices on the scan lines where one edge ends and the next
// begins: the rows through such a vertex must be filled across, the rows
// above and below it no wider than the polygon. Each pixel is judged by its
// centre against the polygon itself: well inside it is filled, well outside
// untouched, and only pixels near the outline may go either way.
struct PolyCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<PointType> pts;
};

// Coordinates stay within 0..41, which leaves the test's scan from -3 to 45 a margin on all sides.
// Neighbouring corners must differ, as DistanceToOutline divides by the length of the side.
const PolyCase kPolyCases[] = {
    // Its left and right corners on one row: two edges end there, two begin.
    {"Diamond", {{20, 0}, {40, 20}, {20, 40}, {0, 20}}},
    // A cell of a curvilinear grid: four corners on four rows.
    {"CurvilinearCell", {{3, 2}, {37, 9}, {31, 30}, {6, 25}}},
    // Corners on the same row on both sides, passed through downward.
    {"Hexagon", {{10, 0}, {30, 0}, {40, 15}, {30, 30}, {10, 30}, {0, 15}}},
    // A dent from below: an edge ends and the next begins at its tip.
    {"Chevron", {{0, 0}, {40, 0}, {40, 30}, {20, 12}, {0, 30}}},
    // A corner in the middle of a straight side.
    {"CornerMidEdge", {{0, 0}, {20, 10}, {40, 20}, {0, 20}}},
    // A sliver of a cell, two pixels thick at most.
    {"Sliver", {{0, 0}, {40, 3}, {41, 5}, {1, 2}}},
};

// Counts the sides crossed by a ray going right from the point; an odd number means inside. For
// the diamond and (20, 20) only the side (40,20)-(20,40) counts, crossed at x = 40, so the point
// is inside.
bool InsidePolygon(const std::vector<PointType>& p, double x, double y) {
  bool in = false;
  // j trails i by one corner and starts at the last, which brings in the closing side.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const double xi = p[i].X, yi = p[i].Y, xj = p[j].X, yj = p[j].Y;
    // An end exactly on the ray's row counts as not below it, so a corner shared by two sides is
    // not counted twice. A horizontal side never passes the first test, which also keeps the
    // division from meeting a zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The shortest distance from the point to a side, taken over all sides including the closing one.
// It has no sign, so InsidePolygon must tell which side of the outline the point is on.
double DistanceToOutline(const std::vector<PointType>& p, double x, double y) {
  double best = 1e9;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PointType& a = p[i];
    const PointType& b = p[(i + 1) % p.size()];
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // How far along the side the foot of the perpendicular falls, 0 at a and 1 at b. From (20, 20)
    // to the diamond's (20,0)-(40,20) it is 400 / 800 = 0.5, the point (30, 10), at a distance of
    // about 14.1.
    double t = ((x - a.X) * dx + (y - a.Y) * dy) / (dx * dx + dy * dy);
    // A foot beyond either end is pulled back to the corner, so the distance is to the side and
    // not to its endless line.
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(a.X + t * dx - x, a.Y + t * dy - y));
  }
  return best;
}

// GoogleTest finds this by the type of its argument and prints the name for a parameter instead of
// its raw bytes. It must stay in the namespace of PolyCase.
void PrintTo(const PolyCase& c, std::ostream* os) { *os << c.name; }

class FillPolyTest : public Graph, public ::testing::WithParamInterface<PolyCase> {};

TEST_P(FillPolyTest, FillsInsideAndNothingOutside) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  const std::vector<PointType>& pts = GetParam().pts;
  SetColor(15);
  SetFillStyle(SolidFill, 4);
  // Keeps the negative coordinates scanned below on the screen: x = -3 is screen column 97.
  SetViewPort(100, 50, 300, 200, true);
  FillPoly(static_cast<int>(pts.size()), pts.data());
  int filled = 0;
  for (int y = -3; y <= 45; ++y)
    for (int x = -3; x <= 45; ++x) {
      const int px = Px(x + 100, y + 50);
      const double d = DistanceToOutline(pts, x, y);
      filled += px == 4;
      if (d <= 1.0) {
        // Near the outline the line colour, the fill and the background are all accepted, except a
        // fill more than 0.75 outside the polygon.
        EXPECT_FALSE(px == 4 && !InsidePolygon(pts, x, y) && d > 0.75) << x << "," << y;
        continue;
      }
      EXPECT_EQ(px, InsidePolygon(pts, x, y) ? 4 : 0) << x << "," << y;
    }
  // The sliver's long sides are about 1.9 apart, so none of its inner points is more than 1.0 from
  // the outline, and this count alone shows that it was filled.
  EXPECT_GT(filled, 0);
}

// The last argument names each test after its polygon instead of its index, as in
// FillsInsideAndNothingOutside/Diamond.
INSTANTIATE_TEST_SUITE_P(Graph, FillPolyTest, ::testing::ValuesIn(kPolyCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- text ------------------------------------------------------------------------

TEST_F(Graph, TextUsesTheFontGlyphsAndLeavesClearBitsAlone) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  // A coloured ground under the text, so that clear glyph bits painted in 0 would be noticed.
  SetFillStyle(SolidFill, 2);
  Bar(0, 0, 100, 30);
  SetColor(14);
  // The escape ends at 80 because z is no hex digit. A code above 127 is included to exercise the
  // upper half of the font.
  const std::string text = "A\x80z";
  OutTextXY(8, 16, text);
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b) {
        // Without the cast a signed char would turn 0x80 into a negative index.
        bool set = pc::kFont8x8[static_cast<unsigned char>(text[i])][r] & (0x80 >> b);
        ASSERT_EQ(Px(8 + 8 * i + b, 16 + r), set ? 14 : 2) << i << " " << r << " " << b;
      }
}

TEST_F(Graph, TextDrawsOnlyCharactersWhoseCellFitsTheViewport) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  SetColor(15);
  SetViewPort(0, 0, 19, 7, true);   // room for two cells and a half
  OutTextXY(0, 0, "\xDB\xDB\xDB");  // full blocks
  EXPECT_EQ(Px(0, 0), 15);
  EXPECT_EQ(Px(15, 7), 15);
  // The third cell would cover columns 16 to 23 and the viewport ends at 19, so it is left out
  // whole, not cut at the edge.
  for (int x = 16; x < 24; ++x) EXPECT_EQ(Px(x, 0), 0) << x;
  OutTextXY(0, 1, "\xDB");  // cell one row too low
  EXPECT_EQ(Px(0, 8), 0);
}

// --- texts remembered as characters --------------------------------------------

std::string Chars(const std::vector<pc::ScreenChar>& v) {
  // Joined in list order, so comparing the result checks the order of the characters as well as
  // which are there.
  std::string s;
  for (const auto& c : v) s += static_cast<char>(c.code);
  return s;
}

TEST_F(Graph, RemembersEachDrawnCharacterWithItsColours) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  SetFillStyle(SolidFill, 7);
  // The text covers 100..123 by 50..57, so the bar shows one pixel beyond it on each side.
  Bar(99, 49, 99 + 8 * 3 + 1, 58);  // a highlight bar behind the text
  SetColor(0);
  OutTextXY(100, 50, "A\x80z");
  SetColor(14);
  SetViewPort(10, 10, 300, 300, true);
  OutTextXY(2, 4, "Hi");  // viewport-relative
  const auto& t = pc::ScreenTexts();
  // HiA-text order comes from the place on the screen, not from the time of drawing: "Hi" was
  // drawn last.
  ASSERT_EQ(Chars(t), "HiA\x80z");  // reading order: the upper text first
  // Positions are kept in screen coordinates: 2 + 10 across and 4 + 10 down.
  EXPECT_EQ(t[0].x, 12);
  EXPECT_EQ(t[0].y, 14);
  EXPECT_EQ(t[1].x, 20);
  EXPECT_EQ(t[0].colour, 14);
  EXPECT_EQ(t[0].back, 0);
  EXPECT_EQ(t[2].x, 100);
  EXPECT_EQ(t[4].x, 116);
  EXPECT_EQ(t[3].colour, 0);
  EXPECT_EQ(t[3].back, 7);
}

TEST_F(Graph, ForgetsCharactersWhosePixelsChange) {
  // Each case starts from "ABCD" in cells of 8 x 8 at the top left: A at columns 0..7, B at 8..15,
  // C at 16..23, D at 24..31.
  struct Case {
    const char* what;
    void (*draw)();
    std::string left;
  } cases[] = {
      {"nothing", [] {}, "ABCD"},
      {"bar across B's middle",
       [] {
         SetFillStyle(SolidFill, 4);
         Bar(8, 3, 15, 4);
       },
       "ACD"},
      {"a pixel of D's glyph",
       [] {
         // Finds the first set bit of the glyph and recolours just that pixel, which is enough for
         // D to be forgotten.
         for (int r = 0; r < 8; ++r)
           for (int b = 0; b < 8; ++b)
             if (pc::kFont8x8[static_cast<unsigned char>('D')][r] & (0x80 >> b)) return PutPixel(24 + b, r, 9);
       },
       "ABC"},
      {"a cursor's edge beside D",
       [] {
         // Covers D's last column, 31, and D is still kept.
         SetFillStyle(SolidFill, 7);
         Bar(31, 0, 39, 7);
       },
       "ABCD"},
      {"a line behind D, off its glyph",
       [] {
         SetColor(4);
         Line(24, 7, 31, 7);
       },
       "ABCD"},
      {"two columns beside D",
       [] {
         // One column more than in the case of the cursor's edge, 30 as well as 31, and D is
         // forgotten.
         SetFillStyle(SolidFill, 7);
         Bar(30, 0, 39, 7);
       },
       "ABC"},
      {"same colour pixel on a set bit",
       [] {
         // The pixel gets the text's own colour 15, so nothing on the screen changes; a write
         // alone must not forget A.
         for (int r = 0; r < 8; ++r)
           for (int b = 0; b < 8; ++b)
             if (pc::kFont8x8[static_cast<unsigned char>('A')][r] & (0x80 >> b)) return PutPixel(b, r, 15);
       },
       "ABCD"},
      {"bar over C and D",
       [] {
         SetFillStyle(SolidFill, 0);
         Bar(17, 3, 40, 4);
       },
       "AB"},
      {"clear of a viewport",
       [] {
         SetViewPort(8, 0, 15, 7, true);
         ClearViewPort();
         SetViewPort(0, 0, 639, 479, true);
       },
       "ACD"},
      {"xor of a copy",
       [] {
         // The block is XORed onto its own source, so every pixel becomes 0 and all four
         // characters vanish.
         std::vector<Byte> b;
         GetImage(0, 0, 31, 7, b);
         PutImage(0, 0, b, XORPut);
       },
       ""},
      {"device clear", [] { ClearDevice(); }, ""},
      {"text over A",
       [] {
         SetColor(2);
         OutTextXY(0, 0, "Q");
       },
       "QBCD"},
      {"text half over A",
       [] {
         // Q covers columns 4 to 11 and so damages both A and B.
         SetColor(2);
         OutTextXY(4, 0, "Q");
       },
       "QCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening the mode again gives each case a blank screen and an empty list of characters.
    ASSERT_TRUE(Open(kDrvVGA, 2));
    SetColor(15);
    OutTextXY(0, 0, "ABCD");
    ASSERT_EQ(Chars(pc::ScreenTexts()), "ABCD");
    c.draw();
    EXPECT_EQ(Chars(pc::ScreenTexts()), c.left);
  }
}

// A text taken as an image block and put elsewhere (a typed block moved
// on the picture) is still known as characters where it stands now, and
// so are the texts of a block put back where it was taken.
TEST_F(Graph, CharactersMovedAsAnImageStayKnown) {
  struct Placed {
    std::string chars;
    // In screen coordinates. The text sits two rows down in the block, so a block put at (213,
    // 101) shows it at (213, 103).
    int x0, y0;  // of the first character
  };
  // Each case gets the block of the text taken, then wiped off with it.
  struct Case {
    const char* what;
    void (*move)(std::vector<Byte>& block);
    Placed want;
  } cases[] = {
      {"copied elsewhere", [](std::vector<Byte>& b) { PutImage(213, 101, b, CopyPut); }, {"AB", 213, 103}},
      {"put with xor on a blank place", [](std::vector<Byte>& b) { PutImage(40, 40, b, XORPut); }, {"AB", 40, 42}},
      {"put with xor over a bar: other pixels",
       [](std::vector<Byte>& b) {
         // XOR with the bar gives 14 ^ 4 = 10 for the glyphs and 4 around them, which is not the
         // picture that was taken.
         SetFillStyle(SolidFill, 4);
         Bar(40, 40, 60, 60);
         PutImage(40, 40, b, XORPut);
       },
       {"", 0, 0}},
      {"copied half out of the viewport",
       [](std::vector<Byte>& b) {
         // The right edge at 107 lets through just the first cell, 100..107, so A survives and B
         // does not.
         SetViewPort(0, 0, 107, 479, true);
         PutImage(100, 10, b, CopyPut);
         SetViewPort(0, 0, 639, 479, true);
       },
       {"A", 100, 12}},
      {"another block of the same size",
       [](std::vector<Byte>& b) {
         // Skips the 4 header bytes and 11 rows of 16 pixels to flip one bit in the last row. The
         // size still matches, but a block with other contents must not bring the characters back.
         b[4 + 16 * 11] ^= 1;
         PutImage(300, 300, b, CopyPut);
       },
       {"", 0, 0}},
      {"the place under another block, put back",
       [](std::vector<Byte>& b) {
         std::vector<Byte> other;
         // Makes a second block of the same 16 x 12 size, to cover the text's place before the
         // first block returns there.
         SetFillStyle(SolidFill, 3);
         Bar(100, 100, 115, 111);
         GetImage(100, 100, 115, 111, other);
         PutImage(0, 0, b, CopyPut);
         PutImage(0, 0, other, CopyPut);
         EXPECT_EQ(Chars(pc::ScreenTexts()), "");
         PutImage(0, 0, b, CopyPut);
       },
       {"AB", 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Open(kDrvVGA, 2));
    SetColor(14);
    OutTextXY(0, 2, "AB");
    std::vector<Byte> block;
    GetImage(0, 0, 15, 11, block);
    // XOR of the block onto its source wipes the text, so whatever is known after the move comes
    // from the block.
    PutImage(0, 0, block, XORPut);
    ASSERT_EQ(Chars(pc::ScreenTexts()), "");
    c.move(block);
    const std::vector<pc::ScreenChar> now = pc::ScreenTexts();
    EXPECT_EQ(Chars(now), c.want.chars);
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].x, c.want.x0 + 8 * static_cast<int>(i));
      EXPECT_EQ(now[i].y, c.want.y0);
      EXPECT_EQ(now[i].colour, 14);
    }
  }
}

TEST_F(Graph, CharactersOfANewModeStartAfresh) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  OutTextXY(0, 0, "AB");
  // Opened without CloseGraph before it: the change of mode alone must drop the old characters.
  ASSERT_TRUE(Open(kDrvEGA, 1));
  EXPECT_TRUE(pc::ScreenTexts().empty());
}

TEST_F(Graph, RedrawingTheSameTextsKeepsTheMemoryBounded) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  for (int i = 0; i < 2000; ++i) {
    // Runs through 1 to 15 and never gives 0, which would draw invisible text.
    SetColor(i % 15 + 1);
    OutTextXY(i % 7, 0, "0123456789");  // each overwrites the last in shifted cells
  }
  const auto& t = pc::ScreenTexts();
  // Of the 20000 characters drawn, only the ten of the last text may remain.
  EXPECT_LE(t.size(), 10u);
  EXPECT_EQ(Chars(t), "0123456789");
}

// --- image blocks -------------------------------------------------------------

class Images : public Graph, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Must come first: it resets the state, which would undo an opened mode.
    Graph::SetUp();
    if (GetParam() == 256) {
      ASSERT_TRUE(Open(InstallUserDriver("SVGA256"), 3));
    } else {
      ASSERT_TRUE(Open(kDrvVGA, 2));
    }
    // A fixed seed gives the same picture in every run.
    std::mt19937 rnd(7);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) PutPixel(x, y, static_cast<int>(rnd() % GetParam()));
  }
};

TEST_P(Images, SizeHeaderAndRoundTrip) {
  // Four header bytes and one byte a pixel: 4 + 10 * 5 = 54.
  EXPECT_EQ(ImageSize(0, 0, 9, 4), 54);
  EXPECT_EQ(ImageSize(0, 0, 639, 479), 0);  // beyond 64 KB
  EXPECT_EQ(GraphResult(), grError);
  std::vector<Byte> block;
  GetImage(10, 20, 29, 24, block);
  ASSERT_EQ(block.size(), 4u + 20 * 5);
  // The header holds width - 1 and height - 1, each as two bytes with the low one first: 19 and 4
  // for a block of 20 x 5.
  EXPECT_EQ(block[0], 19);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 4);
  EXPECT_EQ(block[3], 0);
  EXPECT_EQ(block[4], Px(10, 20));
  EXPECT_EQ(block[4 + 20 + 3], Px(13, 21));  // row by row
  const int w = GetMaxX() + 1;
  std::vector<std::uint8_t> before = pc::Frame().pixels;
  PutImage(60, 70, block, CopyPut);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Px(60 + x, 70 + y), before[static_cast<std::size_t>(20 + y) * w + 10 + x]);
  EXPECT_EQ(Px(59, 70), before[70 * w + 59]);
  EXPECT_EQ(Px(80, 70), before[70 * w + 80]);
}

TEST_P(Images, TwoXorPutsRestoreTheScreenExactly) {
  std::vector<Byte> block;
  GetImage(5, 5, 44, 34, block);
  std::vector<std::uint8_t> before = pc::Frame().pixels;
  PutImage(30, 40, block, XORPut);
  // Guards against a put that does nothing, which would pass the check after it.
  EXPECT_NE(pc::Frame().pixels, before);
  PutImage(30, 40, block, XORPut);
  EXPECT_EQ(pc::Frame().pixels, before);
  // A block XORed onto the place it came from clears it.
  PutImage(5, 5, block, XORPut);
  for (int y = 5; y <= 34; ++y)
    for (int x = 5; x <= 44; ++x) ASSERT_EQ(Px(x, y), 0);
}

TEST_P(Images, PutsAreClippedToTheViewport) {
  std::vector<Byte> block;
  GetImage(0, 0, 9, 9, block);
  ClearDevice();
  SetViewPort(200, 200, 204, 204, true);
  // Covers screen 197..206 both ways, so the 5 x 5 viewport cuts it on all four sides.
  PutImage(-3, -3, block, CopyPut);
  int n = 0;
  for (int y = 190; y < 215; ++y)
    for (int x = 190; x < 215; ++x)
      if (x < 200 || x > 204 || y < 200 || y > 204) n += Px(x, y) != 0;
  EXPECT_EQ(n, 0);
  // Three columns and three rows are cut off, so the first visible pixel is block[37], not the
  // block's first.
  EXPECT_EQ(Px(200, 200), block[4 + 3 * 10 + 3]);
}

INSTANTIATE_TEST_SUITE_P(Colours, Images, ::testing::Values(16, 256));

// --- colours -------------------------------------------------------------------

TEST_F(Graph, SixteenColourModesShowTheEgaPalette) {
  ASSERT_TRUE(Open(kDrvVGA, 2));
  PaletteType p;
  GetPalette(p);
  EXPECT_EQ(p.Size, 16);
  // Entries are numbers of colour registers, not colours: colour 6 is shown through register 20.
  const int want[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.Colors[i], want[i]);
  std::uint8_t r, g, b;
  pc::ColourRGB(6, r, g, b);  // brown
  EXPECT_EQ(r, 0xAA);
  EXPECT_EQ(g, 0x55);
  EXPECT_EQ(b, 0x00);
  pc::ColourRGB(9, r, g, b);  // light blue
  EXPECT_EQ(r, 0x55);
  EXPECT_EQ(b, 0xFF);
  // The colour registers behind the palette hold the same colours.
  Byte reg[3];
  GetRGB(20, 1, reg);
  // Registers hold 6 bits a channel: 42 of 63 is the 0xAA seen above, and 21 is 0x55.
  EXPECT_EQ(reg[0], 42);
  EXPECT_EQ(reg[1], 21);
  EXPECT_EQ(reg[2], 0);
}

TEST_F(Graph, TwoHundredFiftySixColourModesShowTheColourRegisters) {
  std::array<std::uint8_t, 768> startup = pc::M().dac;
  ASSERT_TRUE(Open(kDrvVGA, 2));
  CloseGraph();
  EXPECT_EQ(pc::M().dac, startup);  // the 16-colour mode's registers are gone
  ASSERT_TRUE(Open(InstallUserDriver("SVGA256"), 3));
  // Three bytes a register, so register 40 starts at byte 120. It is written directly, and
  // ColourRGB must see it without a further call.
  pc::M().dac[40 * 3] = 63;
  pc::M().dac[40 * 3 + 1] = 21;
  pc::M().dac[40 * 3 + 2] = 0;
  std::uint8_t r, g, b;
  pc::ColourRGB(40, r, g, b);
  EXPECT_EQ(r, 255);
  // Scaled from 6 bits to 8, so that 63 reaches 255: 21 * 255 / 63 = 85.
  EXPECT_EQ(g, 85);
  EXPECT_EQ(b, 0);
}

}  // namespace
