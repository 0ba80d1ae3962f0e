// Fixture of the text toolkit tests: a fresh machine, keys fed from a queue
// and readers of the text screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_frontend.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "reset.h"
#include "text_toolkit/txtscr.h"

// A wait for a key that the test did not give throws NoMoreKeys.

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
    fe_->out_of_keys = FakeFrontend::OutOfKeys::kThrow;
    InitTxtScr();
  }
  void TearDown() override { pc::SetFrontend(nullptr); }

  // An ordinary key (CP866 byte) and an extended key (0, then scan code).
  static void Key(char c) { pc::M().kbd.queue.push_back(key::Typed(static_cast<std::uint8_t>(c))); }
  static void Ext(key::Code code) { pc::M().kbd.queue.push_back(key::ExtendedKey(code)); }
  static void Type(std::string_view s) {
    for (char c : s) Key(c);
  }
  static char Ch(int x, int y) { return static_cast<char>(VideoMemory()[(y - 1) * 160 + (x - 1) * 2]); }
  static int Attr(int x, int y) { return VideoMemory()[(y - 1) * 160 + (x - 1) * 2 + 1]; }
  // Characters of row y, columns x1..x2.
  static std::string Row(int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += Ch(x, y);
    return s;
  }
  static std::vector<std::uint8_t> Screen() {
    return std::vector<std::uint8_t>(VideoMemory(), VideoMemory() + kVideoBytes);
  }
  // Fills the screen with a pattern of characters and attributes.
  static void Scribble() {
    for (int i = 0; i < kVideoBytes; i += 2) {
      VideoMemory()[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
      VideoMemory()[i + 1] = static_cast<std::uint8_t>((i / 2) % 128);
    }
  }
  int Beeps() const {
    int n = 0;
    for (auto& t : fe_->tones) n += t == std::pair<int, int>(220, 100);
    return n;
  }
  static std::size_t KeysLeft() { return pc::M().kbd.queue.size(); }
  FakeFrontend* fe_ = nullptr;
};
