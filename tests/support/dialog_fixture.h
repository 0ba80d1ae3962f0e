// Fixture of the settings dialog tests: the data fixture with a front-end
// that also delivers extended keys and counts the beeps, and the main-menu
// anchors that the dialogs open under.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/cp866.h"
#include "data_fixture.h"
#include "pc/keys.h"

// A key as the script gives it: an ordinary character or an extended key.
using KeyIn = pc::KeyStroke;
inline constexpr KeyIn kEnter = key::Typed(key::kEnter);
inline constexpr KeyIn kEsc = key::Typed(key::kEsc);
inline constexpr KeyIn kCtrlY = key::Typed(key::kCtrlY);
inline constexpr KeyIn kUp = key::ExtendedKey(key::kUp);
inline constexpr KeyIn kDown = key::ExtendedKey(key::kDown);
inline constexpr KeyIn kLeft = key::ExtendedKey(key::kLeft);
inline constexpr KeyIn kRight = key::ExtendedKey(key::kRight);

class DialogTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Out of script: the dialog waited for more than the test gave.
    dfe_ = fe_;
    dfe_->out_of_keys = FakeFrontend::OutOfKeys::kRunaway;
    dfe_->max_waits = std::numeric_limits<std::size_t>::max();
    // The main-menu bar's items, which anchor the pull-downs.
    const Byte cols[] = {0, 3, 17, 31, 38, 51, 62};
    for (int k = 1; k <= 6; ++k) items_[k] = AnchorType{cols[k], 1};
  }
  // Keys in turn; "type" text goes in character by character.
  void Keys(std::initializer_list<KeyIn> ks) {
    for (KeyIn k : ks) dfe_->keys.push_back(k);
  }
  void Type(std::string_view cp866) {
    for (char c : cp866) dfe_->keys.push_back(key::Typed(static_cast<std::uint8_t>(c)));
  }
  int Beeps() const {
    int n = 0;
    for (const auto& t : dfe_->tones) n += t.first == 220;
    return n;
  }
  bool AllKeysRead() const { return dfe_->keys.empty() && pc::M().kbd.queue.empty(); }
  // A grid of 3 by 3 nodes and a function file of its nodes.
  void PutGridA() const {
    Put("A.XY", CrLf({"grid A", "3 3", "0 0", "0 1", "0 2", "1 0", "1 1", "1 2", "2 0", "2 1", "2 2"}));
    Put("FA.F2D", CrLf({"nodes of A", "1", "A.XY", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  }

  FakeFrontend* dfe_ = nullptr;
};
