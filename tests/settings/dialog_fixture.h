// Fixture of the settings dialog tests: the data fixture with a front-end
// that also delivers extended keys and counts the beeps, and the main-menu
// anchors that the dialogs open under.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data_fixture.h"
#include "platform/cp866.h"

// A key as the script gives it: an ordinary character or an extended key.
struct KeyIn {
  std::uint8_t ch;
  std::uint8_t scan;
};
inline constexpr KeyIn kEnter{13, 0};
inline constexpr KeyIn kEsc{27, 0};
inline constexpr KeyIn kCtrlY{25, 0};
inline constexpr KeyIn kUp{0, 72};
inline constexpr KeyIn kDown{0, 80};
inline constexpr KeyIn kLeft{0, 75};
inline constexpr KeyIn kRight{0, 77};

class DialogFrontend : public pc::Frontend {
 public:
  std::deque<KeyIn> keys;
  std::vector<std::string> screens;  // the screen at every wait (UTF-8)
  int beeps = 0;
  void WaitForKey() override {
    screens.push_back(pc::TextScreenUtf8());
    // Out of script: the dialog waited for more than the test gave.
    if (keys.empty()) throw RunawayWaits{};
    pc::M().kbd.queue.push_back({keys.front().ch, keys.front().scan});
    keys.pop_front();
  }
  void PollKeys() override {}
  void Tone(int hz, int) override {
    if (hz == 220) ++beeps;
  }
  void ModeChanged() override {}
};

class DialogTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    auto fe = std::make_unique<DialogFrontend>();
    dfe_ = fe.get();
    pc::SetFrontend(std::move(fe));
    fe_ = nullptr;  // the data fixture's front-end is gone
    // The main-menu bar's items, which anchor the pull-downs.
    const Byte cols[] = {0, 3, 17, 31, 38, 51, 62};
    for (int k = 1; k <= 6; ++k) items_[k] = AnchorType{cols[k], 1};
  }
  // Keys in turn; "type" text goes in character by character.
  void Keys(std::initializer_list<KeyIn> ks) {
    for (KeyIn k : ks) dfe_->keys.push_back(k);
  }
  void Type(std::string_view cp866) {
    for (char c : cp866) dfe_->keys.push_back({static_cast<std::uint8_t>(c), 0});
  }
  int Beeps() const { return dfe_->beeps; }
  bool AllKeysRead() const { return dfe_->keys.empty() && pc::M().kbd.queue.empty(); }
  // A grid of 3 by 3 nodes and a function file of its nodes.
  void PutGridA() const {
    Put("A.XY", CrLf({"grid A", "3 3", "0 0", "0 1", "0 2", "1 0", "1 1", "1 2", "2 0", "2 1",
                      "2 2"}));
    Put("FA.F2D", CrLf({"nodes of A", "1", "A.XY", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  }

  DialogFrontend* dfe_ = nullptr;
};
