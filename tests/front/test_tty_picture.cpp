/*
 * Checks the colour matching, size fitting and resampling used to draw a picture in a terminal, by
 * calling the functions directly with no terminal involved. The resampling tests build small
 * frames of palette indices with a shared helper, then compare the returned row-by-row indices
 * with hand-worked results.
 */
#include <gtest/gtest.h>

#include "front/tty.h"

namespace {

TEST(TtyPicture, NearestXtermColour) {
  struct Case {
    int r, g, b, want;
  };
  // In the 6x6x6 cube an entry is 16 + 36r + 6g + b over levels 0, 95, 135, 175, 215, 255: brown
  // (170, 85, 0) is nearest (175, 95, 0), so 16 + 108 + 6 = 130.
  const Case cases[] = {
      {0, 0, 0, 16},     {255, 255, 255, 231}, {255, 0, 0, 196},
      {0, 0, 170, 19},   {170, 85, 0, 130},  // brown stays brown, not the yellow of the themeable colours
      {85, 85, 85, 240}, {170, 170, 170, 248}, {128, 128, 128, 244},
  };
  for (const Case& c : cases)
    EXPECT_EQ(front::NearestXterm256(static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b)),
              c.want)
        << c.r << "," << c.g << "," << c.b;
}

TEST(TtyPicture, FitsByWholeFactorOrShrinks) {
  struct Case {
    int w, h, box_w, box_h, out_w, out_h;
  };
  const Case cases[] = {
      {640, 350, 1920, 1080, 1920, 1050},  // factor 3
      {640, 480, 1280, 900, 640, 480},     // factor 1
      {640, 480, 200, 120, 160, 120},      // height decides
      {640, 480, 100, 200, 100, 75},       // width decides
      {640, 480, 0, 10, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that the zero-width box really writes 0 by 0.
    int w = -1, h = -1;
    front::FitPicture(c.w, c.h, c.box_w, c.box_h, w, h);
    EXPECT_EQ(w, c.out_w) << c.box_w << "x" << c.box_h;
    EXPECT_EQ(h, c.out_h) << c.box_w << "x" << c.box_h;
  }
}

pc::FrameBuffer Blank(int w, int h) {
  pc::FrameBuffer fb;
  fb.width = w;
  fb.height = h;
  fb.pixels.assign(static_cast<std::size_t>(w) * h, 0);
  return fb;
}

TEST(TtyPicture, ShrinkingKeepsThinLines) {
  pc::FrameBuffer fb = Blank(64, 48);
  for (int x = 0; x < 64; ++x) fb.pixels[17 * 64 + x] = 14;  // one-pixel horizontal line
  for (int y = 0; y < 48; ++y) fb.pixels[y * 64 + 33] = 4;   // one-pixel vertical line
  // Each target pixel covers 4x4 source pixels, so a line fills only 4 of 16 and must still win
  // over the background.
  std::vector<std::uint8_t> out = front::Resample(fb, 16, 12);
  ASSERT_EQ(out.size(), 16u * 12u);
  // Row 17 falls in target row 4, column 33 in target column 8.
  for (int x = 0; x < 16; ++x)
    if (x != 8) {
      EXPECT_EQ(out[4 * 16 + x], 14) << x;
    }
  for (int y = 0; y < 12; ++y)
    if (y != 4) {
      EXPECT_EQ(out[y * 16 + 8], 4) << y;
    }
  EXPECT_EQ(out[0], 0);
}

TEST(TtyPicture, EnlargingRepeatsPixels) {
  pc::FrameBuffer fb = Blank(2, 2);
  fb.pixels = {1, 2, 3, 4};
  std::vector<std::uint8_t> out = front::Resample(fb, 4, 4);
  const std::vector<std::uint8_t> want = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(out, want);
}

TEST(TtyPicture, BrokenFrameGivesBackground) {
  pc::FrameBuffer fb = Blank(4, 4);
  // The frame still claims 4x4 but holds 3 pixels; the result keeps the requested size, all index
  // 0.
  fb.pixels.resize(3);
  EXPECT_EQ(front::Resample(fb, 2, 2), std::vector<std::uint8_t>(4, 0));
}

}  // namespace
