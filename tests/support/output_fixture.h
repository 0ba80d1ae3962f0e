// The graphics screen of the toolkit tests in a scratch data directory, for
// the output tests that write files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graph_fixture.h"

class OutputScreen : public GraphScreen {
 protected:
  void SetUp() override {
    GraphScreen::SetUp();
    // Must be read before the change below; TearDown returns to it because the working directory
    // is shared by the whole process.
    old_ = std::filesystem::current_path();
    // Test Foo in process 12 gets zerk_out_12_Foo, so test processes running side by side do not
    // share files.
    dir_ = std::filesystem::temp_directory_path() / ("zerk_out_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // From here on, relative names, also those given to Bytes and Exists, resolve inside the
    // scratch directory.
    std::filesystem::current_path(dir_);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
    GraphScreen::TearDown();
  }
  // A file that cannot be opened gives an empty vector, just like an empty file; Exists tells them
  // apart.
  static std::vector<Byte> Bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Exists(const std::string& name) { return std::filesystem::exists(name); }
  std::filesystem::path old_, dir_;
};
