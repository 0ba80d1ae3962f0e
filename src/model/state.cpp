/*
 * Defines the shared settings records and tells a grid-only picture from real isolines by grdOn.
 */
#include "model/state.h"

SettingsState cfg;
LevelState lev;
TransformState trf;

bool GridOnlyDrawn() { return cfg.Stl == words::kIsolines && cfg.grdOn == 1; }

void RestoreGridStyle() {
  if (GridOnlyDrawn()) cfg.Stl = words::kGrid;
}

void ResetProgramState() {
  cfg = SettingsState{};
  lev = LevelState{};
  trf = TransformState{};
}
