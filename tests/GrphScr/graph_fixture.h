// A VGA screen, a key queue and a record of the tones for the toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GrphScr/gscr.h"
#include "platform/graph.h"
#include "platform/machine.h"

class ToneFrontend : public pc::Frontend {
 public:
  std::vector<std::pair<int, int>> tones;
  // An empty queue while the code waits for a key is a test failure.
  void WaitForKey() override { throw ProgramExit{3}; }
  void PollKeys() override {}
  void Tone(int hz, int ms) override {
    if (hz > 0) tones.emplace_back(hz, ms);
  }
  void ModeChanged() override {}
};

class GraphScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine();
    pc::ResetGraphics();
    ResetGrphScr();
    auto fe = std::make_unique<ToneFrontend>();
    fe_ = fe.get();
    pc::SetFrontend(std::move(fe));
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
    for (char c : s) pc::M().kbd.queue.push_back({static_cast<std::uint8_t>(c), 0});
  }
  static void ExtKey(int scan) {
    pc::M().kbd.queue.push_back({0, static_cast<std::uint8_t>(scan)});
  }
  static int Px(int x, int y) { return GetPixel(x, y); }
  int Beeps() const { return static_cast<int>(fe_->tones.size()); }
  ToneFrontend* fe_ = nullptr;
};
