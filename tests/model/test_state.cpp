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

// A file's word is read once into its value and written back as the word of
// the file table; a word the program does not know is none of the values
// and is written back as it was read.
TEST(Settings, WordsReadIntoValuesAndWrittenBack) {
  EXPECT_EQ(Setting<PictureStyle>::Read(words::kTone), PictureStyle::kTone);
  EXPECT_EQ(Setting<PictureStyle>::Read(words::kGrid).Word(), words::kGrid);
  EXPECT_EQ(Setting<OnOff>::Read(words::kOff), OnOff::kOff);
  EXPECT_EQ(Setting<Output>::Read(words::kPrinter), Output::kPrinter);
  EXPECT_EQ(Setting<BmpColours>::Read("БЕЛО-ЧЕРНЫЙ"_866), BmpColours::kWhiteOnBlack);
  EXPECT_EQ(Setting<YesNo>::Read(words::kYes), YesNo::kYes);
  EXPECT_EQ(Setting<LevelSection>::Read(words::kEdited), LevelSection::kEdited);
  // The all-Cyrillic spelling of the output word is not the file's word.
  const Setting<Output> cyrillic = Setting<Output>::Read("ТОЛЬКО НА ЭКРАН"_866);
  EXPECT_EQ(cyrillic, Output::kOther);
  EXPECT_EQ(cyrillic.Word(), "ТОЛЬКО НА ЭКРАН"_866);
  const Setting<PictureStyle> empty = Setting<PictureStyle>::Read("");
  EXPECT_EQ(empty, PictureStyle::kOther);
  EXPECT_EQ(empty.Word(), "");
  Setting<OnOff> grid = OnOff::kOn;
  EXPECT_EQ(grid.Word(), words::kOn);
  grid = OnOff::kOff;
  EXPECT_EQ(grid.Word(), words::kOff);
}

}  // namespace
