#include <string>

#include "model/state.h"
#include "model_fixture.h"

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

}  // namespace
