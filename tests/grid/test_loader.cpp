/*
 * Loads small grid and function files through Done and compares what it leaves in the shared grd,
 * lev, cfg and ts, and on the screen, with values worked out by hand. A test writes G.XY first and
 * then, unless it loads a grid alone, G.F2D, since a load reads the grid's sizes before the values
 * that belong to them. The picture style in cfg.Stl decides what happens to the values afterwards:
 * isolines get a level table, tone gets one value per cell with band limits, and the grid style
 * needs no values.
 */
#include <cstdio>
#include <vector>

#include "data_fixture.h"
#include "grid/loader.h"
#include "model/levels.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "text_toolkit/txtscr.h"

namespace {

using key::ExtendedKey;

std::string S(std::string_view v) { return std::string(v); }

class LoaderTest : public DataTest {
 protected:
  // The colours are background 1 with text 14, and inverse background 11 with text 4. The tests
  // pass the inverse pair to Done for its window and, after a failure, expect these four values
  // back.
  void SetUp() override {
    DataTest::SetUp();
    PutDrivers();
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    cfg.Stl = words::kIsolines;
    SetTxtColor(1, 14, 11, 4);
  }
  // A uniform nx by ny grid with X = i-1, Y = j-1 (plus an offset), in the
  // file order: first index slowest.
  void PutGrid(int nx, int ny, double x0 = 0, double y0 = 0) {
    std::string s = "grid\r\n" + std::to_string(nx) + " " + std::to_string(ny) + "\r\n";
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) s += Num(x0 + i - 1) + " " + Num(y0 + j - 1) + "\r\n";
    Put("G.XY", s);
  }
  // A function file of the given type with values v(i, j) in file order.
  template <typename Fn>
  void PutF(int type, int ni, int nj, Fn v) {
    // The third line names the grid the values belong to, and a header naming another grid is
    // refused. For type 1, ni and nj count nodes; for type 2 they count cells, one fewer each way.
    std::string s = "function\r\n" + std::to_string(type) + "\r\nG.XY\r\n";
    for (int i = 1; i <= ni; ++i)
      for (int j = 1; j <= nj; ++j) s += Num(v(i, j)) + "\r\n";
    Put("G.F2D", s);
  }
  static std::string Num(double v) {
    char b[32];
    // Nine significant digits bring any single back unchanged, while short decimals such as 0.1
    // stay short in the file.
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
  }
  // Elements count from 1, so k is used as it stands and element 0 is never a node.
  static Single X(int k) { return (*grd.X)[static_cast<std::size_t>(k)]; }
  static Single Y(int k) { return (*grd.Y)[static_cast<std::size_t>(k)]; }
  static Single F(int k) { return (*grd.F)[static_cast<std::size_t>(k)]; }
  static std::vector<std::uint8_t> Screen() {
    return std::vector<std::uint8_t>(VideoMemory(), VideoMemory() + kVideoBytes);
  }
};

