// The bundled sample data: every grid loads with each of its function files
// in every style, and the sample PCT file reads and writes back unchanged.
#include "data_fixture.h"
#include "grid/loader.h"
#include "settings/pct.h"

namespace {

std::string S(std::string_view v) { return std::string(v); }

class ExamplesTest : public DataTest {
 protected:
  // The scratch directory gets only the driver files. The data directory is the samples' own, so
  // the tests read the bundled files in place.
  void SetUp() override {
    DataTest::SetUp();
    PutDrivers();
    cfg.dir = ZERK_EXAMPLES_DIR;
  }
};

TEST_F(ExamplesTest, EveryDataSetLoadsInEveryStyle) {
  struct Case {
    const char *xy, *f;
    Integer nX, nY;
  } cases[] = {{"ANNULUS.XY", "ANNULUS.F2D", 41, 13}, {"ANNULUS.XY", "ANNULUSC.F2D", 41, 13},
               {"CHANNEL.XY", "CHANNEL.F2D", 61, 21}, {"CHANNEL.XY", "CHANNELC.F2D", 61, 21},
               {"SECTOR.XY", "SECTOR.F2D", 200, 80},  {"SECTOR.XY", "SECTORC.F2D", 200, 80}};
  for (const Case& c : cases) {
    for (std::string_view style : {words::kIsolines, words::kTone, words::kGrid}) {
      SCOPED_TRACE(testing::Message() << c.f << " " << cp866::ToUtf8(style));
      cfg.XYfile = c.xy;
      cfg.Ffile = c.f;
      cfg.Stl = style;
      // All passes share cfg and lev, so the table is marked unedited again before each load and
      // no pass depends on the one before it.
      lev.EditIso = words::kNotEdited;
      // A failed load must end the test here, since the checks below dereference grd.X.
      ASSERT_TRUE(Done(Item(5), 11, 4));
      EXPECT_EQ(Waits(), 0);
      // Type 2 data drawn as isolines loses one node each way: a 41 by 13 grid must come out as 40
      // by 12. In the other styles it stays 41 by 13.
      const bool pseudo = cfg.Ftype == 2 && style == words::kIsolines;
      EXPECT_EQ(grd.nX, c.nX - (pseudo ? 1 : 0));
      EXPECT_EQ(grd.nY, c.nY - (pseudo ? 1 : 0));
      EXPECT_EQ((*grd.X)[1], 0);
      if (style != words::kGrid) {
        EXPECT_LT(lev.minFF, lev.maxFF);
      }
    }
  }
}

TEST_F(ExamplesTest, SamplePictureFileReadsAndWritesBackUnchanged) {
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(ZERK_EXAMPLES_DIR);  // the file's data directory is "."
  cfg.PCTfile = "ANNULUS.PCT";
  ReadPCT();
  std::filesystem::current_path(was);
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(cfg.SavePos, S(words::kYes));
  EXPECT_EQ(lev.EditIso, S(words::kEdited));
  EXPECT_EQ(lev.nISO, 13);
  // The copy goes to the scratch directory, and both files are compared as raw bytes, so a changed
  // line end would show.
  WritePCT(dir_ + "/COPY.PCT");
  std::ifstream in(std::string(ZERK_EXAMPLES_DIR) + "/ANNULUS.PCT", std::ios::binary);
  EXPECT_EQ(Get("COPY.PCT"), std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace
