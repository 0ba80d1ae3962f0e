#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "pc/keys.h"
#include "screen_fixture.h"
#include "text_toolkit/flist.h"

namespace {

namespace fs = std::filesystem;

class FListTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A folder of its own: two runs of the suite at once never share it.
    std::string tmpl = (fs::temp_directory_path() / "zerk-flist-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ScreenTest::TearDown();
  }
  void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  // A list of n names F01.XY, F02.XY, ...
  static FListType Names(int n) {
    FListType l;
    l.n = static_cast<Byte>(n);
    for (int k = 1; k <= n; ++k) l.FL[k] = (k < 10 ? "F0" : "F") + std::to_string(k) + ".XY";
    return l;
  }
  fs::path dir_;
};

TEST_F(FListTest, GetFListCollectsMatchingOrdinaryFiles) {
  Touch("B.XY");
  Touch("A.XY");
  Touch("C.F2D");
  fs::create_directory(dir_ / "D.XY");
  FListType l;
  l.n = 7;
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(l.FL[1], "A.XY");
  EXPECT_EQ(l.FL[2], "B.XY");
}

// Only ordinary files are listed, links to them included; what a link
// points to decides, and a name the listing alone cannot judge is looked at.
TEST_F(FListTest, GetFListTakesFilesAndLinksToFiles) {
  Touch("plain.xy");
  Touch("Target.dat");
  fs::create_directory(dir_ / "FOLDER.XY");
  fs::create_symlink(dir_ / "Target.dat", dir_ / "LINK.XY");
  fs::create_symlink(dir_ / "FOLDER.XY", dir_ / "DIRLINK.XY");
  fs::create_symlink(dir_ / "missing", dir_ / "DANGLING.XY");
  ASSERT_EQ(::mkfifo((dir_ / "PIPE.XY").c_str(), 0644), 0);
  FListType l;
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(l.FL[1], "LINK.XY");
  EXPECT_EQ(l.FL[2], "PLAIN.XY");
}

// Each listing shows the folder as it is now: files added or removed since
// the last listing (in the same second or long after it) are seen.
TEST_F(FListTest, GetFListFollowsTheFolder) {
  Touch("A.XY");
  FListType l;
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 1);
  Touch("b.xy");
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(l.FL[2], "B.XY");
  // A folder unchanged for a while, listed, then changed.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(dir_, past);
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 2);
  fs::remove(dir_ / "A.XY");
  Touch("C.XY");
  GetFList(dir_.string(), "*.XY", l);
  ASSERT_EQ(l.n, 2);
  EXPECT_EQ(l.FL[1], "B.XY");
  EXPECT_EQ(l.FL[2], "C.XY");
}

TEST_F(FListTest, GetFListWithoutMatchesIsEmpty) {
  Touch("A.XY");
  FListType l;
  l.FL[1] = "OLD";
  GetFList(dir_.string(), "*.PCT", l);
  EXPECT_EQ(l.n, 0);
  EXPECT_EQ(l.FL[1], "");
}

TEST_F(FListTest, GetFListStopsAtOneHundred) {
  for (int k = 0; k < 105; ++k) Touch(std::string("N") + std::to_string(1000 + k) + ".F2D");
  FListType l;
  GetFList(dir_.string(), "*.F2D", l);
  EXPECT_EQ(l.n, 100);
  EXPECT_EQ(l.FL[100], "N1099.F2D");
}

TEST_F(FListTest, ChooserLaysOutColumnsFourteenApart) {
  FListType l = Names(8);
  FNameType name = "?";
  Key(key::kEnter);
  EXPECT_EQ(ChsFName(name, l, WndType{1, 3, 71, 10}, ""), key::kEnter);
  EXPECT_EQ(name, "F01.XY");
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Row(3, 1 + c * 14, 6 + c * 14), l.FL[c + 1]) << c;
  EXPECT_EQ(Row(4, 1, 6), "F07.XY");
  EXPECT_EQ(Row(4, 15, 20), "F08.XY");
}

TEST_F(FListTest, ChooserChoiceEscAndHotKeys) {
  FListType l = Names(4);
  FNameType name = "?";
  Ext(key::kRight);
  Ext(key::kDown);
  Key(key::kEnter);
  EXPECT_EQ(ChsFName(name, l, WndType{35, 3, 63, 10}, ""), key::kEnter);
  EXPECT_EQ(name, "F03.XY");
  Ext(key::kRight);
  Key(key::kEsc);
  EXPECT_EQ(ChsFName(name, l, WndType{35, 3, 63, 10}, ""), key::kEsc);
  EXPECT_EQ(name, "F03.XY");
  Ext(key::kF2);
  EXPECT_EQ(ChsFName(name, l, WndType{35, 3, 63, 10}, key::Hot<key::kF2>), key::kF2);
  EXPECT_EQ(name, "F03.XY");
}

TEST_F(FListTest, ChooserOffersOnlyTheFirstTwentyFive) {
  FListType l = Names(30);
  FNameType name = "?";
  Ext(key::kLeft);  // from the first name back to the last offered
  Key(key::kEnter);
  EXPECT_EQ(ChsFName(name, l, WndType{35, 3, 63, 10}, ""), key::kEnter);
  EXPECT_EQ(name, "F25.XY");
  // Three columns: name 25 on row 3 + 8, nothing after it.
  EXPECT_EQ(Row(11, 35, 40), "F25.XY");
  EXPECT_EQ(Row(11, 49, 54), "      ");
  EXPECT_EQ(Row(12, 35, 40), "      ");
}

TEST_F(FListTest, EmptyListReturnsAtOnce) {
  FListType l;
  FNameType name = "KEEP";
  Key(key::kEnter);
  EXPECT_EQ(ChsFName(name, l, WndType{1, 1, 20, 5}, ""), 0);
  EXPECT_EQ(name, "KEEP");
  EXPECT_EQ(KeysLeft(), 1u);
}

TEST(ChooserWindow, SizedForTheNamesOffered) {
  struct Case {
    Byte x, y;
    int n;
    WndType w;
  } cases[] = {
      {33, 1, 1, {33, 2, 77, 4}},   {33, 1, 3, {33, 2, 77, 5}},    {33, 3, 25, {33, 4, 77, 14}},
      {33, 5, 60, {33, 6, 77, 16}}, {33, 5, 100, {33, 6, 77, 16}}, {1, 2, 7, {1, 3, 73, 6}},
      {62, 3, 25, {62, 4, 78, 25}},  // one name column: held at row 25
  };
  for (const Case& c : cases) {
    WndType w = ChooserWindow(c.x, c.y, c.n);
    EXPECT_EQ(w.x1, c.w.x1) << c.n;
    EXPECT_EQ(w.y1, c.w.y1) << c.n;
    EXPECT_EQ(w.x2, c.w.x2) << c.n;
    EXPECT_EQ(w.y2, c.w.y2) << c.n;
    EXPECT_LE(w.y2, 25);
  }
}

}  // namespace
