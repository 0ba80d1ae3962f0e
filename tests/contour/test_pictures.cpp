// The isoline, grid and tone pictures drawn into the framebuffer, the
// isoline highlight, and the interruption of a pass by a waiting key.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics_toolkit/gscr.h"
#include "grid_fixture.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

using key::Typed;

constexpr ViewPortType kWnd{20, 10, 419, 309, true};

class PictureTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    fe_ = InstallFakeFrontend();
    // A key arrives at the keyboard test key_at_.
    fe_->on_poll = [this] {
      if (fe_->polls == key_at_) pc::M().kbd.queue.push_back(Typed('x'));
    };
    cfg.Grd = std::string(words::kOff);
    cfg.Border = std::string(words::kOff);
    // F = x on a 5 by 5 grid from -2 to 2: the isolines are vertical lines.
    MakeGrid(
        5, 5,
        [](int i, int j) {
          return std::pair<float, float>{static_cast<float>(i - 3), static_cast<float>(j - 3)};
        },
        [](int i, int) { return static_cast<float>(i - 3); });
    trf.sf = 1.0;
    SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
    lev.zeroF = 0;
    SetLevels({-0.5, 0.0, 0.5});
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    ScreenTest::TearDown();
  }
  void SetLevels(std::initializer_list<Real> lv) {
    lev.nISO = 0;
    for (Real v : lv) lev.LevISO[++lev.nISO] = v;
  }
  static std::vector<std::uint8_t> Screen() { return pc::Frame().pixels; }
  // Column of window pixels of world x.
  int Col(float x) const { return kWnd.x1 + static_cast<int>(Round(trf.Op.X + trf.sl * x)); }
  FakeFrontend* fe_ = nullptr;
  int key_at_ = -1;
};

TEST_F(PictureTest, LevelColoursSplitAtTheZeroLevel) {
  lev.zeroF = 0.25f;
  EXPECT_EQ(LevColor(0.2), ClrLvM);
  EXPECT_EQ(LevColor(0.25), ClrLvP);  // at the zero level: red
  EXPECT_EQ(LevColor(0.3), ClrLvP);
  EXPECT_EQ(LevColor(-5), ClrLvM);
}

TEST_F(PictureTest, IsolinesOnlyWithoutGridAndOutline) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  const int mid = kWnd.y1 + 150;
  EXPECT_EQ(Pixel(Col(-0.5f), mid), ClrLvM);
  EXPECT_EQ(Pixel(Col(0.0f), mid), 0);  // the level runs along a grid line: no crossing
  EXPECT_EQ(Pixel(Col(0.5f), mid), ClrLvP);
  EXPECT_EQ(Count(kWnd, ClrGrd), 0);
  EXPECT_EQ(Count(kWnd, ClrLn), 0);
  EXPECT_EQ(GetColor(), ClrLn);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x2, GetMaxX());
}

TEST_F(PictureTest, GridAndOutline) {
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  PaintLImage(cfg.Grd.Value(), kWnd);
  EXPECT_GT(Count(kWnd, ClrGrd), 0);
  // The outline is drawn last, over the isolines that end on it.
  const PointType top{(*grd.Xp)[21], (*grd.Yp)[21]};  // node (1, 5)
  EXPECT_EQ(Pixel(kWnd.x1 + top.X, kWnd.y1 + top.Y), ClrLn);
  EXPECT_EQ(Pixel(Col(0.5f), kWnd.y1 + top.Y), ClrLn);
  EXPECT_EQ(Pixel(Col(0.5f), kWnd.y1 + top.Y + 10), ClrLvP);
}

TEST_F(PictureTest, ConstantFieldShowsOnlyGridAndOutline) {
  for (int k = 1; k <= 25; ++k) (*grd.F)[k] = 2.0f;
  SetLevels({0.0, 1.0, 2.0, 3.0});
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  PaintLImage(cfg.Grd.Value(), kWnd);
  EXPECT_EQ(Count(kWnd, ClrLvP), 0);
  EXPECT_EQ(Count(kWnd, ClrLvM), 0);
  EXPECT_GT(Count(kWnd, ClrLn), 0);
}

