// Fixture of the model, grid and settings tests: a fresh machine and program
// state with the values of a new configuration, a scratch directory that is
// both the program's and the data directory, and a front-end that answers
// each wait with the next scripted key (Enter when none is left) and keeps
// the screen it waited on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "fake_frontend.h"
#include "model/grid.h"
#include "model/state.h"
#include "pc/machine.h"
#include "reset.h"

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fe_ = InstallFakeFrontend();
    fe_->out_of_keys = FakeFrontend::OutOfKeys::kEnter;
    fe_->max_waits = 50;
    if (grd.X == nullptr) AllocGrid();
    char tmpl[] = "/tmp/zerk-data-XXXXXX";
    dir_ = mkdtemp(tmpl);
    SetDefaults(dir_ + "/");
    cfg.dir = dir_;
  }
  void TearDown() override {
    pc::SetFrontend(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // Writes a file of the scratch directory byte for byte.
  void Put(const std::string& name, std::string_view bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ + "/" + name); }
  void PutDrivers() const {
    for (const char* n : {"EGAVGA.BGI", "VESA16.BGI", "SVGA256.BGI"}) Put(n, "BGI");
  }
  // The number of message boxes shown (each waits once for its key) and
  // whether any wait showed the text.
  int Waits() const { return static_cast<int>(fe_->screens.size()); }
  bool Shown(std::string_view utf8) const {
    for (const std::string& s : fe_->screens)
      if (s.find(utf8) != std::string::npos) return true;
    return false;
  }

  // Lines joined with CR LF, each ended by one.
  static std::string CrLf(std::initializer_list<std::string_view> lines) {
    std::string s;
    for (std::string_view l : lines) {
      s += l;
      s += "\r\n";
    }
    return s;
  }
  // The same bytes with LF alone for every CR LF.
  static std::string LfOnly(std::string s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    return out;
  }

  std::string dir_;
  FakeFrontend* fe_ = nullptr;
};
