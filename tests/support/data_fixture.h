// Fixture of the grid and settings dialogs: the model fixture with the text
// toolkit started and the places of the main menu's items, which anchor the
// dialogs' windows.
#pragma once

#include <array>

#include "model_fixture.h"
#include "text_toolkit/menu.h"
#include "text_toolkit/txtscr.h"

class DataTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    InitTxtScr();
    items_ = {};
    items_[1] = AnchorType{3, 1};
    items_[5] = AnchorType{40, 1};
  }
  // The place of main-menu item k, which anchors the dialogs' windows.
  AnchorType Item(int k) const { return items_.at(k); }

  std::array<AnchorType, 7> items_{};
  Byte next_ = 0;  // the main-menu item a dialog makes current
};
