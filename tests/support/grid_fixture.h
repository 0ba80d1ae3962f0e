// Shared set-up of the picture tests: grid arrays of full capacity, the
// program state reset, and (for the drawing tests) a 640x480 graphics mode.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "contour/contour.h"
#include "fake_frontend.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/graph.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "reset.h"

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    x_ = std::make_unique<HFldType>();
    y_ = std::make_unique<HFldType>();
    f_ = std::make_unique<HFldType>();
    xp_ = std::make_unique<HPFldType>();
    yp_ = std::make_unique<HPFldType>();
    grd.X = x_.get();
    grd.Y = y_.get();
    grd.F = f_.get();
    grd.Xp = xp_.get();
    grd.Yp = yp_.get();
  }
  void TearDown() override {
    grd.X = grd.Y = grd.F = nullptr;
    grd.Xp = grd.Yp = nullptr;
  }

  // An nx by ny grid with node (i, j) at xy(i, j) and value f(i, j).
  void MakeGrid(int nx, int ny, const std::function<std::pair<float, float>(int, int)>& xy,
                const std::function<float(int, int)>& f = nullptr) {
    grd.nX = static_cast<Integer>(nx);
    grd.nY = static_cast<Integer>(ny);
    for (int i = 1; i <= nx; ++i) {
      for (int j = 1; j <= ny; ++j) {
        const int k = (j - 1) * nx + i;
        auto [x, y] = xy(i, j);
        (*grd.X)[k] = x;
        (*grd.Y)[k] = y;
        (*grd.F)[k] = f ? f(i, j) : 0.0f;
      }
    }
  }
  // A regular grid of nx by ny nodes spaced h apart.
  void MakeRegular(int nx, int ny, float h, const std::function<float(int, int)>& f = nullptr) {
    MakeGrid(
        nx, ny,
        [h](int i, int j) {
          return std::pair<float, float>{static_cast<float>(i - 1) * h, static_cast<float>(j - 1) * h};
        },
        f);
  }

  std::unique_ptr<HFldType> x_, y_, f_;
  std::unique_ptr<HPFldType> xp_, yp_;
};

// Drawing tests: VGA 640x480 with 16 colours.
class ScreenTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Integer drv = kDrvVGA, mode = 2;
    InitGraph(drv, mode, ZERK_DRIVER_DIR);
    ASSERT_EQ(GraphResult(), grOk);
  }
  void TearDown() override {
    CloseGraph();
    GridTest::TearDown();
  }
  static int Pixel(int x, int y) {
    const pc::FrameBuffer& fb = pc::Frame();
    return fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
  }
  // Number of pixels of colour c inside the window w.
  static int Count(const ViewPortType& w, int c) {
    int n = 0;
    for (int y = w.y1; y <= w.y2; ++y)
      for (int x = w.x1; x <= w.x2; ++x) n += Pixel(x, y) == c;
    return n;
  }
  static void PushKey(pc::KeyStroke k) { pc::M().kbd.queue.push_back(k); }
};
