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

#include "GrphScr/gscr.h"
#include "TxtScr/txtscr.h"
#include "contour/contour.h"
#include "model/grid.h"
#include "platform/crt.h"
#include "platform/machine.h"
#include "model/state.h"
#include "shell/shell.h"
#if __has_include("platform/front/front.h")
#include "platform/front/front.h"
#define ZERK_TEST_QUIT 1
#endif

// The code under test waited for a key the test did not give.
struct NoMoreKeys {};

class ShellFrontend : public pc::Frontend {
 public:
  std::deque<pc::KeyStroke> keys;
  std::vector<std::string> screens;     // text screen at every wait
  std::vector<pc::DisplayMode> shown;   // display mode at every wait
  std::vector<pc::DisplayMode> modes;   // every mode change
  int beeps = 0;
  std::size_t quit_at = ~std::size_t{0};  // the wait at which a quit comes
  void WaitForKey() override {
    screens.push_back(pc::TextScreenUtf8());
    shown.push_back(pc::M().mode);
#ifdef ZERK_TEST_QUIT
    if (screens.size() == quit_at) front::RequestQuit(15);
    front::ThrowIfQuit();
#endif
    if (keys.empty()) throw NoMoreKeys{};
    pc::M().kbd.queue.push_back(keys.front());
    keys.pop_front();
  }
  void PollKeys() override {}
  void Tone(int hz, int) override { beeps += hz > 0; }
  void ModeChanged() override { modes.push_back(pc::M().mode); }
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine();
    ResetTxtScr();
    ResetProgramState();
    ResetGrid();
    ResetShell();
    auto fe = std::make_unique<ShellFrontend>();
    fe_ = fe.get();
    pc::SetFrontend(std::move(fe));
    InitTxtScr();
    char tmpl[] = "/tmp/zerk-shell-XXXXXX";
    dir_ = mkdtemp(tmpl);
    sh.title = "TITLE";
  }
  void TearDown() override {
#ifdef ZERK_TEST_QUIT
    front::ResetQuit();
#endif
    FreeGrid();
    pc::SetFrontend(nullptr);
    std::filesystem::remove_all(dir_);
  }
  void Key(char c) { fe_->keys.push_back({static_cast<std::uint8_t>(c), 0}); }
  void Ext(int scan) { fe_->keys.push_back({0, static_cast<std::uint8_t>(scan)}); }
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
  ShellFrontend* fe_ = nullptr;
  std::string dir_;
};
