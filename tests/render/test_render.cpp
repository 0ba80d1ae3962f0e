// The batch render in process: its option rules, the joined isolines drawn
// back onto the picture, and the PNG written straight from the frame.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "contour/contour.h"
#include "contour/isojoin.h"
#include "core/cp866.h"
#include "dos/dos.h"
#include "front/headless.h"
#include "graphics_toolkit/bmp.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "render/csv_out.h"
#include "render/geojson_out.h"
#include "render/picture.h"
#include "render/png_out.h"
#include "render/render.h"
#include "render/render_out.h"
#include "render/svg_out.h"
#include "render_fixture.h"
#include "shell/state.h"
#include "text_toolkit/msgbox.h"

namespace {

using render_test::Decoded;
using render_test::DecodePng;
using render_test::RenderTest;

// --- option rules -----------------------------------------------------------------

struct OptionCase {
  // Becomes part of the gtest name, so it must be unique in its table and made of letters, digits
  // and underscores. The same holds for the names in the two tables further down.
  const char* name;
  // Changes a set of options that is accepted as it stands, so a refusal comes from this change.
  std::function<void(RenderOptions&)> set;
  const char* problem;  // part of the refusal; "" = accepted
};

// The starting point of each option case. Grid and function share one folder, and both names keep
// to the DOS length, because the rules tested below refuse anything else.
RenderOptions Files() {
  RenderOptions o;
  o.xy = "data/GRID.XY";
  o.f2d = "data/FUNC.F2D";
  o.out = "out.svg";
  return o;
}

// Each row makes its change to the options of Files and quotes a telling part of the expected
// refusal. Limits are tested from both sides where they matter, such as 36 and 37 levels for VGA
// or 1000 and 1000.5 for the vertical scale.
const OptionCase kOptionCases[] = {
    {"Defaults", [](RenderOptions&) {}, ""},
    {"EveryOutputKind", [](RenderOptions& o) { o.out = "A.GeoJSON"; }, ""},
    {"UnknownExtension", [](RenderOptions& o) { o.out = "a.jpg"; }, "must end in .bmp, .png, .svg"},
    {"StyleWord", [](RenderOptions& o) { o.style = "contour"; }, "--style: \"contour\" is none of"},
    {"GridWord", [](RenderOptions& o) { o.grid = "yes"; }, "--grid: \"yes\" is neither on nor off"},
    {"BorderWord", [](RenderOptions& o) { o.border = "ON"; }, "--border: \"ON\" is neither on nor off"},
    {"DriverName", [](RenderOptions& o) { o.driver = "CGA"; }, "--driver: \"CGA\" is none of"},
    {"DriverAnyCase", [](RenderOptions& o) { o.driver = "svgahi"; }, ""},
    // The level count of the style menu: 1 to the most the driver allows;
    // without a task the driver is VGA.
    {"LevelsAtTheDefaultDriversMost", [](RenderOptions& o) { o.levels = "36"; }, ""},
    {"LevelsPastTheDefaultDriversMost", [](RenderOptions& o) { o.levels = "37"; },
     "--levels: 37 is outside 1..36 for driver VGA"},
    {"LevelsOfEga", [](RenderOptions& o) { o.levels = "27", o.driver = "EGA"; }, "outside 1..26 for driver EGA"},
    {"SixtyLevelsOfSvgahi", [](RenderOptions& o) { o.levels = "60", o.driver = "SVGAHI"; }, ""},
    {"NoLevels", [](RenderOptions& o) { o.levels = "0"; }, "outside 1..36"},
    {"LevelTable", [](RenderOptions& o) { o.levels = "-1,0.5,2e3"; }, ""},
    {"LevelTableWithAWord", [](RenderOptions& o) { o.levels = "1,two"; }, "neither a count nor a list"},
    {"LevelTableTooLong",
     [](RenderOptions& o) {
       std::string t = "0";
       // The loop adds 1 to 36 behind the leading 0, which makes 37 levels, just one more than VGA
       // takes.
       for (int k = 1; k < 37; ++k) t += std::string(",") + std::to_string(k);
       o.levels = t;
     },
     "37 levels, driver VGA takes at most 36"},
    {"LevelBeyondTheEditorsRange", [](RenderOptions& o) { o.levels = "1,1.5e38"; }, "between -1E38 and 1E38"},
    {"MinAuto", [](RenderOptions& o) { o.min = "auto"; }, ""},
    {"MaxNumber", [](RenderOptions& o) { o.max = "-2.5E1"; }, ""},
    // The line editor's number syntax: no decimal comma.
    {"ZeroWithACommaIsRefused", [](RenderOptions& o) { o.zero = "1,5"; },
     "--zero: \"1,5\" is neither auto nor a number"},
    {"ScaleAtItsTop", [](RenderOptions& o) { o.scale_y = "1000"; }, ""},
    {"ScalePastItsTop", [](RenderOptions& o) { o.scale_y = "1000.5"; },
     "--scale-y: \"1000.5\" is no number above 0 and at most 1000"},
    {"ScaleBelowZero", [](RenderOptions& o) { o.scale_y = "-1"; }, "above 0 and at most 1000"},
    // A stretch of 0 leaves no picture to place.
    {"ScaleOfZero", [](RenderOptions& o) { o.scale_y = "0"; }, "--scale-y: \"0\" is no number above 0"},
    {"ScaleJustAboveZero", [](RenderOptions& o) { o.scale_y = "0.01"; }, ""},
    // Numbers beyond the program's range are out of range, not malformed.
    {"MinBeyondTheRealRange", [](RenderOptions& o) { o.min = "1e308"; },
     "--min: \"1e308\" is out of range: a level lies between -1.7E38 and 1.7E38"},
    {"ZeroBeyondTheRealRange", [](RenderOptions& o) { o.zero = "-2E38"; }, "--zero: \"-2E38\" is out of range"},
    {"CountBeyondEveryInteger", [](RenderOptions& o) { o.levels = "99999999999999999999"; },
     "--levels: 99999999999999999999 is outside 1..36 for driver VGA"},
    {"LevelTableBeyondTheRealRange", [](RenderOptions& o) { o.levels = "1,1e308,2"; }, "between -1E38 and 1E38"},
    {"MinAboveMax",
     [](RenderOptions& o) {
       o.min = "2";
       o.max = "1";
     },
     "--min 2 is above --max 1"},
    {"MinEqualToMax",
     [](RenderOptions& o) {
       // The two are compared as numbers, not as texts, and equal limits are accepted.
       o.min = "1";
       o.max = "1.0";
     },
     ""},
    {"MinAboveAnAutomaticMax",
     [](RenderOptions& o) {
       // An automatic maximum gives no number to compare with, so a minimum of 2 passes.
       o.min = "2";
       o.max = "auto";
     },
     ""},
    {"PixelScaleForPngOnly", [](RenderOptions& o) { o.pixel_scale = 2; }, "--pixel-scale is for .png"},
    {"SquarePixels", [](RenderOptions& o) { o.aspect = "square"; }, ""},
    {"AspectWord", [](RenderOptions& o) { o.aspect = "16:9"; }, "--aspect: \"16:9\" is neither square nor 4:3"},
    {"PixelScaleRange",
     [](RenderOptions& o) {
       // The output must be a PNG here, or the rule that keeps the pixel scale to .png would
       // refuse first and the range would go untested.
       o.out = "a.png";
       o.pixel_scale = 17;
     },
     "from 1 to 16"},
    {"LegendForSvgOnly", [](RenderOptions& o) { o.out = "a.png", o.legend = true; }, "--legend is for .svg"},
    {"ColourMode", [](RenderOptions& o) { o.colours = "grey"; }, "--bmp-colours: unknown colour mode"},
    // The pictures beyond the screen's.
    {"CellBordersWord", [](RenderOptions& o) { o.cell_borders = "no"; },
     "--cell-borders: \"no\" is neither on nor off"},
    {"CellBordersOff", [](RenderOptions& o) { o.cell_borders = "off", o.out = "a.bmp"; }, ""},
    {"ColoursForPngAndSvg", [](RenderOptions& o) { o.colour_map = "viridis", o.out = "a.bmp"; },
     "--colours is for .png and .svg"},
    {"LineColoursForPngAndSvg", [](RenderOptions& o) { o.line_colours = "gray", o.out = "a.csv"; },
     "--line-colours is for .png and .svg"},
    {"ContinuousNeedsAMap", [](RenderOptions& o) { o.continuous = true, o.colour_map = "patterns"; },
     "--continuous needs a colour map"},
    {"ContinuousWithAMap", [](RenderOptions& o) { o.continuous = true, o.colour_map = "cividis"; }, ""},
    {"LabelsInTheRasterToo", [](RenderOptions& o) { o.labels = true, o.out = "a.bmp"; }, ""},
    {"LabelsNotInLines", [](RenderOptions& o) { o.labels = true, o.out = "a.geojson"; }, "--labels is for .svg, .png"},
    {"LabelFormatNeedsLabels", [](RenderOptions& o) { o.label_format = "%.2f"; }, "--label-format is for --labels"},
    {"LabelFormatOneNumber", [](RenderOptions& o) { o.labels = true, o.label_format = "%.2f and %g"; },
     "is no printf form of one number"},
    {"LabelFormatNoString", [](RenderOptions& o) { o.labels = true, o.label_format = "%s"; }, "is no printf form"},
    {"LabelFormatWithText", [](RenderOptions& o) { o.labels = true, o.label_format = "f=%+8.3e %%"; }, ""},
    {"AxesNotInBmp", [](RenderOptions& o) { o.axes = true, o.out = "a.bmp"; }, "--axes is for .png and .svg"},
    {"TitleNotInBmp", [](RenderOptions& o) { o.title = "T", o.out = "a.bmp"; }, "--title is for .png and .svg"},
    {"LegendOfAColourPng", [](RenderOptions& o) { o.legend = true, o.out = "a.png", o.colour_map = "gray"; }, ""},
    {"GridStyleNeedsNoFunction",
     [](RenderOptions& o) {
       // The grid style draws no function values, so it alone may go without a function file; the
       // next row leaves out the file with the default style and is refused.
       o.f2d.clear();
       o.style = "grid";
     },
     ""},
    {"OtherStylesNeedAFunction", [](RenderOptions& o) { o.f2d.clear(); }, "a function file FUNC.F2D is needed"},
    {"FunctionBesideItsGrid", [](RenderOptions& o) { o.f2d = "other/FUNC.F2D"; }, "must lie in the folder of its grid"},
    {"DosNames", [](RenderOptions& o) { o.xy = "data/LONGGRIDNAME.XY"; }, "at most 8 characters"},
    {"TaskBringsItsOwnSettings",
     [](RenderOptions& o) {
       // Starts again from empty options, so that no grid or function name of Files remains and
       // the level count is the one setting that clashes with the task.
       o = RenderOptions{};
       o.task = "A.PCT";
       o.out = "a.bmp";
       o.levels = "10";
     },
     "a task brings its own settings"},
};

class OptionTest : public ::testing::TestWithParam<OptionCase> {};

// Takes the accepted options, applies the row's change and asks CheckRenderOptions, which answers
// with an empty string or the refusal. Nothing is drawn, so these cases need neither the render
// fixture nor a screen.
TEST_P(OptionTest, Refusal) {
  RenderOptions o = Files();
  GetParam().set(o);
  const std::string got = CheckRenderOptions(o);
  const std::string want = GetParam().problem;
  if (want.empty()) {
    EXPECT_EQ(got, "");
  } else {
    // A part of the message is enough, so a row need not repeat its full wording.
    EXPECT_NE(got.find(want), std::string::npos) << got;
  }
}

INSTANTIATE_TEST_SUITE_P(CheckRenderOptions, OptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The kind hangs on the extension with its dot: a bare "bmp" is unknown, and .json is not taken
// for .geojson.
TEST(RenderKind, ByExtensionInAnyCase) {
  EXPECT_EQ(RenderKindOf("a.BMP"), RenderKind::Bmp);
  EXPECT_EQ(RenderKindOf("x/a.png"), RenderKind::Png);
  EXPECT_EQ(RenderKindOf("a.Svg"), RenderKind::Svg);
  EXPECT_EQ(RenderKindOf("a.geojson"), RenderKind::GeoJson);
  EXPECT_EQ(RenderKindOf("a.csv"), RenderKind::Csv);
  EXPECT_EQ(RenderKindOf("a.json"), RenderKind::Unknown);
  EXPECT_EQ(RenderKindOf("bmp"), RenderKind::Unknown);
}

// Colour registers hold 0 to 63, and the result is v * 255 / 63. Multiplying by 4 would end at 252
// and leave white slightly grey.
TEST(Scale6To8, EndsMeetExactly) {
  EXPECT_EQ(Scale6To8(0), 0);
  EXPECT_EQ(Scale6To8(63), 255);
  EXPECT_EQ(Scale6To8(42), 170);  // 2/3 of the range
  EXPECT_EQ(Scale6To8(21), 85);
  // 255 / 63 is about 4.05, which comes to 4.
  EXPECT_EQ(Scale6To8(1), 4);
}

// --- pictures of real data ------------------------------------------------------------

struct DataCase {
  const char* name;
  const char* dir;  // "examples" or "shared"
  const char* xy;
  const char* f2d;
  const char* driver;
  // Passed on as option text. Several rows ask for the largest count their driver takes, such as
  // 26 for EGA, 36 for VGA and 60 for SVGAHI.
  const char* levels;
  const char* grid;
};

// Any word but "examples" leads to the shared data, so a misspelt folder in the table shows up as
// missing data there.
std::string DataDir(const char* which) {
  // The std::string makes this a comparison of the text; two char pointers would be compared by
  // address.
  if (std::string(which) == "examples") return ZERK_EXAMPLES_DIR;
  return ZERK_SHARED_DATA;
}

const DataCase kDataCases[] = {
    {"Annulus", "examples", "ANNULUS.XY", "ANNULUS.F2D", "SVGAHI", "60", "off"},
    {"AnnulusCellValuesWithGrid", "examples", "ANNULUS.XY", "ANNULUSC.F2D", "VGA", "36", "on"},
    {"Channel", "examples", "CHANNEL.XY", "CHANNEL.F2D", "EGA", "26", "off"},
    {"ChannelCellValues", "examples", "CHANNEL.XY", "CHANNELC.F2D", "SVGALO", "46", "off"},
    {"Sector", "examples", "SECTOR.XY", "SECTOR.F2D", "SVGAHI", "60", "on"},
    {"SectorCellValues", "examples", "SECTOR.XY", "SECTORC.F2D", "SVGAMED", "17", "off"},
    {"Big", "shared", "BIG.XY", "BIG.F2D", "SVGAHI", "60", "off"},
    {"BigCellValues", "shared", "BIG.XY", "BIGC.F2D", "SVGAHI", "60", "on"},
    {"Mid", "shared", "MID.XY", "MID.F2D", "VGA", "36", "off"},
    {"MidCellValues", "shared", "MID.XY", "MIDC.F2D", "SVGAHI", "60", "off"},
    {"Small", "shared", "SMALL.XY", "SMALL.F2D", "EGA", "26", "on"},
    {"SmallCellValues", "shared", "SMALL.XY", "SMALLC.F2D", "SVGAHI", "60", "off"},
};

class JoinedPixelsTest : public RenderTest, public ::testing::WithParamInterface<DataCase> {};

// The joined lines, mapped to pixels and drawn with the program's own line
// drawing over the same grid and outline, give the very pixels of the
// picture the screen shows (and the BMP holds).
TEST_P(JoinedPixelsTest, RedrawnLinesGiveThePicturesPixels) {
  const DataCase& c = GetParam();
  const std::string dir = DataDir(c.dir);
  // Stops with the folder's name when the data are not there, before the renderer can fail in a
  // less telling way.
  ASSERT_TRUE(std::filesystem::exists(dir + "/" + c.xy)) << "no data at " << dir;
  RenderOptions o;
  o.xy = dir + "/" + c.xy;
  o.f2d = dir + "/" + c.f2d;
  o.out = "picture.bmp";
  o.driver = c.driver;
  o.levels = c.levels;
  o.grid = c.grid;
  Draw(o);
  const ViewPortType w = sh.gwnd00;
  // The picture has to be copied now, since the window is wiped and drawn over below.
  const std::vector<std::uint8_t> picture = Window(w);

  IsoLinesType lines;
  // Takes no data but works from the grid and levels that Draw left in the program's state, so it
  // must come before they are freed or another picture is drawn.
  JoinIsolines(lines);
  ASSERT_FALSE(lines.lines.empty());
  ClsGWnd(w);
  // Proves that the wipe changed something. Were the old picture still there, the last comparison
  // would pass even if no line were redrawn.
  ASSERT_NE(Window(w), picture);
  // Later drawing covers earlier drawing, so the order counts: grid, outline, isolines, and the
  // outline once more at the end.
  if (cfg.Grd == words::kOn) GetGrid(w, ClrGrd);
  SetColor(ClrLn);
  GetBnd(w);
  // Line counts from the viewport's corner, as in BGI: with x1 at 100, a segment starting at 5
  // lands in screen column 105.
  SetViewPort(w.x1, w.y1, w.x2, w.y2, w.Clip);
  std::vector<LnType> segs;
  for (const IsoLineType& line : lines.lines) {
    // One buffer serves all the lines; emptying it keeps the previous line's segments from being
    // drawn again in this line's colour.
    segs.clear();
    IsoPixelSegments(lines, line, segs);
    // A joined line holds the index of its level. LevISO turns that into the entry from which
    // LevColor finds the screen colour.
    SetColor(LevColor(lev.LevISO[line.level]));
    for (const LnType& s : segs) Line(s.x1, s.y1, s.x2, s.y2);
  }
  // Back to whole-screen coordinates, because GetBnd is given the window and was called under the
  // full screen the first time too.
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetColor(ClrLn);
  // Isolines that end at the boundary have drawn over parts of the outline, so it is laid on top
  // again.
  GetBnd(w);
  // Compares the whole window, so a missing pixel fails as surely as a stray one.
  EXPECT_EQ(Window(w), picture);
}

INSTANTIATE_TEST_SUITE_P(Data, JoinedPixelsTest, ::testing::ValuesIn(kDataCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- PNG ------------------------------------------------------------------------------

struct PngCase {
  const char* name;
  const char* driver;
  BmpMode mode;
  // The side of the square that stands for one screen pixel.
  int scale;
  // Bits per pixel expected in the PNG header: 4 for the 16-colour modes, 8 for a 256-colour
  // screen, but again 4 when such a screen is written in black and white.
  int depth;
};

const PngCase kPngCases[] = {
    {"SixteenColoursScreen", "VGA", BmpMode::Screen, 1, 4},
    {"BlackOnWhite", "EGA", BmpMode::BlackOnWhite, 1, 4},
    {"WhiteOnBlackEnlarged", "VGA", BmpMode::WhiteOnBlack, 3, 4},
    {"TwoHundredFiftySixColours", "SVGAHI", BmpMode::Screen, 1, 8},
    {"TwoHundredFiftySixColoursInBlackAndWhite", "SVGAMED", BmpMode::BlackOnWhite, 2, 4},
};

class PngTest : public RenderTest, public ::testing::WithParamInterface<PngCase> {};

// The PNG holds the picture window's own pixels, without the BMP's filler
// columns, in colours scaled exactly from the 6-bit registers, each pixel
// as a square of scale by scale.
TEST_P(PngTest, PixelsOfTheFrame) {
  const PngCase& c = GetParam();
  RenderOptions o;
  o.xy = std::string(ZERK_EXAMPLES_DIR) + "/ANNULUS.XY";
  o.f2d = std::string(ZERK_EXAMPLES_DIR) + "/ANNULUS.F2D";
  o.out = "a.png";
  o.driver = c.driver;
  o.grid = "on";
  Draw(o);
  const ViewPortType w = sh.gwnd00;
  // PicturePng returns the file's bytes in memory, so nothing is read from disk here; the name in
  // o.out only serves the option.
  const Decoded d = DecodePng(PicturePng(w, c.mode, c.scale));
  // The window's edges are inclusive, hence the + 1.
  const int l = w.x2 - w.x1 + 1, h = w.y2 - w.y1 + 1;
  ASSERT_EQ(d.width, l * c.scale);
  ASSERT_EQ(d.height, h * c.scale);
  EXPECT_EQ(d.depth, c.depth);
  // Three bytes a pixel. This must hold before the loops below index into the data.
  ASSERT_EQ(d.rgb.size(), static_cast<std::size_t>(d.width) * d.height * 3);
  const pc::FrameBuffer& fb = pc::Frame();
  std::array<Rgb8, 256> colour;
  // The expected colour of each screen colour number in this mode, worked out once instead of for
  // each pixel.
  for (int k = 0; k < fb.colours; ++k) colour[k] = PictureColour(k, c.mode);
  int white = 0;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      // Integer division leads back from the enlarged picture to the screen: at scale 3 the
      // columns 6, 7 and 8 all come from window column 2. The window's corner is then added, as
      // the frame holds the whole screen.
      const int screen = fb.pixels[static_cast<std::size_t>(w.y1 + y / c.scale) * fb.width + w.x1 + x / c.scale];
      const std::uint8_t* p = &d.rgb[(static_cast<std::size_t>(y) * d.width + x) * 3];
      const Rgb8 want = colour[screen];
      // An ASSERT ends the test at the first wrong pixel; an EXPECT would report thousands of
      // them.
      ASSERT_EQ(p[0], want.r) << x << "," << y;
      ASSERT_EQ(p[1], want.g) << x << "," << y;
      ASSERT_EQ(p[2], want.b) << x << "," << y;
      white += p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  // White is 255, not the BMP's 252.
  if (c.mode != BmpMode::Screen) {
    // The loop compares with PictureColour and would agree with it even if its white were 252.
    // This count checks the value 255 on its own.
    EXPECT_GT(white, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(PicturePng, PngTest, ::testing::ValuesIn(kPngCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty string, which
// the checks on its content then reject.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An EGA picture's PNG and SVG say that its pixels are 35 wide to 48 high,
// as its monitors showed them; the pixels stay the frame's own.
TEST_F(RenderTest, EgaFilesCarryTheMonitorsAspect) {
  struct Case {
    const char* driver;
    const char* aspect;
    bool tall;  // pixels 35 wide to 48 high
  } cases[] = {{"EGA", "4:3", true}, {"EGA", "square", false}, {"VGA", "4:3", false}, {"SVGAHI", "4:3", false}};
  // mkdtemp replaces the six X in place, so this has to be a writable array and not a pointer to a
  // literal.
  char tmpl[] = "/tmp/zerk-aspect-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " " + c.aspect);
    RenderOptions o;
    o.xy = std::string(ZERK_EXAMPLES_DIR) + "/ANNULUS.XY";
    o.f2d = std::string(ZERK_EXAMPLES_DIR) + "/ANNULUS.F2D";
    o.driver = c.driver;
    o.aspect = c.aspect;
    // The folder is absolute, so the file is found again even though drawing may change the
    // working folder.
    o.out = dir + "/a.png";
    ASSERT_EQ(CheckRenderOptions(o), "");
    Draw(o);
    const int l = sh.gwnd00.x2 - sh.gwnd00.x1 + 1, h = sh.gwnd00.y2 - sh.gwnd00.y1 + 1;
    // Writes what is already on the screen. The same drawing therefore serves the PNG here and the
    // SVG below, with only the output name changed.
    WriteRenderOutput(o, sh.gwnd00);
    const std::string png = ReadFile(o.out);
    const Decoded d = DecodePng(png);
    EXPECT_EQ(d.width, l);
    EXPECT_EQ(d.height, h);
    // pHYs: pixels per unit across, down, and the unit (0: only their ratio).
    const std::size_t at = png.find("pHYs");
    // The length of 9 is needed, as the text would otherwise end at its first zero byte. It holds
    // 48 across and 35 down: pixels 1/48 wide and 1/35 high are 35 wide to 48 high.
    const std::string want = c.tall ? std::string("\0\0\0\x30\0\0\0\x23\0", 9) : "";
    // The data follow the four letters of the chunk's name. A picture with square pixels must have
    // no such chunk at all.
    EXPECT_EQ(at == std::string::npos ? "" : png.substr(at + 4, 9), want);
    o.out = dir + "/a.svg";
    WriteRenderOutput(o, sh.gwnd00);
    const std::string svg = ReadFile(o.out);
    const std::string box = "viewBox=\"0 0 " + std::to_string(l) + " " + std::to_string(h) + "\"";
    // Adding 17 before dividing by 35 rounds to the nearest whole number: a height of 10 gives 497
    // / 35 = 14, where the exact value is 13.71. The viewBox keeps the frame's own size, so the
    // viewer has to stretch the picture, which preserveAspectRatio="none" allows.
    const std::string size = "width=\"" + std::to_string(l) + "\" height=\"" +
                             std::to_string(c.tall ? (h * 48 + 17) / 35 : h) + "\" " + box +
                             (c.tall ? " preserveAspectRatio=\"none\">" : ">");
    EXPECT_NE(svg.find(size), std::string::npos) << svg.substr(0, 200);
    // The next case opens another driver and loads the grid anew, so both are let go here.
    // TearDown makes the same two calls after the last case, so they must bear being repeated.
    CloseGraph();
    FreeGrid();
  }
  std::filesystem::remove_all(dir);
}

// --- SVG and GeoJSON by their structure ---------------------------------------------------

std::size_t Occurrences(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  // Moves on by one character after each hit, so overlapping finds count too: "aa" occurs twice in
  // "aaa".
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST_F(RenderTest, OnePathAndOneFeaturePerJoinedLine) {
  RenderOptions o;
  o.xy = std::string(ZERK_EXAMPLES_DIR) + "/SECTOR.XY";
  o.f2d = std::string(ZERK_EXAMPLES_DIR) + "/SECTOR.F2D";
  o.out = "a.svg";
  o.levels = "12";
  Draw(o);
  IsoLinesType lines;
  JoinIsolines(lines);
  // With 12 levels, more than 12 lines mean that some level has several. Writing one path per
  // level would then fail the counts below.
  ASSERT_GT(lines.lines.size(), 12u);
  const std::string svg = PictureSvg(sh.gwnd00, BmpMode::Screen, false, lines);
  EXPECT_EQ(Occurrences(svg, "class=\"isoline\""), lines.lines.size());
  std::size_t closed = 0;
  // Each closed line adds 1; the sum is used for all three formats.
  for (const IsoLineType& l : lines.lines) closed += l.closed;
  EXPECT_EQ(Occurrences(svg, "Z\"/>"), closed + 1);  // and the outline
  const std::string geo = PictureGeoJson(lines);
  EXPECT_EQ(Occurrences(geo, "\"kind\":\"isoline\""), lines.lines.size());
  EXPECT_EQ(Occurrences(geo, "\"closed\":true"), closed);
  EXPECT_EQ(Occurrences(geo, "\"kind\":\"outline\""), 1u);
  // An open line of 5 points and a closed one of 4 would give 11 rows: 9 points, the closing point
  // again, and one row that belongs to no point.
  const std::string csv = PictureCsv(lines);
  // One row per point, a closed line's first point once more at its end.
  EXPECT_EQ(Occurrences(csv, "\n"), 1 + lines.points.size() + closed);
}

}  // namespace
