/*
 * Defines the shell's single state object, registers its reset during static initialisation, and
 * derives the program's folder from the executable's path.
 */
#include "shell/state.h"

#include "core/state_reset.h"
#include "dos/dos.h"

ShellState sh;

void ResetShell() { sh = ShellState{}; }

std::string GetExeDirName() {
  std::string dir, name, ext;
  dos::FSplit(dos::FExpand(dos::ExeDir() + "ZERK.EXE"), dir, name, ext);
  return dir;
}

namespace {
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankShell, ResetShell);
}  // namespace