TEST_F(PictureTest, WaitingKeyStopsTheIsolinesBetweenLevels) {
  key_at_ = 2;  // no key before level 1, a key before level 2
  PaintLImage(cfg.Grd.Value(), kWnd);
  const int mid = kWnd.y1 + 150;
  EXPECT_EQ(Pixel(Col(-0.5f), mid), ClrLvM);
  EXPECT_EQ(Pixel(Col(0.5f), mid), 0);
  ASSERT_EQ(pc::M().kbd.queue.size(), 1u);  // the key stays for the caller
  EXPECT_EQ(ReadKey(), 'x');
}

TEST_F(PictureTest, KeyAlreadyWaitingDrawsNoLevel) {
  cfg.Border = std::string(words::kOn);
  PushKey(Typed('q'));
  PaintLImage(cfg.Grd.Value(), kWnd);
  EXPECT_EQ(Count(kWnd, ClrLvM) + Count(kWnd, ClrLvP), 0);
  EXPECT_GT(Count(kWnd, ClrLn), 0);  // the outline comes before the levels
  EXPECT_EQ(pc::M().kbd.queue.size(), 1u);
}

TEST_F(PictureTest, HighlightAndRestoreAnIsoline) {
  cfg.Border = std::string(words::kOn);
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto before = Screen();
  GetMarks(kWnd, 0.5f, ClrMrk, ClrLvP);
  // One pixel per segment, at its end on the cell's lower edge; the one of
  // the bottom cell lies on the outline, which overdrew it, and stays.
  EXPECT_EQ(Count(kWnd, ClrMrk), 3);
  EXPECT_EQ(Pixel(Col(0.5f), kWnd.y1 + (*grd.Yp)[1]), ClrLn);
  EXPECT_EQ(GetColor(), ClrLn);  // the drawing colour is restored
  GetMarks(kWnd, 0.5f, ClrLvP, ClrMrk);
  EXPECT_EQ(Screen(), before);
}

// A pixel at a mark position that was already white before the highlight
// (drawn or written there by the user) is not the highlight's: taking the
// highlight away leaves it white.
TEST_F(PictureTest, TakingTheHighlightAwayKeepsPixelsItDidNotChange) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  SLnType ln;
  ASSERT_EQ(Get1234(3, 3, 0.5f, ln), 1);
  const int x = kWnd.x1 + ln[1].x1, y = kWnd.y1 + ln[1].y1;
  ASSERT_EQ(Pixel(x, y), ClrLvP);
  PutPixel(x, y, ClrMrk);
  const auto before = Screen();
  GetMarks(kWnd, 0.5f, ClrMrk, ClrLvP);
  EXPECT_EQ(Count(kWnd, ClrMrk), 4);  // three marks and the user's pixel
  GetMarks(kWnd, 0.5f, ClrLvP, ClrMrk);
  EXPECT_EQ(Pixel(x, y), ClrMrk);
  EXPECT_TRUE(Screen() == before);
}

// A highlighted pixel that the user drew over afterwards is the user's:
// taking the highlight away leaves it as drawn and turns back the others.
TEST_F(PictureTest, TakingTheHighlightAwayKeepsWhatTheUserDrewOverIt) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto before = Screen();
  GetMarks(kWnd, 0.5f, ClrMrk, ClrLvP);
  SLnType ln;
  ASSERT_EQ(Get1234(3, 3, 0.5f, ln), 1);
  const int x = kWnd.x1 + ln[1].x1, y = kWnd.y1 + ln[1].y1;
  ASSERT_EQ(Pixel(x, y), ClrMrk);
  PutPixel(x, y, ClrLn);
  GetMarks(kWnd, 0.5f, ClrLvP, ClrMrk);
  EXPECT_EQ(Pixel(x, y), ClrLn);
  EXPECT_EQ(Count(kWnd, ClrMrk), 0);
  auto want = before;
  want[static_cast<std::size_t>(y) * pc::Frame().width + x] = ClrLn;
  EXPECT_TRUE(Screen() == want);
}

// A highlight taken away after a fresh picture is the plain recolouring.
TEST_F(PictureTest, UnmarkWithoutAHighlightRecoloursEveryMarkPosition) {
  PaintLImage(cfg.Grd.Value(), kWnd);
  GetMarks(kWnd, 0.5f, ClrMrk, ClrLvP);
  PaintLImage(cfg.Grd.Value(), kWnd);
  SLnType ln;
  ASSERT_EQ(Get1234(3, 3, 0.5f, ln), 1);
  const int x = kWnd.x1 + ln[1].x1, y = kWnd.y1 + ln[1].y1;
  PutPixel(x, y, ClrMrk);
  GetMarks(kWnd, 0.5f, ClrLvP, ClrMrk);
  EXPECT_EQ(Pixel(x, y), ClrLvP);
  EXPECT_EQ(Count(kWnd, ClrMrk), 0);
}

