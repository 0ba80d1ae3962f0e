// A VGA screen, a key queue and a record of the tones for the toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_frontend.h"
#include "graphics_toolkit/gscr.h"
#include "pc/graph.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "reset.h"

// An empty queue while the code waits for a key ends the call under test.

class GraphScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
    gs.grDriver = kDrvVGA;
    gs.grMode = 2;
    gs.bgiPath = ZERK_DRIVER_DIR;
    ASSERT_TRUE(OpGr(gs.grDriver, gs.grMode, gs.bgiPath));
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    pc::ResetGraphics();
  }
  static void Keys(std::string_view s) {
    for (char c : s) pc::M().kbd.queue.push_back(key::Typed(static_cast<std::uint8_t>(c)));
  }
  static void ExtKey(key::Code code) { pc::M().kbd.queue.push_back(key::ExtendedKey(code)); }
  static int Px(int x, int y) { return GetPixel(x, y); }
  int Beeps() const { return fe_->Sounds(); }
  FakeFrontend* fe_ = nullptr;
};
