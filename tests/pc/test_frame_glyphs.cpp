// The box-drawing characters of the frames as the screen shows them: a
// double-line character must show two strokes where its lines leave the
// cell, a single-line one one stroke, in the text screen's 8x16 font and in
// the graphics text's 8x8 font.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/cp866.h"
#include "fake_frontend.h"
#include "pc/crt.h"
#include "pc/graph.h"
#include "pc/machine.h"
#include "pc/png_shot.h"
#include "reset.h"

namespace {

// The strokes that leave a cell through each of its edges.
struct Edges {
  int left, right, top, bottom;
};

struct GlyphCase {
  const char* utf8;
  Edges strokes;
};

const GlyphCase kFrameGlyphs[] = {
    {"═", {2, 2, 0, 0}}, {"║", {0, 0, 2, 2}}, {"╔", {0, 2, 0, 2}}, {"╗", {2, 0, 0, 2}}, {"╚", {0, 2, 2, 0}},
    {"╝", {2, 0, 2, 0}}, {"╠", {0, 2, 2, 2}}, {"╣", {2, 0, 2, 2}}, {"╦", {2, 2, 0, 2}}, {"╩", {2, 2, 2, 0}},
    {"╬", {2, 2, 2, 2}}, {"╤", {2, 2, 0, 1}}, {"╟", {0, 1, 2, 2}}, {"╒", {0, 2, 0, 1}}, {"╓", {0, 1, 0, 2}},
    {"╪", {2, 2, 1, 1}}, {"─", {1, 1, 0, 0}}, {"│", {0, 0, 1, 1}}, {"┌", {0, 1, 0, 1}}, {"┼", {1, 1, 1, 1}},
};

// Runs of lit pixels along a line of n pixels.
int Runs(int n, const std::function<bool(int)>& lit) {
  int runs = 0;
  for (int i = 0; i < n; ++i) runs += lit(i) && (i == 0 || !lit(i - 1));
  return runs;
}

// The strokes at the edges of a w x h cell whose pixel (x, y) is lit(x, y).
Edges EdgeStrokes(int w, int h, const std::function<bool(int, int)>& lit) {
  return {Runs(h, [&](int y) { return lit(0, y); }), Runs(h, [&](int y) { return lit(w - 1, y); }),
          Runs(w, [&](int x) { return lit(x, 0); }), Runs(w, [&](int x) { return lit(x, h - 1); })};
}

void ExpectStrokes(const GlyphCase& c, const Edges& got) {
  EXPECT_EQ(got.left, c.strokes.left) << c.utf8 << " left edge";
  EXPECT_EQ(got.right, c.strokes.right) << c.utf8 << " right edge";
  EXPECT_EQ(got.top, c.strokes.top) << c.utf8 << " top edge";
  EXPECT_EQ(got.bottom, c.strokes.bottom) << c.utf8 << " bottom edge";
}

class FrameGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    InstallFakeFrontend();
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    pc::ResetGraphics();
  }
};

TEST_F(FrameGlyphs, TextScreenDrawsDoubleLinesDouble) {
  SetTextAttr(0x0F);
  ClrScr();
  // One character a cell, each in a column of its own on row 3.
  for (std::size_t i = 0; i < std::size(kFrameGlyphs); ++i) {
    GotoXY(static_cast<int>(2 + 2 * i), 3);
    Write(cp866::FromUtf8(kFrameGlyphs[i].utf8));
  }
  std::vector<std::uint8_t> rgb;
  pc::TextScreenRgb(rgb);
  for (std::size_t i = 0; i < std::size(kFrameGlyphs); ++i) {
    const int x0 = static_cast<int>(1 + 2 * i) * 8, y0 = 2 * 16;
    ExpectStrokes(kFrameGlyphs[i], EdgeStrokes(8, 16, [&](int x, int y) {
                    return rgb[(static_cast<std::size_t>(y0 + y) * 640 + x0 + x) * 3] != 0;
                  }));
  }
}

TEST_F(FrameGlyphs, GraphicsTextDrawsDoubleLinesDouble) {
  Integer driver = kDrvVGA, mode = 2;
  InitGraph(driver, mode, ZERK_DRIVER_DIR);
  ASSERT_EQ(GraphResult(), grOk);
  SetColor(15);
  for (std::size_t i = 0; i < std::size(kFrameGlyphs); ++i)
    OutTextXY(static_cast<int>(16 * i), 8, cp866::FromUtf8(kFrameGlyphs[i].utf8));
  const pc::FrameBuffer& fb = pc::Frame();
  for (std::size_t i = 0; i < std::size(kFrameGlyphs); ++i) {
    const int x0 = static_cast<int>(16 * i), y0 = 8;
    ExpectStrokes(kFrameGlyphs[i], EdgeStrokes(8, 8, [&](int x, int y) {
                    return fb.pixels[static_cast<std::size_t>(y0 + y) * fb.width + x0 + x] != 0;
                  }));
  }
  CloseGraph();
}

}  // namespace