TEST_F(PictureTest, SingleRowHasNoCellsAndATwiceDrawnOutline) {
  MakeGrid(4, 1, [](int i, int) { return std::pair<float, float>{static_cast<float>(i - 1), 0.f}; });
  SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  PaintLImage(cfg.Grd.Value(), kWnd);
  EXPECT_EQ(Count(kWnd, ClrGrd), 0);
  EXPECT_EQ(Count(kWnd, ClrLn), (*grd.Xp)[4] - (*grd.Xp)[1] + 1);
}

TEST_F(PictureTest, LongGridDraws) {
  MakeGrid(
      400, 40,
      [](int i, int j) {
        return std::pair<float, float>{static_cast<float>(i), static_cast<float>(j)};
      },
      [](int i, int j) { return static_cast<float>((i % 7) + j * 0.1); });
  SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  EXPECT_NO_THROW(PaintLImage(cfg.Grd.Value(), kWnd));
  cfg.Stl = std::string(words::kTone);
  EXPECT_NO_THROW(PaintSImage(cfg.Stl.Value(), kWnd));
}

// Node counts beyond 255 must not wrap: the outline and the tone cells reach
// the last column and row of nodes, in both directions.
TEST_F(PictureTest, LongGridOutlineAndCellsReachTheLastNodes) {
  for (const auto& [nx, ny] : {std::pair{400, 40}, std::pair{40, 400}}) {
    SCOPED_TRACE(nx);
    MakeGrid(
        nx, ny,
        [](int i, int j) {
          return std::pair<float, float>{static_cast<float>(i), static_cast<float>(j)};
        },
        [](int i, int j) { return static_cast<float>((i % 7) + j * 0.1); });
    SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
    cfg.Border = std::string(words::kOn);
    cfg.Stl = std::string(words::kIsolines);
    auto outline_at = [&](int i, int j) {
      PointType p;
      GetPoint(p, trf.Op, static_cast<float>(i), static_cast<float>(j), trf.sl, trf.sf);
      return Pixel(kWnd.x1 + p.X, kWnd.y1 + p.Y);
    };
    ClearViewPort();
    PaintLImage(cfg.Grd.Value(), kWnd);
    EXPECT_EQ(outline_at(nx, ny / 2), ClrLn);  // right edge
    EXPECT_EQ(outline_at(nx / 2, ny), ClrLn);  // top edge
    // The tone picture tests the keyboard once before every cell, so the
    // count shows that every cell was reached.
    ClearViewPort();
    cfg.Stl = std::string(words::kTone);
    for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s);
    fe_->polls = 0;
    PaintSImage(cfg.Stl.Value(), kWnd);
    EXPECT_EQ(fe_->polls, (nx - 1) * (ny - 1));
    EXPECT_EQ(outline_at(nx, ny / 2), ClrLn);
    EXPECT_EQ(outline_at(nx / 2, ny), ClrLn);
  }
}

// The pass finds the cells of each level ahead; the picture must be the one
// that testing every cell for every level, in table order, gives.
TEST_F(PictureTest, PassDrawsWhatEveryCellForEveryLevelDraws) {
  MakeGrid(
      40, 30,
      [](int i, int j) {
        return std::pair<float, float>{static_cast<float>(i) + 0.3f * static_cast<float>(j),
                                       static_cast<float>(j) - 0.2f * static_cast<float>(i)};
      },
      [](int i, int j) { return static_cast<float>(std::sin(i * 0.3) * std::cos(j * 0.25)); });
  SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
  (*grd.F)[5] = 0.25f;  // a node value equal to a level
  // Unsorted, with a repeated level and levels outside the values.
  SetLevels({0.5, -0.25, 0.25, 0.0, 0.25, -2.0, 0.9, -0.75, 3.0, 0.1});
  lev.zeroF = 0.1f;
  cfg.Grd = std::string(words::kOn);
  cfg.Border = std::string(words::kOn);
  PaintLImage(cfg.Grd.Value(), kWnd);
  const auto pass = Screen();

  ClsGWnd(kWnd);
  GetGrid(kWnd, ClrGrd);
  SetColor(ClrLn);
  GetBnd(kWnd);
  SetViewPort(kWnd.x1, kWnd.y1, kWnd.x2, kWnd.y2, true);
  SLnType ln;
  for (int l = 1; l <= lev.nISO; ++l) {
    SetColor(lev.LevISO[l] < lev.zeroF ? ClrLvM : ClrLvP);
    for (Integer i = 1; i < grd.nX; ++i)
      for (Integer j = 1; j < grd.nY; ++j) {
        const Byte k = Get1234(i, j, static_cast<Single>(lev.LevISO[l]), ln);
        for (int s = 1; s <= k; ++s) Line(ln[s].x1, ln[s].y1, ln[s].x2, ln[s].y2);
      }
  }
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  SetColor(ClrLn);
  GetBnd(kWnd);
  EXPECT_GT(Count(kWnd, ClrLvM), 0);
  EXPECT_GT(Count(kWnd, ClrLvP), 0);
  EXPECT_TRUE(Screen() == pass);
}

