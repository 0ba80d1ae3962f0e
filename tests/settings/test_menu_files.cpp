#include "settings/menu_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rt.h"
#include "settings/state.h"

namespace {

// A data directory of function files; SelectF2D sees the list given to it.
class SelectF2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    char tmpl[] = "/tmp/zerk-f2d-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void Put(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    list_.FL[++list_.n] = name;
  }
  std::vector<std::string> Selected(std::string_view xy) {
    FListType sel;
    SelectF2D(dir_, list_, xy, sel);
    return std::vector<std::string>(sel.FL.begin() + 1, sel.FL.begin() + 1 + sel.n);
  }
  std::string dir_;
  FListType list_;
};

TEST_F(SelectF2DTest, KeepsOnlyTheFilesOfTheGrid) {
  Put("A.F2D", "a\r\n1\r\n  grid.xy  \r\n1\r\n");     // lower case, blanks around
  Put("B.F2D", "b\r\n1\r\nOTHER.XY\r\n1\r\n");        // another grid
  Put("C.F2D", "c\r\n2\r\nGRID.XY   { note }\r\n");   // the comment is not cut
  Put("D.F2D", "d\n2\nGRID.XY\n1\n");                // LF line ends read alike
  Put("E.F2D", "e\r\n1\r\nGRID.XYZ\r\n");
  EXPECT_EQ(Selected("GRID.XY"), (std::vector<std::string>{"A.F2D", "D.F2D"}));
}

TEST_F(SelectF2DTest, SkipsFilesThatCannotBeOpenedOrRead) {
  list_.FL[++list_.n] = "MISSING.F2D";
  Put("BAD.F2D", "x\r\none\r\nGRID.XY\r\n");  // malformed type
  Put("EMPTY.F2D", "");
  Put("OK.F2D", "ok\r\n1\r\nGRID.XY\r\n");
  EXPECT_EQ(Selected("GRID.XY"), (std::vector<std::string>{"OK.F2D"}));
}

TEST_F(SelectF2DTest, TypeOfTheLastFileExaminedStays) {
  Put("A.F2D", "a\r\n2\r\nGRID.XY\r\n");
  Put("B.F2D", "b\r\n7\r\nOTHER.XY\r\n");
  Selected("GRID.XY");
  EXPECT_EQ(cfg.Ftype, 7);
}

TEST_F(SelectF2DTest, TypeAboveAByteIsARangeFailure) {
  Put("A.F2D", "a\r\n300\r\nGRID.XY\r\n");
  try {
    Selected("GRID.XY");
    FAIL() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kErrRange);
  }
}

TEST_F(SelectF2DTest, NoMatchGivesAnEmptyList) {
  Put("B.F2D", "b\r\n1\r\nOTHER.XY\r\n");
  FListType sel;
  sel.n = 3;
  SelectF2D(dir_, list_, "GRID.XY", sel);
  EXPECT_EQ(sel.n, 0);
}

}  // namespace
