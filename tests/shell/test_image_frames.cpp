// What the user sees of the positioning dialogue: the headless front-end
// paced as the window and the terminal are, in virtual time. Each key that
// changes the picture is shown once, finished; the picture is shown half
// drawn only when the redraw itself outlasts the presentation interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/headless.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "grid_fixture.h"

namespace {

constexpr ViewPortType kWnd{1, 2, 500, 442, true};

struct Shown {
  std::vector<std::uint8_t> pixels;
  PointType op;
  Real sl, sf;
};

class ImageFramesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MakeRegular(12, 12, 1.f, [](int i, int j) { return static_cast<float>(i + 0.7 * j); });
    lev.zeroF = 10;
    lev.nISO = 8;
    for (int l = 1; l <= lev.nISO; ++l) lev.LevISO[l] = 2.5 + 2 * l;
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

  // Runs the dialogue on the keys (script key names), keeping every frame
  // presented with the position it was presented at.
  std::vector<Shown> Run(const std::string& keys, int think_ms, int poll_ms) {
    std::vector<front::ScriptEntry> script;
    std::string error;
    EXPECT_TRUE(front::ParseScript("key " + keys + "\n", script, error)) << error;
    auto fe = std::make_unique<front::HeadlessFrontend>(script, "");
    std::vector<Shown> shown;
    fe->Pace([&shown] { shown.push_back({pc::Frame().pixels, trf.Op, trf.sl, trf.sf}); }, think_ms, poll_ms);
    pc::SetFrontend(std::move(fe));
    Image(kWnd);
    pc::SetFrontend(nullptr);  // the redraws of the checks are not shown
    return shown;
  }

  // The picture window and the read-out panel of a frame equal the picture
  // drawn afresh at the frame's position and scales.
  void ExpectFinished(const Shown& s) {
    trf.Op = s.op;
    trf.sl = s.sl;
    trf.sf = s.sf;
    PaintImage(cfg.Grd.Value(), kWnd);
    contour::Info(w1_);
    const int width = pc::Frame().width;
    int differ = 0, drawn = 0;
    for (const ViewPortType& r : {kWnd, w1_})
      for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
          const std::size_t p = static_cast<std::size_t>(y) * width + x;
          differ += s.pixels[p] != pc::Frame().pixels[p];
          drawn += pc::Frame().pixels[p] != 0;
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(differ, 0) << "at X0=" << s.op.X << " Y0=" << s.op.Y;
  }

  ViewPortType w1_;
};

// The user takes a second per key; the picture is drawn in no time. The
// first picture, then one frame per key that redraws: a digit changes only
// the step and shows nothing new.
TEST_F(ImageFramesTest, OneFinishedFramePerRedrawingKey) {
  struct Case {
    const char* keys;
    int frames;
  };
  const Case cases[] = {
      {"Esc", 1},           {"Right Esc", 2}, {"Right Left Right Esc", 4}, {"Right 7 Up Esc", 3},
      {"+ - Ins 0 Esc", 5}, {"7 8 Esc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetImagePosition(trf.Op, trf.sl, trf.sf, kWnd, 0.8f, 0.1f, 0.1f);
    const std::vector<Shown> shown = Run(c.keys, 1000, 0);
    ASSERT_EQ(static_cast<int>(shown.size()), c.frames);
    for (const Shown& s : shown) ExpectFinished(s);
  }
}

// A refused key beeps for a tenth of a second and redraws the same picture:
// the beep is no drawing time, and the redraw is still shown once.
TEST_F(ImageFramesTest, RefusedKeyShowsOneFinishedFrame) {
  trf.Op = PointType{32395, trf.Op.Y};
  const std::vector<Shown> shown = Run("9 Right Esc", 1000, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].op.X, 32395);
  EXPECT_EQ(shown[1].op.X, 32395);
  for (const Shown& s : shown) ExpectFinished(s);
}

// A slow redraw (8 levels of 5 ms each, against the 16 ms interval) shows
// its progress at least once between two finished frames; the last frame is
// the finished picture.
TEST_F(ImageFramesTest, SlowRedrawShowsItsProgress) {
  const std::vector<Shown> shown = Run("Right Esc", 1000, 5);
  ASSERT_GE(shown.size(), 3u);
  ExpectFinished(shown.back());
  // Frames in between are the same position, drawn part of the way.
  EXPECT_NE(shown[shown.size() - 2].pixels, shown.back().pixels);
}

// Quick typing (keys 5 ms apart, within the interval) changes nothing: a
// frame is shown at every wait for a key, whatever the time since the last.
TEST_F(ImageFramesTest, QuickKeysEachShowTheirPicture) {
  const std::vector<Shown> shown = Run("Right Right Right Esc", 5, 0);
  ASSERT_EQ(shown.size(), 4u);
  for (const Shown& s : shown) ExpectFinished(s);
}

}  // namespace
