#include <string>

#include "core/lang.h"
#include "model/state.h"
#include "model_fixture.h"
#include "reset.h"

namespace {

class StateTest : public ModelTest {};

// Only the loader's grid-alone picture (isolines with grdOn 1) is named
// "СЕТКА" again; every other style and flag stays as it is.
TEST_F(StateTest, GridStyleComesBackOnlyForTheGridAlonePicture) {
  struct Case {
    std::string_view style;
    Byte grd_on;
    bool grid_alone;
    std::string_view want;
  } cases[] = {
      {words::kIsolines, 1, true, words::kGrid}, {words::kIsolines, 0, false, words::kIsolines},
      {words::kTone, 1, false, words::kTone},    {words::kTone, 0, false, words::kTone},
      {words::kGrid, 1, false, words::kGrid},    {words::kGrid, 0, false, words::kGrid},
  };
  for (const Case& c : cases) {
    cfg.Stl = std::string(c.style);
    cfg.grdOn = c.grd_on;
    EXPECT_EQ(GridOnlyDrawn(), c.grid_alone) << int{c.grd_on};
    RestoreGridStyle();
    EXPECT_EQ(cfg.Stl, c.want) << int{c.grd_on};
    EXPECT_EQ(cfg.grdOn, c.grd_on);
  }
}

// The words the settings store are shown in English and come back from
// the English screen as the same Russian words.
TEST(Words, ShownInEnglishAndStoredInRussian) {
  ResetAllState();
  lang::S().language = lang::Language::kEnglish;
  for (std::string_view w :
       {words::kIsolines, words::kTone, words::kGrid, words::kOn, words::kOff, words::kScreenOnly, words::kPrinter,
        words::kBmpScreen, words::kBmpBW, words::kYes, words::kNo, std::string_view("БЕЛО-ЧЕРНЫЙ"_866)}) {
    SCOPED_TRACE(cp866::ToUtf8(w));
    EXPECT_FALSE(lang::detail::HasCyrillic(lang::Shown(w)));
    EXPECT_EQ(lang::Stored(lang::Shown(w)), w);
  }
  ResetAllState();
}

}  // namespace
