// The program's life cycle: the text-mode phase, the graphics phase and
// the work menu, with every failure and quit caught here.

#include <new>
#include <string>

#include "core/lang.h"
#include "front/front.h"
#include "model/grid.h"
#include "shell/main_menu.h"
#include "shell/state.h"
#include "shell/stop.h"
#include "shell/work_menu.h"
#include "text_toolkit/txtscr.h"

namespace {

constexpr std::string_view kTitle =
    "Построитель изолиний сеточных функций ZERK   версия " ZERK_VERSION " для ОС Linux"_866;

void Run() {
  InitTxtScr();
  ts.VidMem = 0xB800;
  AllocGrid();
  Load(true);
  OpenGraphPhase(true);
  WorkMenuLoop();
}

void RunGuarded() {
  try {
    Run();
  } catch (const RunError& e) {
    GeneralFailure(e.code);
  } catch (const std::bad_alloc&) {
    GeneralFailure(kErrHeap);
  }
}

}  // namespace

int ZerkMain() {
  sh.title = std::string(lang::Tr(kTitle));
  try {
    try {
      RunGuarded();
    } catch (const front::QuitRequested&) {
      EndOnQuit();
    }
  } catch (const ProgramExit& e) {
    return e.code;
  }
  return 0;
}
