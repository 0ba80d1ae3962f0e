/*
 * Checks how level tables and tone bands are derived from the data range and the setting texts,
 * all through the shared lev, cfg and grd. A text of AUTO takes its limit from the data, and a
 * number replaces it. UpdateLevels chooses by picture style: isolines fill LevISO unless the table
 * was edited by hand, and tone fills Bnd from the cell values.
 */
#include <vector>

#include "model/levels.h"
#include "model_fixture.h"

namespace {

// Element 0 of the table is not a level, so level k ends up at index k - 1 of the copy.
std::vector<Real> Levels() {
  std::vector<Real> v;
  for (int k = 1; k <= lev.nISO; ++k) v.push_back(lev.LevISO[static_cast<std::size_t>(k)]);
  return v;
}

class LevelsTest : public ModelTest {};

// Names are matched with their case: "ega" counts as unknown and gets 60, as an empty name does.
TEST_F(LevelsTest, DriverDecidesTheMostLevels) {
  struct Case {
    const char* drv;
    Integer max;
  } cases[] = {{"EGA", 26}, {"VGA", 36}, {"SVGALO", 46}, {"SVGAMED", 46}, {"SVGAHI", 60}, {"ega", 60}, {"", 60}};
  for (const Case& c : cases) {
    cfg.Drv = c.drv;
    SetnISOmax();
    EXPECT_EQ(lev.nISOmax, c.max) << c.drv;
  }
}

// Unreadable text gives 0 without a failure, the same value as AUTO, so the result alone cannot
// tell a typed 0 from either.
TEST_F(LevelsTest, LevelTextsAreAutoOrNumbers) {
  struct Case {
    const char* text;
    Real value;
  } cases[] = {{"AUTO", 0}, {"2.5", 2.5}, {"-1E2", -100}, {"abc", 0}, {"1,5", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelValue(c.text), c.value) << c.text;
}

TEST_F(LevelsTest, GeneratedTables) {
  struct Case {
    const char *mn, *mx, *zr;
    Integer n;
    std::vector<Real> levels;
    Single zero;
  } cases[] = {
      {"AUTO", "AUTO", "AUTO", 6, {-2, -1, 0, 1, 2, 3}, 0.5f},
      {"0", "10", "AUTO", 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5},
      {"AUTO", "AUTO", "AUTO", 2, {-2, 3}, 0.5f},
      {"AUTO", "AUTO", "1.5", 3, {-2, 0.5, 3}, 1.5f},
      {"4", "0", "AUTO", 5, {4, 3, 2, 1, 0}, 2},  // descending
      {"AUTO", "AUTO", "AUTO", 1, {-2}, 0.5f},    // a single level is the minimum
      {"AUTO", "AUTO", "AUTO", 0, {}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mn << " " << c.mx << " " << c.zr << " " << c.n);
    // The fill shows up any element written beyond the levels asked for.
    lev.LevISO.fill(99);
    lev.minFF = -2;
    lev.maxFF = 3;
    lev.mnLv = c.mn;
    lev.mxLv = c.mx;
    lev.zrLv = c.zr;
    lev.nISO = c.n;
    // With n levels the step is (max - min) / (n - 1): -2 to 3 in 6 levels gives 1. The zero level
    // is the middle of the limits unless its own text is a number.
    GetLevels();
    std::vector<Real> got = Levels();
    ASSERT_EQ(got.size(), c.levels.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.levels[i], 1e-12) << i;
    EXPECT_EQ(lev.zeroF, c.zero);
    EXPECT_EQ(lev.LevISO[static_cast<std::size_t>(c.n) + 1], 99);  // nothing past nISO
  }
}

// The step, 0.6 / 25, has no exact binary form, so adding it up could miss the maximum; the last
// level must equal it exactly.
TEST_F(LevelsTest, EndsOfTheTableAreExact) {
  lev.minFF = 0.1f;
  lev.maxFF = 0.7f;
  lev.nISO = 26;
  GetLevels();
  EXPECT_EQ(lev.LevISO[1], static_cast<Real>(0.1f));
  EXPECT_EQ(lev.LevISO[26], static_cast<Real>(0.7f));
}

TEST_F(LevelsTest, MoreLevelsThanTheTableHoldsIsARangeFailure) {
  lev.nISO = 101;
  EXPECT_THROW(GetLevels(), RunError);
}

class BndTest : public LevelsTest {
 protected:
  // A 3 x 3 node grid whose four cell values are packed first in F.
  void Cells(std::initializer_list<Single> v) {
    // Three nodes each way make 2 by 2 cells, which fill elements 1 to 4.
    grd.nX = 3;
    grd.nY = 3;
    std::size_t k = 1;
    for (Single x : v) (*grd.F)[k++] = x;
    (*grd.F)[5] = 1000;  // past the cells: never looked at
  }
};

TEST_F(BndTest, BandsSpanTheCellValues) {
  Cells({-4, 4, 0, 2});
  SetBnd("AUTO", "AUTO");
  // Nine limits enclose eight bands, here (4 - -4) / 8 = 1 wide.
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(lev.Bnd[static_cast<std::size_t>(k)], -4 + k) << k;
}

TEST_F(BndTest, TextsOverrideTheData) {
  Cells({-4, 4, 0, 2});
  SetBnd("0", "8");
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(lev.Bnd[static_cast<std::size_t>(k)], k) << k;
  // Each end is overridden by itself: the lower one still comes from the cells.
  SetBnd("AUTO", "12");
  EXPECT_EQ(lev.Bnd[0], -4);
  EXPECT_EQ(lev.Bnd[8], 12);
}

TEST_F(BndTest, UpdateKeepsAHandEditedTableAndTakesItsMeanAsZero) {
  cfg.Stl = words::kIsolines;
  lev.EditIso = words::kEdited;
  lev.nISO = 3;
  lev.LevISO[1] = 1;
  lev.LevISO[2] = 7;
  lev.LevISO[3] = 2;
  lev.minFF = -100;
  lev.maxFF = 100;
  UpdateLevels();
  EXPECT_EQ(Levels(), (std::vector<Real>{1, 7, 2}));
  // This is the mean of the first and last levels, (1 + 2) / 2, not of all three and not of the
  // data range, which would give 0.
  EXPECT_EQ(lev.zeroF, 1.5f);
  lev.zrLv = "0.25";
  lev.zeroF = 9;
  UpdateLevels();
  EXPECT_EQ(lev.zeroF, 9);  // a fixed zero level is left alone
}

TEST_F(BndTest, UpdateGeneratesForIsolinesAndSetsBandsForTone) {
  cfg.Stl = words::kIsolines;
  lev.minFF = 0;
  lev.maxFF = 4;
  lev.nISO = 5;
  UpdateLevels();
  EXPECT_EQ(Levels(), (std::vector<Real>{0, 1, 2, 3, 4}));
  // Tone leaves the level table and the zero level alone and sets only the bands, 1 wide for cells
  // from 0 to 8.
  cfg.Stl = words::kTone;
  Cells({0, 8, 8, 8});
  lev.nISO = 0;  // an empty table from a PCT file must not fail the load
  lev.zeroF = 3;
  UpdateLevels();
  EXPECT_EQ(lev.zeroF, 3);
  EXPECT_EQ(lev.Bnd[1], 1);
}

}  // namespace
