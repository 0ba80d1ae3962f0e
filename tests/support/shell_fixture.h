// Fixture of the shell tests: a fresh machine and program state, keys
// answered one per wait, and what the display showed at every wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contour/contour.h"
#include "fake_frontend.h"
#include "front/front.h"
#include "graphics_toolkit/gscr.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "reset.h"
#include "shell/state.h"
#include "text_toolkit/txtscr.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
    // A wait for a key the test did not give throws NoMoreKeys; a quit
    // (a closed window, a signal) comes at the wait quit_at_.
    fe_->out_of_keys = FakeFrontend::OutOfKeys::kThrow;
    fe_->on_wait = [this] {
      if (fe_->screens.size() == quit_at_) front::RequestQuit(15);
      front::ThrowIfQuit();
    };
    InitTxtScr();
    char tmpl[] = "/tmp/zerk-shell-XXXXXX";
    dir_ = mkdtemp(tmpl);
    sh.title = "TITLE";
  }
  void TearDown() override {
    front::ResetQuit();
    FreeGrid();
    pc::SetFrontend(nullptr);
    std::filesystem::remove_all(dir_);
  }
  void Key(char c) { fe_->keys.push_back(key::Typed(static_cast<std::uint8_t>(c))); }
  void Ext(key::Code code) { fe_->keys.push_back(key::ExtendedKey(code)); }
  // Characters of row y (1-based), columns x1..x2, as CP866 bytes.
  static std::string Row(int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += static_cast<char>(VideoMemory()[(y - 1) * 160 + (x - 1) * 2]);
    return s;
  }
  static int Attr(int x, int y) { return VideoMemory()[(y - 1) * 160 + (x - 1) * 2 + 1]; }
  // Line y (1-based) of a screen kept by the front-end, in UTF-8.
  static std::string Line(const std::string& screen, int y) {
    std::size_t at = 0;
    for (int k = 1; k < y; ++k) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  }
  // Runs f, which must end the program; returns the exit code.
  static int ExitCode(const std::function<void()>& f) {
    try {
      f();
    } catch (const ProgramExit& e) {
      return e.code;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
  int Beeps() const { return fe_->Sounds(); }
  FakeFrontend* fe_ = nullptr;
  std::size_t quit_at_ = ~std::size_t{0};  // the wait at which a quit comes
  std::string dir_;
};