// --- tone picture ---

struct BandCase {
  float value;
  int pattern;
};

class BandTest : public GridTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, PatternOfAValue) {
  for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s);
  EXPECT_EQ(SetnFPT(GetParam().value), GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(SetnFPT, BandTest,
                         ::testing::Values(BandCase{3.0f, 2},    // an inner limit: band below
                                           BandCase{3.001f, 3},  // just above it
                                           BandCase{0.0f, 0}, BandCase{1.0f, 0}, BandCase{1.5f, 1}, BandCase{7.5f, 7},
                                           BandCase{8.0f, 7}, BandCase{-0.1f, 0},  // below the range
                                           BandCase{8.1f, 0}));                    // above the range

TEST_F(GridTest, ConstantBandsGiveTheEmptyPattern) {
  lev.Bnd.fill(5.0f);
  EXPECT_EQ(SetnFPT(5.0f), 0);
  EXPECT_EQ(SetnFPT(4.0f), 0);
  EXPECT_EQ(SetnFPT(6.0f), 0);
}

class TonePictureTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    cfg.Stl = std::string(words::kTone);
    for (int s = 0; s <= 8; ++s) lev.Bnd[s] = static_cast<Single>(s);
    // Packed cell values: cells of column i get the band i + 3 (solid for i = 4).
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) (*grd.F)[(j - 1) * 4 + i] = static_cast<float>(i + 3) + 0.5f;
  }
};

TEST_F(TonePictureTest, CellsFilledByBand) {
  PaintImage(cfg.Grd.Value(), kWnd);  // the dispatcher picks the tone picture
  // Inside the solid cell (4, 2) every pixel is colour 11.
  const int x = Col(1.5f);
  const int y = kWnd.y1 + static_cast<int>(Round(trf.sf * (trf.Op.Y - trf.sl * -0.5)));
  EXPECT_EQ(Pixel(x, y), 11);
  EXPECT_EQ(Pixel(x + 1, y + 1), 11);
  EXPECT_EQ(Count(kWnd, ClrLn), 0);  // no outline without Border
  EXPECT_EQ(GetColor(), 7);
  EXPECT_EQ((*grd.Xp)[1], 0);  // the isoline pixels are not touched
}

TEST_F(TonePictureTest, OutlineInColourSevenOverTheCells) {
  cfg.Border = std::string(words::kOn);
  PaintImage(cfg.Grd.Value(), kWnd);
  PointType p;
  GetPoint(p, trf.Op, 2.f, 0.f, trf.sl, trf.sf);  // node (5, 3), on the right edge
  EXPECT_EQ(Pixel(kWnd.x1 + p.X, kWnd.y1 + p.Y), 7);
}

TEST_F(TonePictureTest, WaitingKeyStopsBetweenCells) {
  key_at_ = 6;  // five cells drawn, then a key
  PaintImage(cfg.Grd.Value(), kWnd);
  auto row = [&](float y) { return kWnd.y1 + static_cast<int>(Round(trf.sf * (trf.Op.Y - trf.sl * y))); };
  // Cells (2, 1) and (2, 2) both have the checkered pattern 5: the first is
  // drawn, the second not.
  const int x = Col(-0.5f);
  EXPECT_EQ(Pixel(x, row(-1.5f)) + Pixel(x + 1, row(-1.5f)), 11);
  EXPECT_EQ(Pixel(x, row(-0.5f)) + Pixel(x + 1, row(-0.5f)), 0);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.x2, GetMaxX());
  EXPECT_EQ(pc::M().kbd.queue.size(), 1u);
}

}  // namespace
