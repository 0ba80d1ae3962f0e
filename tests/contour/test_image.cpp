// The positioning dialogue: step values, the keys and their refusal, and a
// whole run of Image on the screen.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "core/cp866.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "grid_fixture.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

using key::ExtendedKey;
using key::Typed;

constexpr ViewPortType kWnd{1, 2, 500, 442, true};  // 440 pixels high

TEST(SISTest, StepValuesForA440PixelWindow) {
  struct Row {
    char d;
    double inc;
    int dl;
  };
  const Row rows[] = {{'1', 1.046082, 1},  {'2', 1.094287, 2},  {'3', 1.144714, 5},
                      {'4', 1.197465, 9},  {'5', 1.252646, 14}, {'6', 1.310371, 20},
                      {'7', 1.370755, 27}, {'8', 1.433922, 35}, {'9', 1.5, 44}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.d);
    SIS(r.d, kWnd);
    EXPECT_NEAR(ctr.inc, r.inc, 1e-6);
    EXPECT_EQ(ctr.incY, ctr.inc);
    EXPECT_EQ(ctr.dl, r.dl);
  }
}

class KeyTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    MakeRegular(3, 3, 50.f);  // X and Y from 0 to 100
    trf.Op = PointType{100, 200};
    trf.sl = 2.0;
    trf.sf = 0.5;
    SIS('3', kWnd);  // dl = 5
  }
};

TEST_F(KeyTest, MovesByTheStep) {
  struct Row {
    int key;
    int dx, dy;
  };
  const Row rows[] = {{key::kUp, 0, -5},  {key::kPgUp, 5, -5}, {key::kRight, 5, 0}, {key::kPgDn, 5, 5},
                      {key::kDown, 0, 5}, {key::kEnd, -5, 5},  {key::kLeft, -5, 0}, {key::kHome, -5, -5},
                      {'H', 0, -5},       {'M', 5, 0}};  // capitals with the codes of Up and Right
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    trf.Op = PointType{100, 200};
    EXPECT_TRUE(PositionKey(static_cast<char>(r.key), cfg.Grd));
    EXPECT_EQ(trf.Op.X, 100 + r.dx);
    EXPECT_EQ(trf.Op.Y, 200 + r.dy);
    EXPECT_EQ(trf.sl, 2.0);
    EXPECT_EQ(trf.sf, 0.5);
  }
}

TEST_F(KeyTest, ScalesByTheStep) {
  SIS('9', kWnd);
  EXPECT_TRUE(PositionKey('+', cfg.Grd));
  EXPECT_NEAR(trf.sl, 3.0, 1e-12);
  EXPECT_TRUE(PositionKey('-', cfg.Grd));
  EXPECT_NEAR(trf.sl, 2.0, 1e-12);
  EXPECT_TRUE(PositionKey(key::kIns, cfg.Grd));
  EXPECT_NEAR(trf.sf, 0.75, 1e-12);
  EXPECT_TRUE(PositionKey('0', cfg.Grd));  // Shift+Ins on the keypad
  EXPECT_NEAR(trf.sf, 0.5, 1e-12);
  EXPECT_EQ(trf.Op.X, 100);
  EXPECT_EQ(trf.Op.Y, 200);
}

TEST_F(KeyTest, DelSwitchesTheGridAndOtherKeysDoNothing) {
  cfg.Grd = std::string(words::kOff);
  EXPECT_TRUE(PositionKey(key::kDel, cfg.Grd));
  EXPECT_EQ(cfg.Grd, words::kOn);
  EXPECT_TRUE(PositionKey(key::kDel, cfg.Grd));
  EXPECT_EQ(cfg.Grd, words::kOff);
  EXPECT_TRUE(PositionKey('a', cfg.Grd));
  EXPECT_EQ(trf.Op.X, 100);
  EXPECT_EQ(trf.Op.Y, 200);
  EXPECT_EQ(trf.sl, 2.0);
}

// Keys whose result could not be mapped are refused and change nothing.
TEST_F(KeyTest, RefusedAtTheSixteenBitLimit) {
  struct Row {
    const char* name;
    PointType op;
    double sl, sf;
    int key;
  };
  // Step 9 moves by 44 pixels and scales by 1.5.
  const Row rows[] = {
      {"OriginPastTheRight", {32765, 200}, 0.01, 0.5, 77},
      {"OriginPastTheTop", {100, -32766}, 2.0, 0.5, 72},
      {"NodePastTheRight", {32565, 200}, 2.0, 0.5, key::kRight},      // node x 32609 + 200
      {"NodePastTheTop", {100, -32550}, 2.0, 1.0, key::kHome},        // node y -32594 - 200
      {"ScaleMapsNodesTooFar", {100, 200}, 300.0, 0.5, '+'},          // node x 100 + 450*100
      {"StretchMapsNodesTooFar", {100, 200}, 2.0, 120.0, key::kIns},  // node y 180*200
      {"ScaleUnderflows", {100, 200}, 3e-39, 0.5, '-'},
  };
  SIS('9', kWnd);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    trf.Op = r.op;
    trf.sl = r.sl;
    trf.sf = r.sf;
    ASSERT_TRUE(PositionMappable(trf.Op, trf.sl, trf.sf));
    EXPECT_FALSE(PositionKey(static_cast<char>(r.key), cfg.Grd));
    EXPECT_EQ(trf.Op.X, r.op.X);
    EXPECT_EQ(trf.Op.Y, r.op.Y);
    EXPECT_EQ(trf.sl, r.sl);
    EXPECT_EQ(trf.sf, r.sf);
  }
}

