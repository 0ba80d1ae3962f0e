// Every picture of the bundled examples, pixel for pixel, against a baseline
// image kept beside the test: the isoline, tone and grid pictures in two
// modes each, the whole screen in the colours the display shows. A change in
// the fill rule, the line drawing, the palette or the placement shows here
// even where it keeps the counts of the other picture checks.
//
// After a deliberate change of the pictures, ZERK_UPDATE_BASELINES=1 writes
// the baselines anew (look at them before committing them).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pc/png_shot.h"
#include "render_fixture.h"

namespace {

using render_test::Decoded;
using render_test::DecodePng;
using render_test::RenderTest;

struct BaselineCase {
  const char* name;
  const char* xy;
  const char* f2d;
  const char* style;
  const char* driver;
  const char* grid;
};

// Two modes of each example, and every style in each: 16 colours (EGA, VGA)
// and 256 (the SVGA modes), node values and cell values.
const BaselineCase kBaselineCases[] = {
    {"AnnulusIsolinesVga", "ANNULUS.XY", "ANNULUS.F2D", "isolines", "VGA", "off"},
    {"AnnulusIsolinesSvgahi", "ANNULUS.XY", "ANNULUS.F2D", "isolines", "SVGAHI", "on"},
    {"AnnulusToneVga", "ANNULUS.XY", "ANNULUS.F2D", "tone", "VGA", "off"},
    {"AnnulusToneSvgahi", "ANNULUS.XY", "ANNULUSC.F2D", "tone", "SVGAHI", "off"},
    {"AnnulusGridVga", "ANNULUS.XY", "", "grid", "VGA", "on"},
    {"AnnulusGridSvgahi", "ANNULUS.XY", "", "grid", "SVGAHI", "on"},
    {"ChannelIsolinesEga", "CHANNEL.XY", "CHANNEL.F2D", "isolines", "EGA", "off"},
    {"ChannelIsolinesSvgalo", "CHANNEL.XY", "CHANNELC.F2D", "isolines", "SVGALO", "on"},
    {"ChannelToneEga", "CHANNEL.XY", "CHANNEL.F2D", "tone", "EGA", "off"},
    {"ChannelToneSvgalo", "CHANNEL.XY", "CHANNEL.F2D", "tone", "SVGALO", "on"},
    {"ChannelGridEga", "CHANNEL.XY", "", "grid", "EGA", "on"},
    {"ChannelGridSvgalo", "CHANNEL.XY", "", "grid", "SVGALO", "on"},
    {"SectorIsolinesVga", "SECTOR.XY", "SECTOR.F2D", "isolines", "VGA", "on"},
    {"SectorIsolinesSvgamed", "SECTOR.XY", "SECTORC.F2D", "isolines", "SVGAMED", "off"},
    {"SectorToneVga", "SECTOR.XY", "SECTORC.F2D", "tone", "VGA", "off"},
    {"SectorToneSvgamed", "SECTOR.XY", "SECTOR.F2D", "tone", "SVGAMED", "off"},
    {"SectorGridVga", "SECTOR.XY", "", "grid", "VGA", "on"},
    {"SectorGridSvgamed", "SECTOR.XY", "", "grid", "SVGAMED", "on"},
};

void PrintTo(const BaselineCase& c, std::ostream* os) { *os << c.name; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class BaselineTest : public RenderTest, public ::testing::WithParamInterface<BaselineCase> {};

TEST_P(BaselineTest, ScreenIsTheBaselinePixelForPixel) {
  const BaselineCase& c = GetParam();
  const std::string examples = ZERK_EXAMPLES_DIR;
  RenderOptions o;
  o.xy = examples + "/" + c.xy;
  if (*c.f2d) o.f2d = examples + "/" + c.f2d;
  o.out = "picture.bmp";
  o.style = c.style;
  o.driver = c.driver;
  o.grid = c.grid;
  Draw(o);
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  pc::DisplayRgb(width, height, rgb);
  ASSERT_GT(width, 0);

  const std::string baseline = std::string(ZERK_BASELINE_DIR) + "/" + c.name + ".png";
  if (std::getenv("ZERK_UPDATE_BASELINES")) {
    ASSERT_TRUE(pc::WritePngRgb(baseline, width, height, rgb)) << baseline;
    GTEST_SKIP() << "wrote " << baseline;
  }
  const Decoded want = DecodePng(ReadBytes(baseline));
  ASSERT_FALSE(want.rgb.empty()) << "no baseline " << baseline << " (ZERK_UPDATE_BASELINES=1 writes it)";
  ASSERT_EQ(want.width, width);
  ASSERT_EQ(want.height, height);
  std::size_t differ = 0, first = 0;
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    if (rgb[i] != want.rgb[i] || rgb[i + 1] != want.rgb[i + 1] || rgb[i + 2] != want.rgb[i + 2])
      if (differ++ == 0) first = i / 3;
  if (differ > 0) {
    // The renderer works in the task's folder: the picture goes beside the tests.
    const std::string got = std::string(ZERK_BUILD_DIR) + "/tests/" + c.name + "-got.png";
    pc::WritePngRgb(got, width, height, rgb);
    FAIL() << differ << " pixels differ from " << baseline << ", the first at (" << first % width << ", "
           << first / width << "); the picture drawn is " << got;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, BaselineTest, ::testing::ValuesIn(kBaselineCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