// Record r, counted from 0, holds 5 + 10r and 7 + 10r, so taking off the first node's 5 and 7
// leaves 10r in both arrays. The second record is node (1, 2), which goes to element (2 - 1) * 3 +
// 1 = 4.
TEST_F(LoaderTest, RecordsAreTransposedAndShiftedToTheFirstNode) {
  Put("G.XY", CrLf({"three by two", "3 2", "5 7", "15 17", "25 27", "35 37", "45 47", "55 57"}));
  PutF(1, 3, 2, [](int i, int j) { return 10 * i + j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  EXPECT_EQ(grd.nX, 3);
  EXPECT_EQ(grd.nY, 2);
  EXPECT_EQ(grd.DDXX, 5);
  EXPECT_EQ(grd.DDYY, 7);
  // Records 1..6 land in elements 1, 4, 2, 5, 3, 6.
  const int element[] = {1, 4, 2, 5, 3, 6};
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(X(element[r]), 10 * r) << r;
    EXPECT_EQ(Y(element[r]), 10 * r) << r;
  }
  EXPECT_EQ(F(1), 11);
  EXPECT_EQ(F(4), 12);
  EXPECT_EQ(F(2), 21);
  EXPECT_EQ(F(6), 32);
  EXPECT_EQ(lev.minFF, 11);
  EXPECT_EQ(lev.maxFF, 32);
  EXPECT_EQ(grd.InfoStr, "three by two");
  EXPECT_EQ(grd.InfoStrF, "function");
  EXPECT_EQ(cfg.grdOn, 0);
}

TEST_F(LoaderTest, ShiftIsKeptAsReadInSinglePrecision) {
  // Node (1, 2) is the second record and element 3.
  Put("G.XY", CrLf({"g", "2 2", "0.1 1e5", "0.35 100000.25", "1 1e5", "1 100001"}));
  PutF(1, 2, 2, [](int, int j) { return j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  // The single nearest to 0.1 differs from the double 0.1, so the offset has to be compared with
  // the widened single.
  EXPECT_EQ(grd.DDXX, static_cast<Real>(0.1f));
  EXPECT_EQ(grd.DDYY, 1e5);
  EXPECT_EQ(X(1), 0);
  EXPECT_EQ(Y(1), 0);
  EXPECT_EQ(X(3), static_cast<Single>(static_cast<Extended>(0.35f) - 0.1f));
  // Near 100000 singles lie 1/128 apart, so 100000.25 is held exactly and the difference is
  // exactly 0.25.
  EXPECT_EQ(Y(3), 0.25f);
}

TEST_F(LoaderTest, SuccessRestoresTheScreenAndGeneratesLevels) {
  PutGrid(3, 3);
  PutF(1, 3, 3, [](int i, int j) { return i + j; });  // 2 .. 6
  lev.nISO = 5;
  const std::vector<std::uint8_t> before = Screen();
  ASSERT_TRUE(Done(Item(5), 11, 4));
  EXPECT_EQ(Screen(), before);
  // Five levels over 2 to 6 lie 1 apart, so level k is k + 1, and the zero level is the midpoint,
  // 4.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(lev.LevISO[static_cast<std::size_t>(k)], k + 1);
  EXPECT_EQ(lev.zeroF, 4);
  EXPECT_EQ(Waits(), 0);
}

TEST_F(LoaderTest, LfOnlyFilesLoadLikeTheirCrLfTwins) {
  PutGrid(3, 4, 2, 3);
  PutF(1, 3, 4, [](int i, int j) { return i * j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  // The 3 by 4 grid has 12 nodes; the extra 1 skips the unused element 0.
  std::vector<Single> crlf(grd.X->begin() + 1, grd.X->begin() + 1 + 12);
  std::vector<Single> fcrlf(grd.F->begin() + 1, grd.F->begin() + 1 + 12);
  Put("G.XY", LfOnly(Get("G.XY")));
  Put("G.F2D", LfOnly(Get("G.F2D")));
  // Overwriting both arrays makes sure the second comparison sees values from the second load and
  // not leftovers of the first.
  grd.X->fill(-1);
  grd.F->fill(-1);
  ASSERT_TRUE(Done(Item(5), 11, 4));
  EXPECT_EQ(std::vector<Single>(grd.X->begin() + 1, grd.X->begin() + 1 + 12), crlf);
  EXPECT_EQ(std::vector<Single>(grd.F->begin() + 1, grd.F->begin() + 1 + 12), fcrlf);
}

TEST_F(LoaderTest, EndOfTheGridFile) {
  const std::string good = CrLf({"g", "2 2", "0 0", "0 1", "1 0", "1 1"});
  struct Case {
    std::string bytes;
    bool ok;
  } cases[] = {
      {good, true},
      {good.substr(0, good.size() - 2), true},  // no line end after the last record
      {good + "\x1a", true},                    // end-of-file mark
      {good + "\x1a"
              "junk",
       true},                                                 // nothing counts past the mark
      {"g\r\n2 2\r\n0 0\r\n0\r\n1\r\n1 0\r\n1 1\r\n", true},  // a number on the next line
      {good + "\r\n", false},                                 // an empty line after the last record
      {good + "1 2\r\n", false},                              // one record too many
      {CrLf({"g", "2 2", "0 0", "0 1", "1 0"}), false},       // one too few
  };
  PutF(1, 2, 2, [](int, int) { return 1; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Without this, a message captured in an earlier case could still be found in a later one.
    fe_->screens.clear();
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    SetTxtColor(1, 14, 11, 4);
    Put("G.XY", c.bytes);
    const std::vector<std::uint8_t> before = Screen();
    EXPECT_EQ(Done(Item(5), 11, 4), c.ok);
    // The window must be gone after a refused load as well as after a good one.
    EXPECT_EQ(Screen(), before);
    if (!c.ok) {
      EXPECT_TRUE(Shown("Кол-во записей в XY-файле не соответствует"));
      // The window's pair (11 on 4, inverse 1 on 14) swapped back to the
      // main screen's normal pair.
      EXPECT_EQ(ts.BkColor, 1);
      EXPECT_EQ(ts.TxtColor, 14);
      EXPECT_EQ(ts.IBkColor, 11);
      EXPECT_EQ(ts.ITxtColor, 4);
    }
  }
}

TEST_F(LoaderTest, EndOfTheFunctionFileRestoresNodeCounts) {
  PutGrid(4, 3);
  struct Case {
    int type, ni, nj;
    std::string tail;
    bool ok;
  } cases[] = {
      {1, 4, 3, "", true}, {1, 4, 2, "", false}, {1, 4, 3, "\r\n", false}, {1, 4, 3, "7\r\n", false},
      {2, 3, 2, "", true}, {2, 3, 1, "", false}, {2, 3, 2, "\r\n", false},
  };
  // Tone keeps cell values on the grid as it is. With isolines a type 2 file would turn the node
  // counts into cell counts, and this grid would be too small for it.
  cfg.Stl = words::kTone;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.ni << "x" << c.nj << " " << c.tail.size());
    fe_->screens.clear();
    cfg.Ffile = "G.F2D";
    PutF(c.type, c.ni, c.nj, [](int i, int j) { return i - j; });
    Put("G.F2D", Get("G.F2D") + c.tail);
    EXPECT_EQ(Done(Item(5), 11, 4), c.ok);
    // A type 2 file is read with the sizes counting cells, 3 by 2 here, so they must return to 4
    // by 3 whether the load succeeds or fails.
    EXPECT_EQ(grd.nX, 4);
    EXPECT_EQ(grd.nY, 3);
    EXPECT_EQ(Shown("Кол-во записей в F-файле не соответствует"), !c.ok);
  }
}

TEST_F(LoaderTest, ProgressCountsDownAfterEveryRecord) {
  // Five of six records: 100 - 40*5/6 = 66.7 remains when the file ends.
  Put("G.XY", CrLf({"g", "3 2", "0 0", "0 1", "1 0", "1 1", "2 0"}));
  PutF(1, 3, 2, [](int, int) { return 0; });
  EXPECT_FALSE(Done(Item(5), 11, 4));
  ASSERT_EQ(Waits(), 1);
  std::vector<std::string> rows;
  std::string row;
  for (char c : fe_->screens[0]) {
    if (c == '\n') {
      rows.push_back(row);
      row.clear();
    } else {
      row += c;
    }
  }
  // A row is stored only at a line end, so 25 rows mean the last one is ended too. Rows count from
  // 0 here: rows[1] is the second line of the screen.
  ASSERT_EQ(rows.size(), 25u);
  // The window lies right below main-menu item 5 (column 40, row 1).
  EXPECT_NE(rows[1].find("╔"), std::string::npos);
  EXPECT_NE(rows[2].find("║ ПОДОЖДИТЕ НЕМНОГО,"), std::string::npos);
  EXPECT_NE(rows[3].find("║   идет загрузка."), std::string::npos);
  EXPECT_NE(rows[4].find("║   ОСТАЛОСЬ  67%"), std::string::npos);
  EXPECT_NE(rows[5].find("╚"), std::string::npos);
}

TEST_F(LoaderTest, FunctionTypeOtherThanOneOrTwoIsMessageTen) {
  PutGrid(3, 3);
  // All nine values are present, so the type is the only thing left to refuse.
  PutF(3, 3, 3, [](int, int) { return 0; });
  EXPECT_FALSE(Done(Item(5), 11, 4));
  EXPECT_TRUE(Shown("Недопустимый тип F2D-файла."));
}

TEST_F(LoaderTest, CellValuesBecomePseudoNodesForIsolines) {
  PutGrid(6, 6, 10, 20);
  PutF(2, 5, 5, [](int i, int j) { return 100 * i + j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  // The sizes now count pseudo-nodes, one per cell, so a row of the arrays is 5 elements long
  // instead of 6. A wrong size stops the test before it indexes by it.
  ASSERT_EQ(grd.nX, 5);
  ASSERT_EQ(grd.nY, 5);
  // i0 = 3: the first pseudo-node at the first corner, the two middle
  // ones at the centres of their cells, the last at the far corner.
  const Single along[] = {0, 1.5f, 2.5f, 3.75f, 5};
  // The pseudo-nodes lie 0, 0.5, 0.5, 0.75 and 1 of the way through their own cells. The fourth
  // cell spans 3 to 4, which gives 3.75. The grid's offsets of 10 and 20 are shifted away.
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) {
      const int k = (j - 1) * 5 + i;
      EXPECT_FLOAT_EQ(X(k), along[i - 1]) << i << "," << j;
      EXPECT_FLOAT_EQ(Y(k), along[j - 1]) << i << "," << j;
      EXPECT_EQ(F(k), 100 * i + j);
    }
}

TEST_F(LoaderTest, PseudoNodesFollowACurvedGrid) {
  // A skewed grid: node (i, j) at (i + 0.5 j, j*j); the pseudo-node of the
  // second cell row and column is the bilinear mean of its cell's corners.
  std::string s = "skew\r\n7 6\r\n";
  // Node (1, 1) is at the origin, so the shift takes nothing off and these formulas give the
  // loaded coordinates directly.
  auto px = [](int i, int j) { return (i - 1) + 0.5 * (j - 1); };
  auto py = [](int, int j) { return (j - 1) * (j - 1) * 1.0; };
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 6; ++j) s += Num(px(i, j)) + " " + Num(py(i, j)) + "\r\n";
  Put("G.XY", s);
  PutF(2, 6, 5, [](int i, int j) { return i + j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  ASSERT_EQ(grd.nX, 6);
  ASSERT_EQ(grd.nY, 5);
  // nX 6: i0 = 4 (3.5 to even); i = 2 gives a = 0.25. nY 5: j0 = 3; j = 2 gives b = 0.5.
  const double a = 0.25, b = 0.5;
  // With px the corners are 1.5 and 2.5 below, 2 and 3 above; a quarter of the way along gives
  // 1.75 and 2.25, and halfway between those is 2. The same steps with py give 2.5.
  const double x = (1 - b) * ((1 - a) * px(2, 2) + a * px(3, 2)) + b * ((1 - a) * px(2, 3) + a * px(3, 3));
  const double y = (1 - b) * ((1 - a) * py(2, 2) + a * py(3, 2)) + b * ((1 - a) * py(2, 3) + a * py(3, 3));
  EXPECT_FLOAT_EQ(X(6 + 2), static_cast<float>(x));
  EXPECT_FLOAT_EQ(Y(6 + 2), static_cast<float>(y));
  // The outline stays: the last pseudo-node is the far corner.
  EXPECT_FLOAT_EQ(X(30), static_cast<float>(px(7, 6)));
  // Element 30 is (5 - 1) * 6 + 6, the last pseudo-node, while the corner is node (7, 6) of the
  // grid as written, at (8.5, 25).
  EXPECT_FLOAT_EQ(Y(30), static_cast<float>(py(7, 6)));
}

TEST_F(LoaderTest, TooSmallGridForCellValuesIsMessageFifteen) {
  // One short side is enough for the refusal: 5 nodes give only 4 cells, however long the other
  // side is.
  PutGrid(5, 20);
  PutF(2, 4, 19, [](int, int) { return 0; });
  EXPECT_FALSE(Done(Item(5), 11, 4));
  EXPECT_TRUE(Shown("Слишком малый размер сетки для F2D-файла"));
  EXPECT_EQ(grd.nX, 5);
  EXPECT_EQ(grd.nY, 20);
}

TEST_F(LoaderTest, ToneStyleTakesCornerMeansOfNodeValues) {
  cfg.Stl = words::kTone;
  PutGrid(3, 3);
  PutF(1, 3, 3, [](int i, int j) { return i * i + 3 * j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  EXPECT_EQ(grd.nX, 3);
  auto f = [](int i, int j) { return i * i + 3 * j; };
  // Two cells make a row, so cell (i, j) is element (j - 1) * 2 + i. The first is (4 + 7 + 10 + 7)
  // / 4 = 7.
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(F((j - 1) * 2 + i), static_cast<float>(f(i, j) + f(i + 1, j) + f(i + 1, j + 1) + f(i, j + 1)) * 0.25f);
  EXPECT_EQ(lev.minFF, 4);  // node values, not cell means
  EXPECT_EQ(lev.maxFF, 18);
  // The bands start at the smallest cell mean, 7, although the smallest node value is 4.
  EXPECT_EQ(lev.Bnd[0], F(1));
}

TEST_F(LoaderTest, ToneStyleKeepsCellValuesAsRead) {
  cfg.Stl = words::kTone;
  PutGrid(3, 4);
  PutF(2, 2, 3, [](int i, int j) { return 10 * i + j; });
  ASSERT_TRUE(Done(Item(5), 11, 4));
  EXPECT_EQ(grd.nX, 3);
  EXPECT_EQ(grd.nY, 4);
  EXPECT_EQ(F(1), 11);
  // Cells are packed two to a row, so cell (2, 1) follows cell (1, 1) and cell (1, 2) is element
  // 3.
  EXPECT_EQ(F(2), 21);
  EXPECT_EQ(F(3), 12);
  EXPECT_EQ(F(6), 23);
  EXPECT_EQ(lev.Bnd[0], 11);
  EXPECT_EQ(lev.Bnd[8], 23);
}

TEST_F(LoaderTest, GridOnlyNeedsNoFunctionFile) {
  cfg.Stl = words::kGrid;
  cfg.Ffile = "NONE.F2D";
  // A marker that generating levels would overwrite.
  lev.LevISO[1] = 42;
  PutGrid(4, 2);
  ASSERT_TRUE(Done(Item(5), 11, 4));
  // A grid alone is drawn as isolines with grdOn set, so the style does not stay as the user chose
  // it.
  EXPECT_EQ(cfg.Stl, S(words::kIsolines));
  EXPECT_EQ(cfg.grdOn, 1);
  EXPECT_EQ(cfg.Ftype, 1);
  EXPECT_EQ(cfg.Ffile, "NONE.F2D");
  EXPECT_EQ(lev.minFF, 0);
  EXPECT_EQ(lev.maxFF, 1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(F(k), 2.0f);
  EXPECT_EQ(lev.LevISO[1], 42);  // no level generation
}

TEST_F(LoaderTest, FailedChecksStopBeforeTheWindow) {
  PutGrid(3, 3);
  std::filesystem::remove(dir_ + "/SVGA256.BGI");
  EXPECT_FALSE(Done(Item(5), 11, 4));
  EXPECT_TRUE(Shown("Не найден граф.драйвер"));
  EXPECT_EQ(cfg.BGIdir, "?");
  EXPECT_EQ(ts.BkColor, 1);  // swapped by the check and back by the loader
}

// G.XY is not written here, so the check reports it in a box, which the queued arrow key closes.
TEST_F(LoaderTest, CheckBoxClosedByAnArrowStopsTheLoad) {
  cfg.Stl = words::kGrid;  // no function file test to fall back on
  fe_->keys.push_back(ExtendedKey(key::kDown));
  EXPECT_FALSE(Done(Item(5), 11, 4));
  EXPECT_TRUE(Shown("или XY-файла"));
  EXPECT_EQ(Waits(), 1);
  // The style turns into isolines only in a load that goes ahead, so here it is unchanged.
  EXPECT_EQ(cfg.Stl, S(words::kGrid));
  EXPECT_EQ(ts.BkColor, 1);  // the check's pair swapped back
}

TEST_F(LoaderTest, MalformedRecordIsARunTimeFailure) {
  // A decimal comma is not part of a number. Unlike a wrong record count, which makes Done return
  // false, this leaves it as an exception.
  Put("G.XY", CrLf({"g", "2 2", "0 0", "1,5 0", "1 0", "1 1"}));
  PutF(1, 2, 2, [](int, int) { return 0; });
  try {
    Done(Item(5), 11, 4);
    FAIL() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, 106);
  }
}

}  // namespace