TEST_F(KeyTest, ScalesStayInTheRealRange) {
  grd.nX = 0;  // no nodes: only the scales can be refused
  grd.nY = 0;
  SIS('9', kWnd);
  trf.sf = 1.2e38;
  EXPECT_FALSE(PositionKey(key::kIns, cfg.Grd));
  EXPECT_EQ(trf.sf, 1.2e38);
  EXPECT_TRUE(PositionKey('0', cfg.Grd));
  EXPECT_NEAR(trf.sf, 0.8e38, 1e25);
  trf.sl = 1.6e38;
  EXPECT_FALSE(PositionKey('+', cfg.Grd));
  EXPECT_EQ(trf.sl, 1.6e38);
}

TEST_F(KeyTest, StepsUpToTheLimitAreTaken) {
  trf.Op = PointType{32562, 200};  // node x 32562 + 5 + 200 = 32767
  EXPECT_TRUE(PositionKey(key::kRight, cfg.Grd));
  EXPECT_EQ(trf.Op.X, 32567);
  EXPECT_FALSE(PositionKey(key::kRight, cfg.Grd));
}

// A front-end that answers each wait for a key with the next scripted key,
// first running the check given with it.
class ImageTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Each key comes with a check run at the wait that takes it.
    fe_ = InstallFakeFrontend();
    fe_->on_wait = [this] {
      if (checks_.empty()) return;
      auto check = std::move(checks_.front());
      checks_.pop_front();
      if (check) check();
    };
    MakeRegular(5, 5, 1.f, [](int i, int) { return static_cast<float>(i); });
    lev.zeroF = 0;
    lev.nISO = 2;
    lev.LevISO[1] = 2.5;
    lev.LevISO[2] = 3.5;
    cfg.Border = std::string(words::kOn);
    trf.sf = 1.0;
    ctr.sf0 = 1.0;
    SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
    SetCprc();
    SetGWnd(w1_, kWnd.x2 + 10, kWnd.y1 + 30, GetMaxX(), kWnd.y2 - 1, true);
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    ScreenTest::TearDown();
  }
  void Key(std::function<void()> check, pc::KeyStroke k) {
    checks_.push_back(std::move(check));
    fe_->keys.push_back(k);
  }
  static ViewPortType HelpStrip() {
    return ViewPortType{0, static_cast<Integer>(GetMaxY() - 20), GetMaxX(), GetMaxY(), true};
  }
  // A pixel of the picture window that no picture pass draws on, and which a
  // redraw clears.
  static constexpr int kMarkX = kWnd.x1 + 2, kMarkY = kWnd.y1 + 2;
  FakeFrontend* fe_ = nullptr;
  std::deque<std::function<void()>> checks_;
  ViewPortType w1_;
};

TEST_F(ImageTest, DigitChangesOnlyTheStepAnArrowRedraws) {
  PointType start{};
  Key(
      [&] {
        start = trf.Op;
        EXPECT_EQ(ctr.dl, 5);                                    // step 3 at the start
        EXPECT_LT(Count(HelpStrip(), 0), (GetMaxX() + 1) * 21);  // the help lines
        EXPECT_GT(Count(w1_, ClrLn), 0);                         // the panel
        PutPixel(kMarkX, kMarkY, 14);
      },
      Typed('7'));
  Key(
      [&] {
        EXPECT_EQ(ctr.dl, 27);
        EXPECT_EQ(Pixel(kMarkX, kMarkY), 14);  // not redrawn
      },
      ExtendedKey(key::kRight));
  Key(
      [&] {
        EXPECT_EQ(trf.Op.X, start.X + 27);
        EXPECT_EQ(Pixel(kMarkX, kMarkY), 0);  // redrawn
      },
      Typed(key::kEsc));
  Image(kWnd);
  EXPECT_EQ(fe_->screens.size(), 3u);                      // three waits, one for each key
  EXPECT_EQ(Count(HelpStrip(), 0), (GetMaxX() + 1) * 21);  // help lines cleared
  EXPECT_EQ(Count(w1_, ClrLn), 0);                         // panel cleared
  EXPECT_TRUE(fe_->Sounded().empty());
}

