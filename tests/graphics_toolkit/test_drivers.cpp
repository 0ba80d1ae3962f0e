// The driver table against the driver files the program ships: each row's
// mode opens from its own file alone, with the size and colours the row
// gives; and the level limit follows the row.
#include <filesystem>

#include "data_fixture.h"
#include "graphics_toolkit/gscr.h"
#include "model/drivers.h"
#include "model/levels.h"
#include "pc/graph.h"

namespace {

using DriverTable = DataTest;

TEST_F(DriverTable, EachRowOpensFromItsFileWithItsSizeAndColours) {
  for (const DriverRowType& row : kDriverTable) {
    SCOPED_TRACE(std::string(row.Drv));
    const std::string home = dir_ + "/" + std::string(row.Drv);
    std::filesystem::create_directory(home);
    std::filesystem::copy_file(std::string(ZERK_DRIVER_DIR) + "/" + std::string(row.file),
                               home + "/" + std::string(row.file));
    ASSERT_TRUE(OpGr(row.grDriver, row.grMode, home + "/"));
    EXPECT_EQ(GetMaxX() + 1, row.width);
    EXPECT_EQ(GetMaxY() + 1, row.height);
    EXPECT_EQ(GetMaxColorCount(), row.colours);
    CloseGraph();
    pc::ResetGraphics();
  }
}

TEST_F(DriverTable, TheLevelLimitFollowsTheRowAndSixtyOutsideTheTable) {
  EXPECT_EQ(nISOmaxFor("EGA"), 26);
  EXPECT_EQ(nISOmaxFor("VGA"), 36);
  EXPECT_EQ(nISOmaxFor("SVGALO"), 46);
  EXPECT_EQ(nISOmaxFor("SVGAMED"), 46);
  EXPECT_EQ(nISOmaxFor("SVGAHI"), 60);
  EXPECT_EQ(nISOmaxFor("CGA"), 60);
  EXPECT_EQ(nISOmaxFor("ega"), 60);  // names are compared exactly
}

TEST(DriverNames, MenuListAndFilesInTheTablesOrder) {
  EXPECT_EQ(DriverNames("|"), "EGA|VGA|SVGALO|SVGAMED|SVGAHI");
  const std::vector<std::string_view> want{"egavga.bgi", "vesa16.bgi", "svga256.bgi"};
  EXPECT_EQ(DriverFiles(), want);
}

}  // namespace
