/*
 * Defines the shared program state and resets it to its defaults.
 */
#include "settings/state.h"

SettingsState cfg;
LevelState lev;
TransformState trf;
MnuType mnu00;

void ResetProgramState() {
  cfg = SettingsState{};
  lev = LevelState{};
  trf = TransformState{};
  mnu00 = MnuType{};
}