TEST_F(ImageTest, PanelShowsOriginAndScales) {
  ctr.sf0 = 0.68;
  trf.sf = 1.02;  // 1.5 times the base factor
  SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
  ASSERT_EQ(trf.Op.X, 50);
  ASSERT_EQ(trf.Op.Y, 388);
  std::vector<std::uint8_t> shown;
  Key([&] { shown = pc::Frame().pixels; }, Typed(key::kEsc));
  Image(kWnd);
  // The same texts written by hand into a cleared panel.
  ClsGWnd(w1_);
  SetColor(ClrLn);
  const int x = w1_.x1 + 8;
  OutTextXY(x, w1_.y1, "X0=50");
  OutTextXY(x, w1_.y1 + 28, "Y0=388");
  OutTextXY(x, w1_.y1 + 56, "ScXY= 8.6E+01");
  OutTextXY(x, w1_.y1 + 84, "ScY = 1.5E+00");
  ASSERT_GT(Count(w1_, ClrLn), 0);
  for (int y = w1_.y1; y <= w1_.y2; ++y)
    for (int xx = w1_.x1; xx <= w1_.x2; ++xx)
      ASSERT_EQ(shown[static_cast<std::size_t>(y) * pc::Frame().width + xx], Pixel(xx, y)) << xx << "," << y;
}

// The help strip shows the keys of the style: Del only for the isolines.
TEST_F(ImageTest, HelpLinesOfTheStyle) {
  struct Row {
    std::string_view stl, second;
  };
  const Row rows[] = {
      {words::kIsolines, "[Ins,Shift+Ins] - масштаб по Y.   [Del] - сетка.  [1..9] - шаг."_866},
      {words::kTone, "[Ins,Shift+Ins] - масштаб по Y.   [1..9] - шаг."_866},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stl.size());
    cfg.Stl = std::string(r.stl);
    fe_->keys.clear();
    checks_.clear();
    std::vector<std::uint8_t> shown;
    Key([&] { shown = pc::Frame().pixels; }, Typed(key::kEsc));
    SetColor(ClrLn);
    Image(kWnd);
    const ViewPortType s = HelpStrip();
    SetViewPort(s.x1, s.y1, s.x2, s.y2, true);
    OutTextXY(0, 0, "[Esc] - выход.   [Стрелки] - двигать.   [+,-] - масштаб по X,Y."_866);
    OutTextXY(0, 12, r.second);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
    ASSERT_GT(Count(s, ClrLn), 0);
    for (int y = s.y1; y <= s.y2; ++y)
      for (int x = s.x1; x <= s.x2; ++x)
        ASSERT_EQ(shown[static_cast<std::size_t>(y) * pc::Frame().width + x], Pixel(x, y)) << x << "," << y;
  }
}

TEST_F(ImageTest, RefusedKeyBeepsAndTheDialogueGoesOn) {
  // The nodes span 352 pixels across; step 9 moves by 44.
  trf.Op = PointType{32395, trf.Op.Y};
  Key(nullptr, Typed('9'));
  Key(nullptr, ExtendedKey(key::kRight));  // would put the last column at 32791
  Key([&] { EXPECT_EQ(trf.Op.X, 32395); }, ExtendedKey(key::kLeft));
  Key([&] { EXPECT_EQ(trf.Op.X, 32351); }, Typed(key::kEsc));
  Image(kWnd);
  ASSERT_EQ(fe_->Sounded().size(), 1u);
  EXPECT_EQ(fe_->Sounded()[0], std::make_pair(220, 100));
}

TEST_F(ImageTest, DelInTheToneStyleSwitchesTheGridWithoutRedraw) {
  cfg.Stl = std::string(words::kTone);
  cfg.Grd = std::string(words::kOff);
  for (int k = 1; k <= 16; ++k) (*grd.F)[k] = 0;
  Key([&] { PutPixel(kMarkX, kMarkY, 14); }, ExtendedKey(key::kDel));
  Key(
      [&] {
        EXPECT_EQ(cfg.Grd, words::kOn);
        EXPECT_EQ(Pixel(kMarkX, kMarkY), 14);
      },
      Typed(key::kEsc));
  Image(kWnd);
}

TEST_F(ImageTest, KeyDuringTheRedrawIsTheNextCommand) {
  // Both keys wait before the first picture: it stops at once, and the
  // dialogue reads them in order.
  pc::M().kbd.queue.push_back(ExtendedKey(key::kUp));
  pc::M().kbd.queue.push_back(Typed(key::kEsc));
  const PointType start = trf.Op;
  Image(kWnd);
  EXPECT_EQ(trf.Op.Y, start.Y - 5);
  EXPECT_TRUE(fe_->screens.empty());  // no wait: the keys were there
}

}  // namespace
