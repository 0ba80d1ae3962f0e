/*
 * Holds the three shared records and returns them to their member initialisers, all together or,
 * for a new configuration, without the picture transform.
 */
#include "model/state.h"

#include "core/state_reset.h"
#include "model/grid.h"

SettingsState cfg;
LevelState lev;
TransformState trf;

bool GridOnlyDrawn() { return cfg.Stl == PictureStyle::kIsolines && cfg.grdOn == 1; }

void RestoreGridStyle() {
  if (GridOnlyDrawn()) cfg.Stl = PictureStyle::kGrid;
}

void SetDefaults(std::string_view BGIdir) {
  cfg = SettingsState{};
  lev = LevelState{};
  cfg.BGIdir = std::string(BGIdir);
  // Sizes of 0 make SetBnd skip its scan of the cells.
  grd.nX = 0;
  grd.nY = 0;
  grd.InfoStr.clear();
  grd.InfoStrF.clear();
}

void ResetProgramState() {
  cfg = SettingsState{};
  lev = LevelState{};
  trf = TransformState{};
}

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankModel, ResetProgramState);
}  // namespace
