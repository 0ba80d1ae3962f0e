#include "model/state.h"

SettingsState cfg;
LevelState lev;
TransformState trf;

void ResetProgramState() {
  cfg = SettingsState{};
  lev = LevelState{};
  trf = TransformState{};
}
