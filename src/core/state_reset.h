// The modules' process-wide state records are each put back as at start by
// their module's own reset; a module registers that reset where it defines
// its records, and ResetRegisteredState runs every registered one, lowest
// layer first. The tests start each case from it (ResetAllState), so a
// record that a test binary links is reset whether or not the test knows of
// it.
#pragma once

namespace rt {

using StateResetFn = void (*)();

// Registers a reset; rank orders the resets (the module's layer, lower
// first; equal ranks in the order registered). Returns true, for use as
// the initialiser of a namespace-scope constant.
bool RegisterStateReset(int rank, StateResetFn reset);

// Runs every registered reset.
void ResetRegisteredState();

// The ranks of the modules, from the bottom up.
enum StateRank : int {
  kRankCore = 0,
  kRankDos = 10,
  kRankPc = 20,
  kRankPcGraphics = 21,
  kRankModel = 30,
  kRankTextToolkit = 30,
  kRankFront = 30,
  kRankGraphicsToolkit = 40,
  kRankGrid = 40,
  kRankContour = 50,
  kRankShell = 60,
};

}  // namespace rt
