/*
 * Checks how function files are matched to a grid, and the pull-down that uses the match. The
 * first group calls SelectF2D directly on a list built by hand, so no keys or screen are involved.
 * The second runs Files from a key script over a scratch directory and checks the chosen names and
 * the main-menu item it returns. Both leave results in the global cfg, so each test starts from a
 * fresh state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/rt.h"
#include "dialog_fixture.h"
#include "model/state.h"
#include "settings/menu_files.h"

namespace {

// A data directory of function files; SelectF2D sees the list given to it.
class SelectF2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    // mkdtemp writes the final name into its argument, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/zerk-f2d-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void Put(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
    // The list counts from 1: n is raised first and slot 0 stays unused.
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

// The third line is compared whole after trimming and upper-casing, so a trailing note or one more
// letter is enough to reject a file.
TEST_F(SelectF2DTest, KeepsOnlyTheFilesOfTheGrid) {
  Put("A.F2D", "a\r\n1\r\n  grid.xy  \r\n1\r\n");    // lower case, blanks around
  Put("B.F2D", "b\r\n1\r\nOTHER.XY\r\n1\r\n");       // another grid
  Put("C.F2D", "c\r\n2\r\nGRID.XY   { note }\r\n");  // the comment is not cut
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

// SelectF2D stores the type of each file it reads, matching or not. Here only A.F2D is selected,
// with type 2, but cfg.Ftype ends as 7 from B.F2D.
TEST_F(SelectF2DTest, TypeOfTheLastFileExaminedStays) {
  Put("A.F2D", "a\r\n2\r\nGRID.XY\r\n");
  Put("B.F2D", "b\r\n7\r\nOTHER.XY\r\n");
  Selected("GRID.XY");
  EXPECT_EQ(cfg.Ftype, 7);
}

// A type that is no number only skips its file, but 300, above the 255 a byte holds, ends the
// whole selection with a RunError.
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
  // A count left from earlier use must be cleared even when nothing matches.
  sel.n = 3;
  SelectF2D(dir_, list_, "GRID.XY", sel);
  EXPECT_EQ(sel.n, 0);
}

// The files pull-down over the scratch directory.
class FilesTest : public DialogTest {};

TEST_F(FilesTest, UnsetDirectoryDoesNotOpenTheMenu) {
  cfg.dir = std::string("?");
  SetTxtColor(11, 4, 1, 14);
  Keys({kEnter});  // message 7
  next_ = Files(Item(3));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(next_, 2);
  EXPECT_EQ(ts.BkColor, 1);  // back to the normal pair
  EXPECT_EQ(ts.TxtColor, 14);
}

TEST_F(FilesTest, DirectoryWithoutGridFilesDoesNotOpenTheMenu) {
  Keys({kEnter});  // message 8
  next_ = Files(Item(3));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(next_, 2);
}

TEST_F(FilesTest, EmptyDirectoryIsTheCurrentOne) {
  PutGridA();
  std::string cwd = std::filesystem::current_path();
  // An empty name is taken as ".", so the grid is found only while the scratch directory is the
  // current one.
  std::filesystem::current_path(dir_);
  cfg.dir = "";
  Keys({kEsc});
  next_ = Files(Item(3));
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.dir, ".");
  EXPECT_EQ(next_, 4);
}

TEST_F(FilesTest, GridChoiceResetsTheFunctionFileAndLeadsToIt) {
  PutGridA();
  Put("FB.F2D", CrLf({"nodes of B", "1", "B.XY", "1"}));
  cfg.Ffile = "FB.F2D";
  // Open the grid chooser, take A.XY, leave. The function file named before belongs to B.XY and is
  // dropped to "?".
  Keys({kEnter, kEnter, kEsc});
  next_ = Files(Item(3));
  EXPECT_EQ(cfg.XYfile, "A.XY");
  EXPECT_EQ(cfg.Ffile, "?");
  // Enter alone: the grid, its only function file, then the PCT item,
  // which finds no file (warning 13) and points back at the first item.
  Keys({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEsc});
  next_ = Files(Item(3));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.XYfile, "A.XY");
  EXPECT_EQ(cfg.Ffile, "FA.F2D");
  EXPECT_EQ(next_, 4);
}

TEST_F(FilesTest, EscInTheFunctionChooserKeepsTheNameAndMovesOn) {
  PutGridA();
  cfg.XYfile = "A.XY";
  cfg.Ffile = "OLD.F2D";
  // Esc in the chooser moves the bar to the PCT item; the next two Enters open it and close its
  // warning.
  Keys({kDown, kEnter, kEsc, kEnter, kEnter, kEsc});
  next_ = Files(Item(3));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.Ffile, "OLD.F2D");
}

TEST_F(FilesTest, NoFunctionFileOfTheGridGivesMessage6) {
  PutGridA();
  // This takes the place of the file PutGridA wrote under the same name, so A.XY has no function
  // file left.
  Put("FA.F2D", CrLf({"nodes of B", "1", "B.XY", "1"}));
  cfg.XYfile = "A.XY";
  cfg.Ffile = std::string("?");
  // message 6, then item 1 is current again: Enter opens the grid chooser.
  Keys({kDown, kEnter, kEnter, kEnter, kEsc, kEsc});
  next_ = Files(Item(3));
  EXPECT_TRUE(AllKeysRead());
  EXPECT_EQ(cfg.Ffile, "?");
}

}  // namespace
